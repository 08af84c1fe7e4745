#pragma once

#include <QImage>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>

namespace dovra {
class RegisterList;
}

namespace dovra::reports {
class Imprimir;
}

// What the printed lists of incidences and of non-conformities share: the same ten columns, filled from
// the list's cells.
namespace dovra::InformeIncidencias {

inline constexpr std::size_t kColumnas = 10;

// The x of the table's rules, left edge to right edge, at the current font: every column but the two
// free texts (origin, detector) is wide enough for its head in bold and, for the date columns, a whole
// date; the free texts share what is left of the page's width.
std::array<int, kColumnas + 1> BordesColumnas(reports::Imprimir& imp);

// The head row, on the line of the current y: bold switched on, the ten heads with their rules 50 twips
// above that y; the current y is left one line below it, bold still on.
void ImprimirTitulosColumnas(reports::Imprimir& imp);

// What a row prints that the list's cells do not hold whole: the origin and detector names (cut to their
// columns here) and the kind picture (none when null).
struct FilaInforme {
    QString origen;
    QString detector;
    QImage tipo;
};

// Every row of the list in the order shown, one line each from the current y, in regular type; before a
// row that would start at or below the body's end, the footer, a new page, its header and the heads.
void ImprimirFilas(reports::Imprimir& imp, const RegisterList& lista,
                   const std::function<FilaInforme(int)>& fila);

// The whole report of a list: the title and today's date as subtitle, the header, the filter block that
// filtros draws (lineasFiltro lines high, from the header's end), the head row on the line after it, the
// rows and the last footer.
void ImprimirListado(reports::Imprimir& imp, const QString& titulo, int lineasFiltro,
                     const std::function<void()>& filtros, const RegisterList& lista,
                     const std::function<FilaInforme(int)>& fila);

} // namespace dovra::InformeIncidencias
