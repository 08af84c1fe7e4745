#pragma once

#include <QString>
#include <optional>

namespace dovra {
struct Session;
}

namespace dovra::db {
class Connection;
}

namespace dovra::Consultas {

// Set by the lookups that name it: true when the last lookup found nothing or failed, false when it
// found its row or was given an empty text. The incidence import reads it after each lookup.
extern bool booNoEncontrado;

// Names for codes and codes for names, read through the main connection: committed rows and the
// main connection's own pending writes. None shows a message; each answers "" or 0 when absent.
QString DescripcionCargo(Session& session, const QString& code);
QString DescripcionGrupo(Session& session, const QString& code);
QString DescripcionPerfil(Session& session, const QString& code);
// Positions, groups and profiles take their numbers from key counters, which run past 16 bits.
qint32 CodigoCargo(Session& session, const QString& name);
qint32 CodigoGrupo(Session& session, const QString& name);
qint32 CodigoPerfil(Session& session, const QString& name);
QString PerfilDeCargo(Session& session, const QString& positionName);
QString DescripcionTipoEvaluacion(Session& session, const QString& code);
qint16 CodigoTipoEvaluacion(Session& session, const QString& name);
QString DescripcionClaseIncidencia(Session& session, const QString& code);
QString CodigoClaseIncidencia(Session& session, const QString& name);
QString CodigoUsuario(Session& session, const QString& name);
QString NombreUsuario(Session& session, const QString& code);
QString CodigoProveedor(Session& session, const QString& name);
QString NombreProveedor(Session& session, const QString& code);
QString CodigoCliente(Session& session, const QString& name);
QString NombreCliente(Session& session, const QString& code);
QString GrupoDeCargo(Session& session, qint32 positionCode);
QString GrupoDeCargoPorNombre(Session& session, const QString& positionName);

bool ExisteNombreUsuario(Session& session, const QString& name);
// Whether an active application user with profile 1 other than code exists (an empty code: any); no
// answer when the question fails, which callers must take as a refusal. The session's form reads
// committed rows through the main connection; the other form reads through the connection given, so
// it also sees that connection's pending writes.
std::optional<bool> ExisteOtroAdministrador(Session& session, const QString& code);
std::optional<bool> ExisteOtroAdministrador(db::Connection& connection, const QString& code);
// For the toolbar customisation, read through the connection that holds its transaction so that its
// unsaved rows count: the order after every row of the toolbar (all users), and the lowest separator
// code SEP1 to SEP9 that user has on neither toolbar (empty when all nine are taken).
qint16 SiguienteOrdenBarra(db::Connection& connection, qint16 toolbar);
QString SiguienteSeparador(db::Connection& connection, const QString& user);

QString NombreTipoIncidencia(qint16 kind);
qint16 TipoIncidenciaDeNombre(const QString& name);

} // namespace dovra::Consultas
