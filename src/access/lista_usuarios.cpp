#include <access/lista_usuarios.h>

#include <access/datos_usuarios.h>
#include <access/imagenes_acceso.h>

namespace dovra::ListaUsuarios {
namespace {

using Descripciones = QHash<qint32, QString>;

// The column "Fecha de baja".
constexpr int kColumnaBaja = 16;

db::Status descripciones(db::Status (*cargar)(db::Connection&, std::vector<Opcion>&),
                         db::Connection& connection, Descripciones& porCodigo) {
    std::vector<Opcion> opciones;
    const db::Status status = cargar(connection, opciones);
    for (const Opcion& opcion : opciones) {
        porCodigo.insert(opcion.codigo, opcion.descripcion);
    }
    return status;
}

QString fecha(const QDate& dia) {
    return dia.isNull() ? QString() : dia.toString(Qt::ISODate);
}

} // namespace

ListRow Fila(const EmpleadoFila& empleado, const QString& cargo, const QString& perfil) {
    return {empleado.USU1COD,
            Imagen(empleado.USUBUSU, empleado.USUDBAJ),
            {empleado.USU1COD, empleado.USUCNOM, cargo, perfil, empleado.USUCEMA, empleado.USUCNIF,
             empleado.USUCNSS, empleado.USUCTEL, empleado.USUCMOV, empleado.USUCDIR, empleado.USUCCOP,
             empleado.USUCPRO, empleado.USUCPOB, fecha(empleado.USUDFEN), empleado.USUCLUN,
             fecha(empleado.USUDADM), fecha(empleado.USUDBAJ)}};
}

QList<ListColumn> Columnas() {
    const auto texto = [](const char* header, const char* field, int width) {
        return ListColumn{QString::fromUtf8(header), QString::fromLatin1(field), width};
    };
    const auto dia = [](const char* header, const char* field) {
        return ListColumn{QString::fromUtf8(header), QString::fromLatin1(field), 1440, ColumnKind::Date};
    };
    return {texto("Código", "USU1COD", 1200),
            texto("Nombre", "USUCNOM", 1700),
            texto("Cargo", "CARCDES", 1440),
            texto("Perfil", "PERCDES", 1440),
            texto("Correo electrónico", "USUCEMA", 2300),
            texto("NIF", "USUCNIF", 1440),
            texto("NSS", "USUCNSS", 1440),
            texto("Teléfono", "USUCTEL", 1440),
            texto("Movil", "USUCMOV", 1440),
            texto("Dirección", "USUCDIR", 2300),
            texto("C.P.", "USUCCOP", 1000),
            texto("Provincia", "USUCPRO", 1440),
            texto("Población", "USUCPOB", 1440),
            dia("F. Nacimiento", "USUDFEN"),
            texto("Lugar nacimiento", "USUCLUN", 2000),
            dia("Fecha admisión", "USUDADM"),
            dia("Fecha de baja", "USUDBAJ")};
}

QString Imagen(bool usuario, const QDate& baja) {
    if (!baja.isNull()) {
        return QStringLiteral("BAJA");
    }
    return usuario ? QStringLiteral("USUARIO") : QStringLiteral("EMPLEADO");
}

ListRow ConBaja(ListRow fila, bool usuario, const QDate& baja) {
    fila.image = Imagen(usuario, baja);
    fila.cells[kColumnaBaja] = fecha(baja);
    return fila;
}

QHash<QString, QIcon> Imagenes() {
    return ImagenesAcceso::Filas(
        {QStringLiteral("EMPLEADO"), QStringLiteral("USUARIO"), QStringLiteral("BAJA")});
}

db::Status CargarFilas(db::Connection& connection, std::vector<ListRow>& filas) {
    filas.clear();
    Descripciones cargos;
    Descripciones perfiles;
    std::vector<EmpleadoFila> empleados;
    db::Status status = descripciones(&DatosUsuarios::CargarCargos, connection, cargos);
    if (status.ok()) {
        status = descripciones(&DatosUsuarios::CargarPerfiles, connection, perfiles);
    }
    if (status.ok()) {
        status = DatosUsuarios::CargarEmpleados(connection, empleados);
    }
    filas.reserve(empleados.size());
    for (const EmpleadoFila& empleado : empleados) {
        filas.push_back(Fila(empleado, cargos.value(empleado.CAR2COD), perfiles.value(empleado.PER2COD)));
    }
    return status;
}

} // namespace dovra::ListaUsuarios
