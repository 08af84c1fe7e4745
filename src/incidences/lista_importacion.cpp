/*
 * Turns imported incidences into rows of the import list. Columnas and Fila are two halves of one
 * layout: seventeen columns and seventeen cells in the same order, so a change in one needs the
 * same change in the other. The row's picture key and the status cell rely on the pictures loaded
 * by Imagenes.
 */
#include <incidences/lista_importacion.h>

#include <db/values.h>
#include <foundation/field_helpers.h>
#include <foundation/general.h>
#include <incidences/lista_clases.h>

namespace dovra::ListaImportacion {
namespace {

// Zero and negative values show as a blank cell, so an incidence without a valuation does not show
// 0.
QString valor(int v) {
    return v > 0 ? QString::number(v) : QString();
}

// Date cells carry the stored form of the date; an invalid date becomes a blank cell.
QString dia(const QDate& fecha) {
    return fecha.isValid() ? db::toStoredDate(fecha) : QString();
}

} // namespace

QList<ListColumn> Columnas() {
    const auto texto = [](const char* cabecera, int ancho) {
        return ListColumn{QString::fromUtf8(cabecera), QString(), ancho};
    };
    const auto fecha = [](const char* cabecera, int ancho) {
        return ListColumn{QString::fromUtf8(cabecera), QString(), ancho, ColumnKind::Date};
    };
    // The first two columns must stay in front, since the Columna enum numbers them 0 and 1. The
    // incidence number fills both the first column and the one headed as code.
    return {{QString(), QString(), 300, ColumnKind::PaddedCode, 12},
            {QString(), QString(), 300, ColumnKind::Picture},
            {QStringLiteral("Código"), QString(), 800, ColumnKind::PaddedCode, 12},
            fecha("Fecha alta", 1050),
            texto("Origen de la incidencia ", 1660),
            texto("Detector de la incidencia", 1660),
            texto("G.", 375),
            texto("VR", 400),
            fecha("F. Val. Res.", 1050),
            texto("VG", 400),
            fecha("F. Val. Ger.", 1050),
            texto("Descripción de la incidencia", 3000),
            texto("Solución inmediata", 3000),
            texto("Clase de incidencia", 3000),
            texto("Decisores", 3000),
            texto("VD", 400),
            fecha("F. Val. Dec.", 1440)};
}

// Holds the pictures of kinds and statuses together, so a key must not be used for both.
QHash<QString, QIcon> Imagenes() {
    return rowPictures(ListaClases::Carpeta(),
                       {QStringLiteral("CLI"), QStringLiteral("PRO"), QStringLiteral("INT"),
                        QStringLiteral("DES"), QStringLiteral("ERR"), QStringLiteral("NVA"),
                        QStringLiteral("NER"), QStringLiteral("COR")});
}

// The row's code is the plain number, while the cells show it padded: look a row up by the number
// without blanks.
ListRow Fila(const FilaImportada& f, int ancho) {
    const QString numero = General::RellenarDerecha(QString::number(f.numero), ancho);
    // Without a class code the cell stays blank, even if a description was read; with code 07 and
    // description Embalaje it shows "07 Embalaje".
    const QString clase =
        f.claseCodigo.isEmpty() ? QString() : f.claseCodigo + QLatin1Char(' ') + f.claseDescripcion;
    return {QString::number(f.numero),
            FilasImportadas::ClaveTipo(f.tipo),
            {numero, f.estado, numero, dia(f.fecha), f.origen, f.detector, valor(f.gravedad), valor(f.vr),
             dia(f.fechaVR), valor(f.vg), dia(f.fechaVG), f.descripcion, f.solucion, clase,
             f.decisores.join(QStringLiteral(", ")), valor(f.vd), dia(f.fechaVD)}};
}

} // namespace dovra::ListaImportacion
