/*
 * Feeds the supplier register to Excel by two routes that share the data read once in the
 * constructor. For a template, Marcas names the marks and ValoresFila gives the values of one row
 * of the on-screen list, finding the supplier by its code. For a plain sheet, formatoHoja gives
 * headings and column formats, and EscribirPaso writes the loaded suppliers one per step.
 */
#include <suppliers/exportacion_proveedores.h>

#include <foundation/general.h>
#include <foundation/register_list.h>
#include <suppliers/datos_proveedores.h>
#include <suppliers/hoja_proveedores.h>
#include <suppliers/mensajes_proveedores.h>

namespace dovra {
namespace {

// A key that two codes the database takes for one share.
QString clave(const QString& codigo) {
    return codigo.toCaseFolded();
}

// Dates go to the template as dates; an empty one leaves its cell empty.
QVariant diaExportado(const QDate& dia) {
    return dia.isNull() ? QVariant() : QVariant(dia);
}

} // namespace

ExportacionProveedores::ExportacionProveedores(QWidget& ventana, RegisterList& lista,
                                               db::Connection& conexion, db::Status& ok)
    : ventana_(ventana), lista_(lista) {
    std::vector<TipoEvaluacion> tipos;
    // The suppliers are read only after the types succeed, so ok keeps the first failure. The
    // object is built in either case, and the caller must look at ok before using it.
    ok = DatosProveedores::CargarTipos(conexion, tipos);
    if (ok.ok()) {
        ok = DatosProveedores::CargarProveedores(conexion, proveedores_);
    }
    tipos_ = DatosProveedores::DescripcionesTipos(tipos);
    porCodigo_.reserve(qsizetype(proveedores_.size()));
    for (std::size_t i = 0; i < proveedores_.size(); ++i) {
        // The index stores positions in proveedores_, which must not be reordered or shortened
        // afterwards.
        porCodigo_.insert(clave(proveedores_[i].PRO1COD), int(i));
    }
}

QString ExportacionProveedores::mensajeProgreso() const {
    return QStringLiteral("Exportando el listado de proveedores a Excel ...");
}

QString ExportacionProveedores::mensajeErrorHojaSimple() const {
    return MensajesProveedores::ErrorExportarHoja();
}

QList<reports::OrigenLista::Marca> ExportacionProveedores::Marcas() const {
    QList<Marca> marcas;
    // The order here is the order of the values in ValoresFila; a mark added or moved needs the
    // same change there.
    for (const char* texto : {"[CÓDIGO]", "[NOMBRE]", "[DIRECCIÓN]", "[PROVINCIA]", "[POBLACIÓN]", "[CP]",
                              "[NIF]", "[PC]", "[TELÉFONO]", "[FAX]", "[EMAIL]", "[WEB]", "[TIPO]",
                              "[PRODUCTOS]", "[OBSERVACIONES]", "[FECHA ALTA]", "[FECHA BAJA]"}) {
        marcas.append({QString::fromUtf8(texto)});
    }
    return marcas;
}

qint32 ExportacionProveedores::filas() {
    return lista_.count();
}

reports::RowValues ExportacionProveedores::ValoresFila(qint32 fila) {
    const QString codigo = lista_.code(fila);
    const auto it = porCodigo_.constFind(clave(codigo));
    // The list can show a code that was not among the suppliers read; that row answers with no
    // values.
    if (it == porCodigo_.constEnd()) {
        return std::optional<QVariantList>();
    }
    const ProveedorFila& p = proveedores_[std::size_t(*it)];
    return reports::RowValues(QVariantList{codigo, p.PROCNOM, p.PROCDIR, p.PROCPRO, p.PROCPOB, p.PROCCOP,
                                           p.PROCNIF, p.PROCPEC, p.PROCTEL, p.PROCFAX, p.PROCEMA, p.PROCWEB,
                                           tipos_.value(p.TIE2COD), p.PROCSUM, p.PROCOBS,
                                           diaExportado(p.PRODALT), diaExportado(p.PRODBAJ)});
}

reports::OrigenLista::FormatoHoja ExportacionProveedores::formatoHoja() const {
    // M, P and Q are the observations, the type and the products in the column order of
    // HojaProveedores.
    return {HojaProveedores::Cabeceras(),
            {{QStringLiteral("M:M"), 30}, {QStringLiteral("P:P"), 30}, {QStringLiteral("Q:Q"), 30}}};
}

ErrorInfo ExportacionProveedores::EscribirPaso(spreadsheet::SheetStream& hoja, qint32 paso) {
    const ProveedorFila& p = proveedores_[std::size_t(paso)];
    // Steps count from 0 and row 1 holds the headings, so step 0 writes row 2.
    return HojaProveedores::Escribir(hoja, paso + 2, p, tipos_.value(p.TIE2COD));
}

} // namespace dovra
