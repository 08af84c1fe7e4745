#include <suppliers/datos_tipos.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/delete_rules.h>

#include <optional>

namespace dovra::DatosTipos {
namespace {

db::Status abrir(db::Connection& connection, qint32 codigo, db::Recordset& tipo) {
    return tipo.open(connection, QStringLiteral("SELECT TIE1COD, TIECDES FROM KALTIE WHERE TIE1COD = ?"),
                     {codigo}, db::LockType::Optimistic);
}

} // namespace

QString NombreNuevo() {
    return QStringLiteral("Sin nombre");
}

db::Status Crear(db::Connection& connection, qint32 codigo) {
    return connection.execute(QStringLiteral("INSERT INTO KALTIE (TIE1COD, TIECDES) VALUES (?, ?)"),
                              {codigo, NombreNuevo()});
}

db::Status Renombrar(db::Connection& connection, qint32 codigo, const QString& mostrado,
                     const QString& nombre, bool& encontrado) {
    db::Recordset tipo;
    db::Status status = abrir(connection, codigo, tipo);
    encontrado = status.ok() && !tipo.eof();
    if (!encontrado) {
        return status;
    }
    if (tipo.value(1).toString() != mostrado) {
        return {db::errors::kRowChanged,
                QStringLiteral("El tipo ha sido modificado desde otra conexión después de leerlo.")};
    }
    status = tipo.setValue(1, nombre);
    return status.ok() ? tipo.update() : status;
}

std::optional<bool> Referenciado(db::Connection& connection, qint32 codigo) {
    return referencesTo(connection, QString::number(codigo), QStringLiteral("KALTIE"));
}

db::Status Borrar(db::Connection& connection, qint32 codigo, bool& encontrado) {
    db::Recordset tipo;
    db::Status status = abrir(connection, codigo, tipo);
    encontrado = status.ok() && !tipo.eof();
    if (!encontrado) {
        return status;
    }
    connection.addCommitCheck([&connection, codigo]() -> db::Status {
        const std::optional<bool> referenciado = Referenciado(connection, codigo);
        if (!referenciado || *referenciado) {
            return {db::errors::kIntegrity,
                    QStringLiteral("Un proveedor ha recibido el tipo de evaluación %1, que se borraba.")
                        .arg(codigo)};
        }
        return db::Status::success();
    });
    return tipo.deleteCurrent();
}

} // namespace dovra::DatosTipos
