#pragma once

#include <db/status.h>

class QString;

namespace dovra::db {
class Connection;
class Recordset;
} // namespace dovra::db

namespace dovra::DatosUsuarios {

// Who may receive an internal message from usuario: the active application users other than him whose
// profile holds MEN_NUE, MEN_BOR, MEN_ENV or MEN_REC, by code (USU1COD, USUCNOM), in one query.
db::Status AbrirDestinatarios(db::Connection& connection, const QString& usuario, db::Recordset& rows);

} // namespace dovra::DatosUsuarios
