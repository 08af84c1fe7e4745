/*
 * Prints the follow-up list: header, box of applied filters, column titles and one line per listed
 * row. Everything comes from the window's memory, the texts from the list control and the dates
 * from filaMostrada(), so the report follows the last search. The drawing methods share the cursor
 * and the bold state of Imprimir, and each caller has to set them again where it matters.
 */
#include <suggestions/seguimiento_sugerencias.h>

#include <suggestions/controles_sugerencias.h>

#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <reports/ejecutar_informe.h>
#include <reports/imprimir.h>
#include <reports/motor.h>

namespace dovra {
namespace {

constexpr int kFinTabla = 10400;
// The description starts at 944, so it ends by 6744, short of the date at 6785.
constexpr int kAnchoDescripcion = 5800;

// An absent bound becomes a null date, which prints as an empty text.
QString fechaCorta(const std::optional<QDate>& fecha) {
    return ControlesSugerencias::FechaCorta(fecha.value_or(QDate()));
}

} // namespace

void SeguimientoSugerencias::ImprimirInforme() {
    reports::EjecutarInforme(this, *this);
}

void SeguimientoSugerencias::DibujarInforme(reports::Imprimir& imp) {
    imp.strTitulo = QStringLiteral("LISTADO DE SUGERENCIAS");
    imp.strSubtitulo = QStringLiteral("Fecha: ") + General::shortDateText(QDate::currentDate());
    imp.ImprimirCabecera();
    const int arriba = imp.ObtenerY();
    const int linea = imp.AltoTexto(QStringLiteral("Z"));
    ImprimirFiltros(imp);
    imp.EstablecerNegrita(false);
    // Measured from arriba, wherever the filters left the cursor. The box is four lines high, so
    // about two stay free under it.
    imp.EstablecerY(arriba + 6 * linea);
    ImprimirTitulosColumnas(imp);
    imp.EstablecerNegrita(false);
    const int filas = lvwVista->count();
    // Adds the six lines skipped above: 40 rows are estimated as 46 lines.
    imp.CalcularTotalPaginas(filas + 6, true);
    for (int posicion = 0; posicion < filas; ++posicion) {
        // Tested before a row is drawn, so a new page is opened only when a row is left for it.
        // Later pages repeat the titles but not the filters.
        if (imp.ObtenerY() >= imp.LimiteCuerpo()) {
            imp.ImprimirPie();
            imp.NuevaPagina();
            imp.ImprimirCabecera();
            ImprimirTitulosColumnas(imp);
            imp.EstablecerNegrita(false);
        }
        const SugerenciaFila& fila = filaMostrada(posicion);
        const int y = imp.ObtenerY();
        imp.ImprimirTextoEn(50, y, lvwVista->text(posicion, 0));
        imp.ImprimirTextoEn(944, y, imp.RecortarTexto(lvwVista->text(posicion, 1), kAnchoDescripcion));
        imp.ImprimirTextoEn(6785, y, ControlesSugerencias::FechaCorta(fila.fecha));
        imp.ImprimirTextoEn(7956, y, ControlesSugerencias::FechaCorta(fila.fechaEntrega));
        imp.ImprimirTextoEn(9145, y, ControlesSugerencias::FechaCorta(fila.fechaContestacion));
        // Back to the top of the row, so it advances exactly one line whatever the placed texts
        // did to the cursor.
        imp.EstablecerY(y);
        imp.ImprimirLinea();
    }
    imp.ImprimirPie();
}

// The filter the listed rows follow: the one applied by the last search, whatever the controls show now.
void SeguimientoSugerencias::ImprimirFiltros(reports::Imprimir& imp) {
    const int t = imp.ObtenerY();
    const int linea = imp.AltoTexto(QStringLiteral("Z"));
    imp.EstablecerNegrita(true);
    imp.ImprimirTextoEn(50, t, QStringLiteral("Autor:"));
    imp.ImprimirTextoEn(8083, t, QStringLiteral("Desde"));
    imp.ImprimirTextoEn(9263, t, QStringLiteral("Hasta"));
    imp.EstablecerNegrita(false);
    imp.ImprimirTextoEn(1062, t, nombreAutorFiltro_);
    const std::array<std::tuple<const char*, const std::optional<QDate>*, const std::optional<QDate>*>, 3>
        fechas{{
            {"Fecha de alta:", &filtro_.desde, &filtro_.hasta},
            {"Fecha de contestación:", &filtro_.desdeC, &filtro_.hastaC},
            {"Fecha de entrega:", &filtro_.desdeE, &filtro_.hastaE},
        }};
    for (std::size_t i = 0; i < fechas.size(); ++i) {
        const auto& [etiqueta, desde, hasta] = fechas[i];
        // The first line of the box holds the headings, so the delivery dates, i = 2, go at t + 3
        // * linea.
        const int y = t + int(i + 1) * linea;
        imp.EstablecerNegrita(true);
        imp.ImprimirTextoEn(5723, y, QString::fromUtf8(etiqueta));
        imp.EstablecerNegrita(false);
        imp.ImprimirTextoEn(8142, y, fechaCorta(*desde));
        imp.ImprimirTextoEn(9322, y, fechaCorta(*hasta));
    }
    for (const int y : {t, t + linea, t + 4 * linea}) {
        imp.DibujarLinea(0, y, kFinTabla, y);
    }
    // These start at 5605 because the area under the author is one undivided cell.
    for (const int y : {t + 2 * linea, t + 3 * linea}) {
        imp.DibujarLinea(5605, y, kFinTabla, y);
    }
    for (const int x : {0, 5605, 7965, 9145, kFinTabla}) {
        imp.DibujarLinea(x, t, x, t + 4 * linea);
    }
}

// Draws 50 above the cursor and leaves it one line below where it was: from 1000 with lines of
// 240, the titles go at 950, the lower rule at 1190 and the rows from 1240. Bold stays on, so
// callers turn it off.
void SeguimientoSugerencias::ImprimirTitulosColumnas(reports::Imprimir& imp) {
    const int linea = imp.AltoTexto(QStringLiteral("Z"));
    const int h = imp.ObtenerY() - 50;
    imp.EstablecerNegrita(true);
    imp.ImprimirTextoEn(50, h, QStringLiteral("Número"));
    imp.ImprimirTextoEn(944, h, QStringLiteral("Descripción"));
    imp.ImprimirTextoEn(6785, h, QStringLiteral("Fecha Alta"));
    imp.ImprimirTextoEn(7960, h, QStringLiteral("Fecha Ent."));
    imp.ImprimirTextoEn(9145, h, QStringLiteral("Fecha Cont."));
    imp.DibujarLinea(0, h, kFinTabla, h);
    imp.DibujarLinea(0, h + linea, kFinTabla, h + linea);
    for (const int x : {0, 885, 6726, 7906, 9086, kFinTabla}) {
        imp.DibujarLinea(x, h, x, h + linea);
    }
    imp.EstablecerY(h + 50 + linea);
}

} // namespace dovra
