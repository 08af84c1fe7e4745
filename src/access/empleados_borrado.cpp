#include <access/datos_usuarios.h>

#include <access/empleado_columnas.h>
#include <access/guarda_administrador.h>
#include <access/mensajes_usuarios.h>
#include <access/reglas_cuentas.h>
#include <db/connection.h>
#include <foundation/delete_rules.h>
#include <foundation/lookups.h>
#include <foundation/permissions.h>
#include <foundation/session.h>
#include <foundation/write_grant.h>

#include <array>
#include <vector>

namespace dovra::DatosUsuarios {
namespace {

struct Dependiente {
    const char* tabla;
    const char* columna;
};

// The rows that belong to an employee and go with him: group memberships, toolbar items, predefined
// message texts, his rows as a message recipient, predefined annotations, agenda annotations, his
// position history, his titles and his remembered logins (so that a new employee given his code starts
// with none of them, and no computer enters as him).
constexpr std::array<Dependiente, 9> kDependientes{{{"ACCUYG", "USU3COD"},
                                                    {"ACCUYF", "USU3COD"},
                                                    {"MENMEP", "USU2COD"},
                                                    {"MENMYU", "USU3COD"},
                                                    {"AGENOP", "USU2COD"},
                                                    {"AGENOT", "USU2COD"},
                                                    {"ACCHDC", "USU2COD"},
                                                    {"ACCTIT", "USU2COD"},
                                                    {"ACCREC", "USU3COD"}}};

// The tables of kDependientes that the database holds; a table it does not hold yet has no rows.
db::Status tablasPresentes(db::Connection& connection, QStringList& tablas) {
    for (const Dependiente& dependiente : kDependientes) {
        const QString tabla = QString::fromLatin1(dependiente.tabla);
        const std::optional<bool> existe = ExisteTabla(connection, tabla);
        if (!existe) {
            return {db::errors::kUnspecified,
                    QStringLiteral("No se ha podido consultar la tabla %1.").arg(tabla)};
        }
        if (*existe) {
            tablas << tabla;
        }
    }
    return db::Status::success();
}

// The employee's rows, each table by one statement.
db::Status borrar(db::Connection& connection, const QStringList& tablas, const QString& codigo) {
    for (const Dependiente& dependiente : kDependientes) {
        const QString tabla = QString::fromLatin1(dependiente.tabla);
        if (!tablas.contains(tabla)) {
            continue;
        }
        const db::Status status = connection.execute(
            QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabla, QLatin1String(dependiente.columna)),
            {codigo});
        if (!status.ok()) {
            return status;
        }
    }
    return connection.execute(QStringLiteral("DELETE FROM ACCUSU WHERE USU1COD = ?"), {codigo});
}

} // namespace

ResultadoCon<QStringList> BorrarEmpleados(Session& session, db::Connection& connection,
                                          const QString& funcionalidad, const QStringList& codigos,
                                          const AvisoRechazo& avisar) {
    if (std::optional<Resultado> sinPermiso =
            SinPermisoEscritura(session, funcionalidad, MensajesUsuarios::SinPermiso())) {
        return *sinPermiso;
    }
    const auto fallo = [](db::Status status) {
        return Resultado::fallo(std::move(status), MensajesUsuarios::ErrorBorrar());
    };
    db::TransactionGuard transaccion(connection);
    QStringList tablas;
    if (db::Status status = tablasPresentes(connection, tablas); !status.ok()) {
        return fallo(status);
    }
    // Every account is read before anything is deleted: a read after the command's first write would have
    // to see the writes before it, and would cost more with each row.
    std::vector<std::optional<EstadoCuenta>> cuentas(std::size_t(codigos.size()));
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        if (db::Status status = ColumnasEmpleado::LeerCuenta(connection, codigos[i], cuentas[std::size_t(i)]);
            !status.ok()) {
            return fallo(status);
        }
    }
    QStringList borrados;
    bool quitaAdministrador = false;
    for (qsizetype i = 0; i < codigos.size(); ++i) {
        const QString& codigo = codigos[i];
        if (!BorradoFisicoPermitido(session, codigo, QStringLiteral("ACCUSU"))) {
            avisar(MensajesUsuarios::BorradoReferenciado(codigo));
            continue;
        }
        if (GuardaAdministrador::EsConectado(session, codigo)) {
            avisar(MensajesUsuarios::BorrarseASiMismo());
            continue;
        }
        const std::optional<EstadoCuenta>& cuenta = cuentas[std::size_t(i)];
        if (cuenta && EsAdministrador(*cuenta)) {
            if (EsUnicoAdministrador(*cuenta, Consultas::ExisteOtroAdministrador(connection, codigo))) {
                avisar(MensajesUsuarios::BorrarUnicoAdministrador());
                continue;
            }
            quitaAdministrador = true;
        }
        if (cuenta) {
            if (db::Status status = borrar(connection, tablas, codigo); !status.ok()) {
                return fallo(status);
            }
        }
        borrados << codigo;
    }
    const std::shared_ptr<bool> rechazo =
        quitaAdministrador ? GuardaAdministrador::Vigilar(connection) : std::shared_ptr<bool>();
    Resultado confirmado =
        GuardaAdministrador::Confirmado(transaccion.commit(), rechazo, MensajesUsuarios::ErrorBorrar());
    if (!confirmado.ok()) {
        return confirmado;
    }
    return borrados;
}

} // namespace dovra::DatosUsuarios
