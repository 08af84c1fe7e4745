#pragma once

#include <access/borrado_referencias.h>
#include <db/status.h>

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace dovra {
struct Session;
}

namespace dovra::db {
class Connection;
}

// The data of the groups and departments register and of the group detail: ACCGRU and ACCUYG.
namespace dovra::DatosGrupos {

// The functionality of the register and the detail (Recursos.strFuncGrupos).
QString Funcionalidad();

struct Grupo {
    qint32 codigo = 0;
    QString nombre;
    bool departamento = false;
    QString decisor; // ACCGRU.USU2COD; empty when the record has none

    bool operator==(const Grupo&) const = default;
};

struct Miembro {
    QString codigo;
    QString nombre;
};

// Every group and department in code order.
db::Status CargarGrupos(db::Connection& connection, std::vector<Grupo>& grupos);
// One record as the connection sees it; none when no row has the code.
db::Status LeerGrupo(db::Connection& connection, qint32 codigo, std::optional<Grupo>& grupo);
// A group's members (its ACCUYG rows whose employee exists) or a department's (the employees whose
// position belongs to it), leaving dates or not, in the order of their codes.
db::Status CargarMiembros(db::Connection& connection, qint32 codigo, bool departamento,
                          std::vector<Miembro>& miembros);

// One save of the detail.
struct Grabacion {
    std::optional<Grupo> leido; // the record as read or last saved; none for a new one
    QStringList miembrosLeidos; // the group's members as read or last saved (none for a department)
    Grupo grupo;                // what the window holds; codigo 0 for a new record
    QStringList miembros;       // the members listed
};

// Writes the record and its members into the detail's open transaction, which the detail then ends with
// what this answered (endCardSave): a new record takes the next "ACCGRU" key (a counter that gives no key
// stops the save); an existing one is written only if it still holds what was read (otherwise row changed
// or deleted). A group's memberships change by what the window removed and added since it read them, so
// that two windows on one group lose nobody silently; a department keeps none. A failure leaves nothing of
// the save in the transaction. Answers the record's code once written.
ResultadoCon<qint32> GrabarGrupo(Session& session, db::Connection& connection, const Grabacion& grabacion);

// Deletes the groups given (code, name) with their memberships; those a job position refers to are
// refused.
BorradoReferencias::Resultado BorrarGrupos(Session& session, db::Connection& connection,
                                           const std::vector<std::pair<QString, QString>>& filas,
                                           const std::function<void(const QString& mensaje)>& avisar);

} // namespace dovra::DatosGrupos
