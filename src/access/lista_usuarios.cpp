#include <access/lista_usuarios.h>

#include <access/datos_usuarios.h>
#include <access/imagenes_acceso.h>
#include <db/column_texts.h>
#include <db/row_reader.h>

#include <array>

namespace dovra::ListaUsuarios {
namespace {

// The column "Fecha de baja".
constexpr int kColumnaBaja = 16;

QString fecha(const QDate& dia) {
    return dia.isNull() ? QString() : dia.toString(Qt::ISODate);
}

// The columns whose texts many employees share: position, profile, post code, province, town, the dates
// and the birthplace. Each distinct text is made and kept once, so a long list holds far fewer strings.
constexpr std::array<bool, kColumnaBaja + 1> kCompartidas{false, false, true,  true,  false, false,
                                                          false, false, false, false, true,  true,
                                                          true,  true,  true,  true,  true};

QString imagen(bool usuario, bool deBaja) {
    if (deBaja) {
        return QStringLiteral("BAJA");
    }
    return usuario ? QStringLiteral("USUARIO") : QStringLiteral("EMPLEADO");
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
    return {texto("Código", "USU1COD", 1500),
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
    return imagen(usuario, !baja.isNull());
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
    // The query reads the cells in column order, the code first, then the user box; each value goes
    // straight from the statement into its row.
    const int celdas = kColumnaBaja + 1;
    // Counted first, so that the rows are stored once; a count that falls behind only makes the storage grow.
    filas.reserve(db::countOf(connection, QStringLiteral("SELECT count(*) FROM ACCUSU")));
    db::ColumnTexts compartidos;
    const db::Status status =
        db::readRows(connection, DatosUsuarios::ConsultaListado(), {}, [&](const db::StatementRow& registro) {
            ListRow fila;
            fila.cells.reserve(celdas);
            for (int columna = 0; columna < celdas; ++columna) {
                fila.cells << (kCompartidas[std::size_t(columna)] ? compartidos.text(registro, columna)
                                                                  : registro.text(columna));
            }
            fila.code = fila.cells.first();
            fila.image = imagen(registro.isText(celdas) && registro.utf8(celdas) == "T",
                                !fila.cells.at(kColumnaBaja).isEmpty());
            filas.push_back(std::move(fila));
        });
    if (!status.ok()) {
        filas.clear(); // a read that failed shows no rows, as the list read whole did
    }
    return status;
}

} // namespace dovra::ListaUsuarios
