/*
 * Prints a list of incidences as a ruled ten-column table over as many pages as its rows need.
 * ImprimirListado drives the run: page head, filter lines, column heads, page total, rows and the
 * last foot. ImprimirFilas repeats the page head and the column heads when it starts a new page.
 * Heads and rows both take their column edges from BordesColumnas, so they line up as long as the
 * report's font stays the same. The vertical position kept in the Imprimir object links the steps,
 * each one starting where the one before left it.
 */
#include <incidences/informe_lista_incidencias.h>

#include <foundation/general.h>
#include <foundation/register_list.h>
#include <reports/fuente_informe.h>
#include <reports/imprimir.h>

#include <QDate>
#include <algorithm>
#include <array>

namespace dovra::InformeIncidencias {
namespace {

// Right end of the table in report units. With no column widened the ten widths below fill it
// exactly: 6850 for the eight fixed ones and 3550 for the two free texts.
constexpr int kFinTabla = 10400;
// Room between a column's rule and its texts, on either side.
constexpr int kMargen = 40;

// For a free-text column the width is just the weight of its share, so the printed column can come
// out narrower than the figure given here.
struct Columna {
    const char* cabecera;
    int ancho;   // the least width the column keeps
    bool libre;  // a free text, cut to the room the others leave
    bool fecha;  // holds a date
    int sangria; // how far right of its head a value starts, room allowing
};

// Left to right; the widths add up to the table's width.
constexpr std::array<Columna, kColumnas> kColumnasInforme{{{"Número", 920, false, false, 0},
                                                           {"Fecha Alta", 1140, false, true, 0},
                                                           {"Origen", 1740, true, false, 0},
                                                           {"Detector", 1810, true, false, 0},
                                                           {"Grav.", 590, false, false, 200},
                                                           {"Val.R.C.", 910, false, false, 400},
                                                           {"F.Val.R.", 950, false, true, 0},
                                                           {"Val.Ger.", 900, false, false, 360},
                                                           {"F.Val.Ger", 1000, false, true, 0},
                                                           {"Tipo", 440, false, false, 0}}};

// Measures a text in bold or regular type and then puts the saved font back, so that measuring
// leaves the caller's type as it was.
int AnchoEn(reports::Imprimir& imp, bool negrita, const QString& texto) {
    const reports::DatosFuente fuente = imp.GuardarFuente();
    imp.EstablecerNegrita(negrita);
    const int ancho = imp.AnchoTexto(texto);
    imp.RestaurarFuente(fuente);
    return ancho;
}

} // namespace

// Answers eleven edges, from 0 to kFinTabla: column i lies between edges i and i + 1. Fixed
// columns grow to hold their bold head, and date columns a whole date too, with a margin on both
// sides; what they gain is taken from the free texts. If the fixed ones grow by 355 to 7205, 3195
// is left: origin gets 3195 * 1740 / 3550 = 1566 and detector the other 1629.
std::array<int, kColumnas + 1> BordesColumnas(reports::Imprimir& imp) {
    // The widest date the short format writes, two-digit day and month, in the rows' regular type.
    const int fecha = AnchoEn(imp, false, General::shortDateText(QDate(2000, 12, 28)));
    std::array<int, kColumnas> anchos{};
    int fijos = 0;
    int libres = 0;
    for (std::size_t i = 0; i < kColumnas; ++i) {
        const Columna& c = kColumnasInforme[i];
        int ancho = c.ancho;
        if (!c.libre) {
            ancho = std::max(ancho, AnchoEn(imp, true, QString::fromUtf8(c.cabecera)) + 2 * kMargen);
            if (c.fecha) {
                ancho = std::max(ancho, fecha + 2 * kMargen);
            }
            fijos += ancho;
        } else {
            libres += ancho;
        }
        anchos[i] = ancho;
    }
    // The free-text columns share what is left, each in its old proportion.
    const int resto = kFinTabla - fijos;
    // The last free column is known by pendientes having come down to its own width. It takes the
    // remainder instead of a computed share, so integer division loses nothing and the last edge
    // falls exactly on kFinTabla.
    int repartido = 0;
    int pendientes = libres;
    for (std::size_t i = 0; i < kColumnas; ++i) {
        if (kColumnasInforme[i].libre) {
            const int parte = pendientes == kColumnasInforme[i].ancho
                                  ? resto - repartido
                                  : resto * kColumnasInforme[i].ancho / libres;
            pendientes -= kColumnasInforme[i].ancho;
            anchos[i] = parte;
            repartido += parte;
        }
    }
    // Starts zeroed, which gives the first edge; the others are running sums.
    std::array<int, kColumnas + 1> bordes{};
    for (std::size_t i = 0; i < kColumnas; ++i) {
        bordes[i + 1] = bordes[i] + anchos[i];
    }
    return bordes;
}

// Draws the band of heads 50 above the current position and leaves the position at y1 + h, so the
// first row starts 50 below the band's lower rule. Bold stays on afterwards: a caller must switch
// it off before printing rows.
void ImprimirTitulosColumnas(reports::Imprimir& imp) {
    const int h = imp.AltoTexto(QStringLiteral("Z"));
    const int y1 = imp.ObtenerY();
    const int y = y1 - 50;
    const auto bordes = BordesColumnas(imp);
    imp.EstablecerNegrita(true);
    for (std::size_t i = 0; i < kColumnas; ++i) {
        imp.ImprimirTextoEn(bordes[i] + kMargen, y, QString::fromUtf8(kColumnasInforme[i].cabecera));
    }
    imp.DibujarLinea(0, y, kFinTabla, y);
    imp.DibujarLinea(0, y + h, kFinTabla, y + h);
    for (const int x : bordes) {
        imp.DibujarLinea(x, y, x, y + h);
    }
    imp.EstablecerY(y1 + h);
}

// Prints a line per row of the list, in the list's current order. The fila callback gets the row's
// position and answers the origin, the detector and the kind's picture; the other cells are read
// from the list as shown.
void ImprimirFilas(reports::Imprimir& imp, const RegisterList& lista,
                   const std::function<FilaInforme(int)>& fila) {
    constexpr int kAnchoImagen = 240;
    const auto bordes = BordesColumnas(imp);
    // The list's cell of each column; the free texts and the picture come from the row's data.
    constexpr std::array<int, kColumnas> kCeldas{0, 1, -1, -1, 4, 5, 6, 7, 8, -1};
    const int filas = lista.count();
    for (int posicion = 0; posicion < filas; ++posicion) {
        // Tested before a row and not after it, so a list that ends exactly at the limit leaves no
        // empty page behind. The foot goes first because it belongs to the page being left.
        if (imp.ObtenerY() >= imp.LimiteCuerpo()) {
            imp.ImprimirPie();
            imp.NuevaPagina();
            imp.ImprimirCabecera();
            ImprimirTitulosColumnas(imp);
            imp.EstablecerNegrita(false);
        }
        const FilaInforme datos = fila(posicion);
        const int y = imp.ObtenerY();
        for (std::size_t i = 0; i < kColumnas; ++i) {
            const int izquierda = bordes[i] + kMargen;
            const int ancho = bordes[i + 1] - bordes[i] - 2 * kMargen;
            if (kColumnasInforme[i].libre) {
                // Columns 2 and 3 are the two free texts; marking another column as free would
                // need its own case here.
                const QString& texto = i == 2 ? datos.origen : datos.detector;
                imp.ImprimirTextoEn(izquierda, y, imp.RecortarTexto(texto, ancho));
            } else if (kCeldas[i] >= 0) {
                QString texto = lista.text(posicion, kCeldas[i]);
                // The list pads its numbers with blanks; on paper they would shift the number from
                // its margin.
                if (i == 0) {
                    texto = texto.trimmed();
                }
                // A value keeps its place right of the head while it fits; a wider one moves left.
                const int x = std::max(izquierda, std::min(izquierda + kColumnasInforme[i].sangria,
                                                           izquierda + ancho - imp.AnchoTexto(texto)));
                // In a column left at 910 with an indent of 400 the room is 830: a text 100 wide
                // starts 400 right of the margin, one 600 wide starts 230 right of it, and one
                // wider than 830 starts at the margin itself.
                imp.ImprimirTextoEn(x, y, texto);
            }
        }
        if (!datos.tipo.isNull()) {
            imp.ImprimirImagen(datos.tipo, bordes[kColumnas - 1] + 50, y + 10, kAnchoImagen, kAnchoImagen);
        }
        // Back to the row's own height, so that the line feed counts from y whatever the cells and
        // the picture did to the position.
        imp.EstablecerY(y);
        imp.ImprimirLinea();
    }
}
// The table's place depends on lineasFiltro, not on where filtros stops: with 3 filter lines of
// height 240 the heads are set from 960 below the page head. The number must therefore match what
// the callback prints.
void ImprimirListado(reports::Imprimir& imp, const QString& titulo, int lineasFiltro,
                     const std::function<void()>& filtros, const RegisterList& lista,
                     const std::function<FilaInforme(int)>& fila) {
    imp.strTitulo = titulo;
    imp.strSubtitulo = QStringLiteral("Fecha: ") + General::shortDateText(QDate::currentDate());
    imp.ImprimirCabecera();
    const int arriba = imp.ObtenerY();
    const int linea = imp.AltoTexto(QStringLiteral("Z"));
    filtros();
    imp.EstablecerNegrita(false);
    imp.EstablecerY(arriba + (lineasFiltro + 1) * linea);
    ImprimirTitulosColumnas(imp);
    imp.EstablecerNegrita(false);
    // Counts the filter lines and the blank one after them with the rows, since they take up room
    // on the first page too.
    imp.CalcularTotalPaginas(lista.count() + lineasFiltro + 1, true);
    ImprimirFilas(imp, lista, fila);
    // Closes the last page; the row loop prints a foot just for the pages it leaves. An empty list
    // still gets its heads and this foot.
    imp.ImprimirPie();
}

} // namespace dovra::InformeIncidencias
