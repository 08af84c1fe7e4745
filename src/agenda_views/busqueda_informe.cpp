/*
 * Prints the search window's list. ImprimirListado passes the window to the printer selection,
 * ImprimirInforme runs the report on it, and DibujarInforme draws the pages. The rows come from
 * lvwVista without a new query, so the paper shows the last search even if the filter controls
 * have changed since. Horizontal places are fixed numbers on which column heads and rows must
 * agree.
 */
#include <agenda_views/busqueda_anotaciones.h>

#include <agenda/imagenes_agenda.h>
#include <agenda_views/iconos_catalogos.h>
#include <foundation/general.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <reports/ejecutar_informe.h>
#include <reports/imprimir.h>
#include <reports/motor.h>
#include <reports/seleccion_impresora.h>
#include <reports/texto_informe.h>

#include <array>

// The printed list "LISTADO DE ANOTACIONES": the listed rows in the list's order, as the list shows them,
// under the column heads of every page.
namespace dovra {
namespace {

constexpr int kDerecha = 10325;
// A mark column is 295 wide, the first from 9145 to 9440, which leaves room for its 240 wide
// picture.
constexpr std::array<int, 8> kRayas{0, 2065, 7965, 9145, 9440, 9735, 10030, kDerecha};
// The mark columns: the list's column and the picture's place.
constexpr std::array<std::pair<int, int>, 4> kMarcas{{{3, 9145}, {4, 9440}, {5, 9735}, {6, 10030}}};
// Goes by the same index as kMarcas: "PER" belongs to list column 3 and "VOZ" to column 6.
constexpr std::array<const char*, 4> kClavesMarcas{"PER", "AVI", "NOT", "VOZ"};

QImage Imagen(const QIcon& icono) {
    return icono.pixmap(16, 16).toImage();
}

} // namespace

void BuscarAnotaciones::ImprimirListado() {
    setBusyPointer();
    reports::ImprimirConSeleccion(session_, reports::motor(), *this, this);
    setDefaultPointer();
}

void BuscarAnotaciones::ImprimirInforme() {
    reports::EjecutarInforme(this, *this, reports::listPrintFailure());
}

void BuscarAnotaciones::DibujarInforme(reports::Imprimir& imp) {
    imp.strTitulo = QStringLiteral("LISTADO DE ANOTACIONES");
    imp.strSubtitulo = General::shortDateText(QDate::currentDate());
    imp.ImprimirCabecera();
    ImprimirTitulosColumnas(imp);
    const int filas = lvwVista->count();
    imp.CalcularTotalPaginas(filas, true);
    const RegisterModel& modelo = lvwVista->model();
    for (int fila = 0; fila < filas; ++fila) {
        // Tested before a row is drawn, so a new page is begun only when there is still a row to
        // put on it.
        if (imp.ObtenerY() >= imp.LimiteCuerpo()) {
            imp.ImprimirPie();
            imp.NuevaPagina();
            imp.ImprimirCabecera();
            ImprimirTitulosColumnas(imp);
        }
        const int y = imp.ObtenerY();
        // The picture is found through the row's code, so the list's order needn't match the
        // model's. An empty or non-numeric key gives 0 and no picture.
        const int numero = modelo.row(modelo.rowOfCode(lvwVista->code(fila))).image.toInt();
        if (numero > 0) {
            imp.ImprimirImagen(Imagen(ImagenesAgenda::CategoriaPequena(numero)), 0, y + 10, 240, 240);
        }
        imp.ImprimirTextoEn(295, y, lvwVista->text(fila, 0));
        imp.ImprimirTextoEn(2124, y,
                            imp.RecortarTexto(reports::QuitarSaltosLinea(lvwVista->text(fila, 1)), 5900));
        imp.ImprimirTextoEn(8024, y, imp.RecortarTexto(lvwVista->text(fila, 2), 1100));
        for (std::size_t i = 0; i < kMarcas.size(); ++i) {
            if (!lvwVista->text(fila, kMarcas[i].first).isEmpty()) {
                imp.ImprimirImagen(Imagen(IconosCatalogos::Marca(QLatin1String(kClavesMarcas[i]))),
                                   kMarcas[i].second, y + 10, 240, 240);
            }
        }
        // Goes back to the row's top, so the step to the next row doesn't depend on what the
        // drawing calls did to the position.
        imp.EstablecerY(y);
        imp.ImprimirLinea();
    }
    imp.ImprimirPie();
}

void BuscarAnotaciones::ImprimirTitulosColumnas(reports::Imprimir& imp) {
    const int linea = imp.AltoTexto(QStringLiteral("Z"));
    imp.EstablecerNegrita(true);
    // From a position of 1000 and a line height of 240, the heads' box runs from 950 to 1190 and
    // the position ends at 1240.
    const int h = imp.ObtenerY() - 50;
    imp.ImprimirTextoEn(50, h, QStringLiteral("Fecha/hora"));
    imp.ImprimirTextoEn(2124, h, QStringLiteral("Descripción"));
    imp.ImprimirTextoEn(8024, h, QStringLiteral("Estado"));
    imp.DibujarLinea(0, h, kDerecha, h);
    imp.DibujarLinea(0, h + linea, kDerecha, h + linea);
    for (const int x : kRayas) {
        imp.DibujarLinea(x, h, x, h + linea);
    }
    imp.EstablecerY(h + linea + 50);
    imp.EstablecerNegrita(false);
}

} // namespace dovra
