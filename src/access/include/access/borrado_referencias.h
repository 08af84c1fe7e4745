#pragma once

#include <foundation/database_texts.h>
#include <foundation/resultado.h>

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

namespace dovra {
struct Session;
}

namespace dovra::db {
class Connection;
}

namespace dovra::BorradoReferencias {

// A register whose records are deleted for good with the rows that belong to them, unless another table
// refers to them (profiles, groups).
struct Registro {
    QString funcionalidad; // its write grant is asked again when the delete runs
    QString tabla;         // "ACCPER": the table BorradoFisicoPermitido knows the references of
    QString clave;         // "PER1COD"
    // The rows that belong to a record, one bound statement each: "DELETE FROM ACCPYF WHERE PER3COD = ?".
    QStringList dependientes;
    std::function<QString(const QString& nombre)> referenciado; // the refusal of a referenced record
    QString sinPermiso =
        QStringLiteral("Acceso denegado. Ya no dispone de permiso para modificar estos datos. "
                       "Consulte con el administrador del sistema.");
    QString fallo = DatabaseTexts::deleteFailure();
};

// The codes to take out of the list once deleted, gone meanwhile included.
using Resultado = ResultadoCon<QStringList>;

// Deletes the records given (code and name shown), in one transaction on the connection, which holds
// none when it begins. A referenced record is refused through avisar as it is met and the delete goes on.
// The references are asked again under the write lock at the commit, so a record that another
// workstation has just come to refer to is never deleted: the whole delete then fails and nothing is
// deleted.
Resultado Borrar(Session& session, db::Connection& connection, const Registro& registro,
                 const std::vector<std::pair<QString, QString>>& filas,
                 const std::function<void(const QString& mensaje)>& avisar);

} // namespace dovra::BorradoReferencias
