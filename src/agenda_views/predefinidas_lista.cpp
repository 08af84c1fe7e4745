/*
 * Turns predefined annotations into rows for two lists, a full catalogue and a shorter selector.
 * The columns and the cells are tied by position only, so a change in one of the column lists must
 * be matched in FilaLista.
 */
#include <agenda_views/predefinidas_lista.h>

namespace dovra::Predefinidas {
namespace {

// The hour reads whole with today's fonts, where 600 twips cut it.
constexpr int kAnchoHora = 660;

QString SiNo(bool valor) {
    return valor ? QStringLiteral("Si") : QStringLiteral("No");
}

} // namespace

QList<ListColumn> ColumnasCatalogo() {
    return {{QStringLiteral("Descripción"), QStringLiteral("NOPCDES"), 2000},
            {QStringLiteral("Hora"), QStringLiteral("NOPTHOR"), kAnchoHora},
            {QStringLiteral("Estado"), QStringLiteral("EST2COD"), 1440},
            {QStringLiteral("Categoría"), QStringLiteral("CAT2COD"), 1440},
            {QStringLiteral("Notas"), QStringLiteral("NOPCNOT"), 1860},
            {QStringLiteral("Privada"), QStringLiteral("NOPBPRI"), 750},
            {QStringLiteral("Alerta"), QStringLiteral("NOPBALE"), 750}};
}

// Keeps the first four catalogue columns in the same order, so the cells FilaLista builds without
// completa fit it.
QList<ListColumn> ColumnasSelector() {
    return {{QStringLiteral("Descripción"), QStringLiteral("NOPCDES"), 3810},
            {QStringLiteral("Hora"), QStringLiteral("NOPTHOR"), kAnchoHora},
            {QStringLiteral("Estado"), QStringLiteral("EST2COD"), 1400},
            {QStringLiteral("Categoría"), QStringLiteral("CAT2COD"), 1400}};
}

// Gives four cells, or seven with completa. State and category codes are replaced by their
// descriptions, and an annotation without an hour gets an empty cell.
ListRow FilaLista(const Predefinida& fila, const CatalogosAgenda::Descripciones& descripciones,
                  bool completa) {
    // The row's key is the annotation's code as text.
    ListRow mostrada{QString::number(fila.codigo),
                     descripciones.icono(fila.categoria),
                     {fila.descripcion, fila.hora ? fila.hora->toString(QStringLiteral("HH:mm")) : QString(),
                      descripciones.estado(fila.estado), descripciones.categoria(fila.categoria)}};
    if (completa) {
        mostrada.cells << fila.notas << SiNo(fila.privada) << SiNo(fila.alerta);
    }
    return mostrada;
}

} // namespace dovra::Predefinidas
