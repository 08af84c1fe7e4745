#pragma once

#include <db/status.h>

#include <QList>

namespace dovra::db {
class Connection;
}

namespace dovra::Agenda {

// Deletes the annotations, each with its voice note, in one transaction on the view's connection that
// holds the write lock from its one read to its commit; a recurring annotation goes with all its
// occurrences. An annotation already gone (deleted or moved at another workstation) is passed over. A
// failure rolls everything back. borradas: the codes deleted.
db::Status BorrarAnotaciones(db::Connection& connection, const QList<qint32>& codigos,
                             QList<qint32>& borradas);

} // namespace dovra::Agenda
