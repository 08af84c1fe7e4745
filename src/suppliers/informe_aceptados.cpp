/*
 * Draws the printed register by direct placement: ImprimirInforme starts the report, and
 * DibujarInforme lays out heading, filter block, column titles and rows through the Imprimir
 * object it is given. The vertical position kept in that object is the state the steps share, so
 * their order matters: each helper draws from the current position or from the one passed in. Rows
 * come from the list control and the filter from filtro_, so the paper shows what was last
 * searched.
 */
#include <suppliers/proveedores_aceptados.h>

#include <foundation/general.h>
#include <foundation/register_list.h>
#include <reports/ejecutar_informe.h>
#include <reports/imprimir.h>
#include <suppliers/mensajes_proveedores.h>

#include <array>

// The printed register "REGISTRO DE PROVEEDORES ACEPTADOS": the filter of the last search on the first
// page, then the listed rows in the list's order, under the column heads of every page.
namespace dovra {
namespace {

// Right edge of the ruled area. The six rules bound five columns, and row text starts 50 to 60
// units right of its rule: 885 gives 944, 7610 gives 7670. Move a rule and its text positions
// together.
constexpr int kDerecha = 10400;
const std::array<int, 6> kRayas{0, 885, 4071, 6431, 7610, kDerecha};

} // namespace

void ProveedoresAceptados::ImprimirInforme() {
    reports::EjecutarInforme(this, *this, MensajesProveedores::ErrorImprimir());
}

void ProveedoresAceptados::DibujarInforme(reports::Imprimir& imp) {
    imp.strTitulo = QStringLiteral("REGISTRO DE PROVEEDORES ACEPTADOS");
    imp.strSubtitulo = QStringLiteral("Fecha: ") + General::shortDateText(QDate::currentDate());
    imp.ImprimirCabecera();
    const int linea = imp.AltoTexto(QStringLiteral("Z"));
    const int y0 = imp.ObtenerY();
    ImprimirFiltro(imp, y0);
    imp.EstablecerY(y0 + 6 * linea);
    ImprimirTitulosColumnas(imp);
    const int filas = lvwVista->count();
    // The 6 matches the six line heights the filter block took above, so ten rows count as 16
    // lines. Keep both figures equal if the block grows.
    imp.CalcularTotalPaginas(filas + 6, true);
    for (int fila = 0; fila < filas; ++fila) {
        // Tested before a row is drawn, not after, so a list that ends exactly at the limit opens
        // no empty page. The old page gets its foot before the change, and the new one repeats
        // heading and titles but not the filter. The last page's foot comes after the loop, which
        // also covers an empty list.
        if (imp.ObtenerY() >= imp.LimiteCuerpo()) {
            imp.ImprimirPie();
            imp.NuevaPagina();
            imp.ImprimirCabecera();
            ImprimirTitulosColumnas(imp);
        }
        const int y = imp.ObtenerY();
        imp.ImprimirTextoEn(50, y, lvwVista->text(fila, 0));
        // Each cut width ends no later than the next column's text: 944 + 3180 = 4124, before
        // 4130, and 7670 + 2730 = 10400, the right edge.
        imp.ImprimirTextoEn(944, y, imp.RecortarTexto(lvwVista->text(fila, 1), 3180));
        imp.ImprimirTextoEn(4130, y, imp.RecortarTexto(lvwVista->text(fila, 2), 2360));
        imp.ImprimirTextoEn(6490, y, lvwVista->text(fila, 3));
        imp.ImprimirTextoEn(7670, y, imp.RecortarTexto(lvwVista->text(fila, 4), 2730));
        imp.EstablecerY(y);
        imp.ImprimirLinea();
    }
    imp.ImprimirPie();
}

// The filter the listed rows were searched with, not what the controls hold now.
void ProveedoresAceptados::ImprimirFiltro(reports::Imprimir& imp, int y0) {
    const int linea = imp.AltoTexto(QStringLiteral("Z"));
    const auto fecha = [](const QDate& dia) {
        return dia.isNull() ? QString() : General::shortDateText(dia);
    };
    imp.EstablecerNegrita(true);
    imp.ImprimirTextoEn(50, y0, QStringLiteral("Tipo de evaluación:"));
    imp.ImprimirTextoEn(50, y0 + 2 * linea, QStringLiteral("Desde fecha:"));
    imp.ImprimirTextoEn(50, y0 + 3 * linea, QStringLiteral("Hasta fecha:"));
    imp.EstablecerNegrita(false);
    imp.ImprimirTextoEn(2065, y0, filtro_.nombreTipo);
    imp.ImprimirTextoEn(1298, y0 + 2 * linea, fecha(filtro_.desde));
    imp.ImprimirTextoEn(1298, y0 + 3 * linea, fecha(filtro_.hasta));
    imp.DibujarLinea(0, y0, kDerecha, y0);
    imp.DibujarLinea(0, y0 + linea, kDerecha, y0 + linea);
    imp.DibujarLinea(0, y0, 0, y0 + linea);
    imp.DibujarLinea(kDerecha, y0, kDerecha, y0 + linea);
    for (const int n : {2, 3, 4}) {
        imp.DibujarLinea(0, y0 + n * linea, 2360, y0 + n * linea);
    }
    imp.DibujarLinea(0, y0 + 2 * linea, 0, y0 + 4 * linea);
    imp.DibujarLinea(2360, y0 + 2 * linea, 2360, y0 + 4 * linea);
}

void ProveedoresAceptados::ImprimirTitulosColumnas(reports::Imprimir& imp) {
    const int linea = imp.AltoTexto(QStringLiteral("Z"));
    // The band starts 50 above the current position and the last step adds 50 back, so the net
    // advance is one line: from 2000 with a line of 240, the band runs 1950 to 2190 and rows start
    // at 2240.
    const int yh = imp.ObtenerY() - 50;
    imp.EstablecerNegrita(true);
    imp.ImprimirTextoEn(50, yh, QStringLiteral("Código"));
    imp.ImprimirTextoEn(944, yh, QStringLiteral("Nombre del Proveedor"));
    imp.ImprimirTextoEn(4130, yh, QStringLiteral("Tipo de Evaluación"));
    imp.ImprimirTextoEn(6490, yh, QStringLiteral("Fecha Alta"));
    imp.ImprimirTextoEn(7676, yh, QStringLiteral("Producto/s Sumnistrado/s"));
    imp.DibujarLinea(0, yh, kDerecha, yh);
    imp.DibujarLinea(0, yh + linea, kDerecha, yh + linea);
    for (const int x : kRayas) {
        imp.DibujarLinea(x, yh, x, yh + linea);
    }
    imp.EstablecerY(yh + linea + 50);
    imp.EstablecerNegrita(false);
}

} // namespace dovra
