/*
 * Turns supplier records into the rows of the register's list. CargarFilas reads the types, then
 * the suppliers, builds a map of descriptions and passes each record through Fila, which fills the
 * cells and picks the picture; ConBaja changes an existing row without another read. Columnas, the
 * cells in Fila and the Columna enum are tied only by position, so a column added or moved must
 * change in all three.
 */
#include <suppliers/lista_proveedores.h>

#include <db/values.h>
#include <foundation/field_helpers.h>
#include <foundation/list_rows.h>
#include <suppliers/datos_proveedores.h>

namespace dovra::ListaProveedores {
namespace {

// Dates go into cells in the stored form rather than the display form, and a null date becomes an
// empty cell.
QString fecha(const QDate& dia) {
    return dia.isNull() ? QString() : db::toStoredDate(dia);
}

} // namespace

QString Carpeta() {
    return QStringLiteral("suppliers");
}

// The field names match the record's members except TIECDES, whose cell is the description looked
// up by TIE2COD.
QList<ListColumn> Columnas() {
    const auto texto = [](const char* header, const char* field, int width) {
        return ListColumn{QString::fromUtf8(header), QString::fromLatin1(field), width};
    };
    const auto dia = [](const char* header, const char* field) {
        return ListColumn{QString::fromUtf8(header), QString::fromLatin1(field), 1440, ColumnKind::Date};
    };
    return {{QStringLiteral("Código"), QStringLiteral("PRO1COD"), 1200, ColumnKind::PaddedCode, 20},
            texto("Nombre", "PROCNOM", 2400),
            texto("Persona de contacto", "PROCPEC", 1930),
            texto("Telefono", "PROCTEL", 1900),
            texto("Fax", "PROCFAX", 1900),
            texto("Dirección", "PROCDIR", 2400),
            texto("C.P.", "PROCCOP", 900),
            texto("Provincia", "PROCPRO", 1440),
            texto("Población", "PROCPOB", 1440),
            texto("NIF/CIF", "PROCNIF", 1440),
            texto("Correo electrónico", "PROCEMA", 2400),
            texto("Página Web", "PROCWEB", 2400),
            texto("Observaciones", "PROCOBS", 3000),
            dia("Fecha de alta", "PRODALT"),
            dia("Fecha de baja", "PRODBAJ"),
            texto("Tipo de evaluación", "TIECDES", 2400),
            texto("Producto/s suministrado/s", "PROCSUM", 3500)};
}

QHash<QString, QIcon> Imagenes() {
    return rowPictures(Carpeta(), {QStringLiteral("ACTIVO"), QStringLiteral("BAJA")});
}

QString Imagen(const QDate& baja) {
    return baja.isNull() ? QStringLiteral("ACTIVO") : QStringLiteral("BAJA");
}

// A type code absent from the map yields an empty description, since QHash::value returns a
// default QString, so a supplier without a type shows a blank cell.
ListRow Fila(const ProveedorFila& p, const QHash<qint32, QString>& tipos) {
    return {p.PRO1COD,
            Imagen(p.PRODBAJ),
            {p.PRO1COD, p.PROCNOM, p.PROCPEC, p.PROCTEL, p.PROCFAX, p.PROCDIR, p.PROCCOP, p.PROCPRO,
             p.PROCPOB, p.PROCNIF, p.PROCEMA, p.PROCWEB, p.PROCOBS, fecha(p.PRODALT), fecha(p.PRODBAJ),
             tipos.value(p.TIE2COD), p.PROCSUM}};
}

// Works on its own copy and changes picture and date together, so they cannot disagree; a null
// date brings back ACTIVO. The row must already hold its cells, as kBaja indexes position 14.
ListRow ConBaja(ListRow fila, const QDate& baja) {
    fila.image = Imagen(baja);
    fila.cells[kBaja] = fecha(baja);
    return fila;
}

db::Status CargarFilas(db::Connection& connection, std::vector<ListRow>& filas) {
    filas.clear();
    std::vector<TipoEvaluacion> tipos;
    std::vector<ProveedorFila> proveedores;
    // A failed type read skips the suppliers and leaves filas empty. If the supplier read fails,
    // whatever it delivered is still turned into rows, so callers must look at the returned status
    // and not at the row count.
    db::Status status = DatosProveedores::CargarTipos(connection, tipos);
    if (status.ok()) {
        status = DatosProveedores::CargarProveedores(connection, proveedores);
    }
    const QHash<qint32, QString> descripciones = DatosProveedores::DescripcionesTipos(tipos);
    filas.reserve(proveedores.size());
    for (const ProveedorFila& proveedor : proveedores) {
        filas.push_back(Fila(proveedor, descripciones));
    }
    sortByCode(filas);
    return status;
}

} // namespace dovra::ListaProveedores
