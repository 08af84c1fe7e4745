// Another workstation editing a profile's grants or a group's members. "permiso <database> <user> <profile>
// <code>" opens the profile's grants, ticks the code's box as the grant editor does, says "leido", waits
// for a line on its standard input and saves. "grupo <database> <user> <group> <added> <removed>" reads the
// group, says "leido", waits, and saves it with the employee added and the one removed (either may be
// "-"). Either way it prints the error number the save came to.
#include <access/datos_grupos.h>
#include <access/datos_perfiles.h>
#include <db/connection.h>
#include <foundation/session.h>
#include <foundation/window_transaction.h>
#include <support/temporary_database.h>
#include <support/workstations.h>

#include <QTextStream>

namespace {

using namespace dovra;

int permiso(Session& session, QTextStream& out, db::TransactionGuard& tarjeta, db::Connection& ventana,
            qint32 perfil, const QString& codigo) {
    std::optional<QString> nombre;
    DatosPerfiles::PermisosPerfil permisos;
    if (!DatosPerfiles::LeerPerfil(ventana, perfil, nombre).ok() || !permisos.Leer(ventana, perfil).ok()) {
        return 1;
    }
    const ReglasPermisos::Cambios cambios =
        permisos.concesiones().Marcar(codigo, ReglasPermisos::Modo::Escritura, 0);
    if (!DatosPerfiles::PuedeEditarPermisos(session, perfil) || !permisos.Aplicar(cambios).ok()) {
        return 1;
    }
    test::tellAndWait(out, QStringLiteral("leido"));
    // The editor's save: the data unit writes, the editor ends its transaction.
    out << endCardSave(tarjeta,
                       DatosPerfiles::GrabarPerfil(ventana, perfil, nombre, nombre.value_or(QString())))
               .number()
        << Qt::endl;
    return 0;
}

int grupo(Session& session, QTextStream& out, db::TransactionGuard& tarjeta, db::Connection& ventana,
          qint32 codigo, const QString& anadido, const QString& quitado) {
    DatosGrupos::Grabacion grabacion;
    std::vector<DatosGrupos::Miembro> miembros;
    if (!DatosGrupos::LeerGrupo(ventana, codigo, grabacion.leido).ok() || !grabacion.leido ||
        !DatosGrupos::CargarMiembros(ventana, codigo, false, miembros).ok()) {
        return 1;
    }
    grabacion.grupo = *grabacion.leido;
    for (const DatosGrupos::Miembro& miembro : miembros) {
        grabacion.miembrosLeidos << miembro.codigo;
        if (miembro.codigo != quitado) {
            grabacion.miembros << miembro.codigo;
        }
    }
    if (anadido != QLatin1String("-")) {
        grabacion.miembros << anadido;
    }
    test::tellAndWait(out, QStringLiteral("leido"));
    // The detail's save: the data unit writes, the detail ends its transaction.
    out << endCardSave(tarjeta, DatosGrupos::GrabarGrupo(session, ventana, grabacion).resultado().status)
               .number()
        << Qt::endl;
    return 0;
}

} // namespace

int dovra::test::worker(const QStringList& args, QTextStream& out) {
    if (args.size() < 6) {
        return 2;
    }
    const db::ConnectionOptions options = test::databaseOptions(args.at(2));
    Session session;
    db::Connection ventana;
    if (!session.cnnConexion.open(options).ok() || !ventana.open(options).ok()) {
        return 1;
    }
    session.strUsuario = args.at(3);
    db::TransactionGuard tarjeta(ventana);
    if (args.at(1) == QLatin1String("permiso")) {
        return permiso(session, out, tarjeta, ventana, args.at(4).toInt(), args.at(5));
    }
    if (args.at(1) == QLatin1String("grupo") && args.size() == 7) {
        return grupo(session, out, tarjeta, ventana, args.at(4).toInt(), args.at(5), args.at(6));
    }
    return 2;
}
