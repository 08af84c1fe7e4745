/*
 * Prints the daily view from the rows already in its list, without reading the database again.
 * LanzarInforme starts the printing with this window as the report, ImprimirInforme runs it, and
 * DibujarInforme draws the pages. Texts and pictures are placed at fixed columns, and the vertical
 * position is carried in y from one row to the next.
 */
#include <agenda_views/agenda_diaria.h>

#include <agenda_views/vista_imagenes.h>

#include <foundation/general.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <reports/ejecutar_informe.h>
#include <reports/imprimir.h>
#include <reports/motor.h>
#include <reports/seleccion_impresora.h>
#include <reports/texto_informe.h>

#include <QDateEdit>
#include <array>

// The report "AGENDA DIARIA": the day's rows in the order the list shows them, one line each.
namespace dovra::Agenda {
namespace {

constexpr int kLado = 240;
// The columns' places in twips: heads, texts, the widths texts are cut to, the marks' pictures and the
// rules between the head cells.
constexpr int kXHora = 295;
constexpr int kXDescripcion = 944;
constexpr int kAnchoDescripcion = 7050;
constexpr int kXEstado = 8024;
// A state cut to this width ends at 8024 + 1110 = 9134, just before the rule at 9145.
constexpr int kAnchoEstado = 1110;
constexpr std::array<int, 4> kXMarcas{9145, 9444, 9735, 10030};
// Eight rules enclose seven cells: hour, description, state and the four marks. The last one is
// also the right end of the horizontal lines.
constexpr std::array<int, 8> kRayas{0, 885, 7965, 9145, 9450, 9765, 10090, 10400};

void ImprimirTitulosColumnas(reports::Imprimir& imp) {
    imp.EstablecerNegrita(true);
    const int y0 = imp.ObtenerY() - 50;
    imp.ImprimirLinea();
    imp.ImprimirTextoEn(50, y0, QStringLiteral("Hora"));
    imp.ImprimirTextoEn(kXDescripcion, y0, QStringLiteral("Descripción"));
    imp.ImprimirTextoEn(kXEstado, y0, QStringLiteral("Estado"));
    const int alto = imp.AltoTexto(QStringLiteral("Z"));
    imp.DibujarLinea(0, y0, kRayas.back(), y0);
    imp.DibujarLinea(0, y0 + alto, kRayas.back(), y0 + alto);
    for (const int x : kRayas) {
        imp.DibujarLinea(x, y0, x, y0 + alto);
    }
    // The position is set from y0, so the rows start 50 twips below the box whatever the calls
    // above did to it.
    imp.EstablecerY(y0 + alto + 50);
    imp.EstablecerNegrita(false);
}

} // namespace

void AgendaDiaria::LanzarInforme() {
    reports::ImprimirConSeleccion(session_, reports::motor(), *this, this);
}

void AgendaDiaria::ImprimirInforme() {
    reports::EjecutarInforme(this, *this, reports::listPrintFailure());
}

void AgendaDiaria::DibujarInforme(reports::Imprimir& imp) {
    RegisterList& lista = *lvwVista;
    const RegisterModel& modelo = lista.model();
    imp.strTitulo = QStringLiteral("AGENDA DIARIA");
    imp.strSubtitulo = QStringLiteral("Fecha: ") + General::shortDateText(dtpFecha->date());
    imp.ImprimirCabecera();
    ImprimirTitulosColumnas(imp);
    imp.CalcularTotalPaginas(lista.count(), true);
    int y = imp.ObtenerY();
    for (int posicion = 0; posicion < lista.count(); ++posicion) {
        // The limit is tested before drawing a row, so a page is closed only when another row
        // follows. The new page repeats the heading and column titles, and y must be read again
        // after them. An empty list still prints one page with heading and foot.
        if (y >= imp.LimiteCuerpo()) {
            imp.ImprimirPie();
            imp.NuevaPagina();
            imp.ImprimirCabecera();
            ImprimirTitulosColumnas(imp);
            y = imp.ObtenerY();
        }
        // The list's position and the model's row may differ because the list is sorted, so the
        // row is found through its code.
        const int guardada = modelo.rowOfCode(lista.code(posicion));
        const ListRow& fila = modelo.row(guardada);
        const auto imagen = [&modelo, guardada](int columna) {
            return modelo.data(modelo.index(guardada, columna), Qt::DecorationRole)
                .value<QIcon>()
                .pixmap(16, 16)
                .toImage();
        };
        // The category picture belongs to column 0. At 240 wide it ends before the hour's text at
        // 295.
        if (!fila.image.isEmpty()) {
            imp.ImprimirImagen(imagen(0), 0, y + 10, kLado, kLado);
        }
        imp.ImprimirTextoEn(kXHora, y, fila.cells.value(0));
        imp.ImprimirTextoEn(
            kXDescripcion, y,
            imp.RecortarTexto(reports::QuitarSaltosLinea(reports::NormalizarSaltos(fila.cells.value(1))),
                              kAnchoDescripcion));
        imp.ImprimirTextoEn(kXEstado, y, imp.RecortarTexto(fila.cells.value(2), kAnchoEstado));
        for (std::size_t i = 0; i < kXMarcas.size(); ++i) {
            const QString marca = fila.cells.value(3 + int(i));
            if (!marca.isEmpty()) {
                imp.ImprimirImagen(imagen(3 + int(i)), kXMarcas[i], y + 10, kLado, kLado);
            }
        }
        // The row was drawn at explicit positions, so the current position is put back to y and
        // moved on by one line.
        imp.EstablecerY(y);
        imp.ImprimirLinea();
        y = imp.ObtenerY();
    }
    imp.ImprimirPie();
}

} // namespace dovra::Agenda
