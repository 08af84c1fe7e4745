/*
 * Describes the list of incidence classes: its columns, its one picture and the row made from a
 * class record.
 */
#include <incidences/lista_clases.h>

#include <foundation/field_helpers.h>
#include <foundation/lookups.h>

namespace dovra::ListaClases {
namespace {

// Names the picture both in Imagenes and in a row; the two must agree.
const QString kIcono = QStringLiteral("ICONO");

} // namespace

QString Carpeta() {
    return QStringLiteral("incidences");
}

QList<ListColumn> Columnas() {
    return {{QStringLiteral("Código"), QStringLiteral("CIN1COD"), 1100},
            {QStringLiteral("Descripción"), QStringLiteral("CINCDES"), 4010},
            {QStringLiteral("Tipo de incidencia"), QStringLiteral("CINNTIP"), 2700}};
}

QHash<QString, QIcon> Imagenes() {
    return rowPictures(Carpeta(), {kIcono});
}

ListRow Fila(const ClaseFila& c) {
    // The cells follow the order of Columnas; the type number is shown by its name.
    return {c.CIN1COD, kIcono, {c.CIN1COD, c.CINCDES, Consultas::NombreTipoIncidencia(c.CINNTIP)}};
}

} // namespace dovra::ListaClases
