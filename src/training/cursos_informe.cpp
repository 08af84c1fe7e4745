/*
 * Prints the training list as a table, row by row as the window shows it, without reading the
 * database again. ImprimirInforme starts the run through the report engine, and DibujarInforme
 * draws the pages on the printer object it is given. Positions across the page come from two
 * tables that must be changed together: one for the cells and one for the vertical rules of the
 * heading.
 */
#include <training/cursos.h>

#include <training/imagenes_formacion.h>

#include <foundation/error_info.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <reports/ejecutar_informe.h>
#include <reports/imprimir.h>
#include <reports/motor.h>

#include <QImage>
#include <array>

// "PLAN DE FORMACIÓN": the list's rows in the order shown, under a boxed row of column heads.
namespace dovra {
namespace {

// Descriptions start at x 295, so a clipped one ends by 3795, just before the first date at 3800.
constexpr int kAnchoDescripcion = 3500;

struct Columna {
    const char* cabecera;
    int x;
    int columnaLista;
};
// The cells after the description: head and cell x, and the list column they print.
constexpr std::array<Columna, 6> kColumnas{{{"F. prevista", 3800, 1},
                                            {"F. inicio", 5000, 2},
                                            {"F. fin", 6200, 3},
                                            {"Nº horas", 7200, 4},
                                            {"Días eval.", 8200, 5},
                                            {"T. formación", 9200, 6}}};
// Eight rules enclose seven headings, the description and the six in kColumnas. Each of those six
// starts 60 to the right of its rule, as 3800 does after 3740.
constexpr std::array<int, 8> kRayas{0, 3740, 4940, 6140, 7140, 8140, 9140, 10325};

} // namespace

void Cursos::ImprimirInforme() {
    reports::EjecutarInforme(this, *this, reports::listPrintFailure());
}

void Cursos::DibujarInforme(reports::Imprimir& imp) {
    imp.strTitulo = QStringLiteral("PLAN DE FORMACIÓN");
    imp.strSubtitulo.clear();
    imp.ImprimirCabecera();
    ImprimirTitulosColumnas(imp);
    imp.EstablecerNegrita(false);
    const int filas = lvwVista->count();
    imp.CalcularTotalPaginas(filas, true);
    // Keeps one picture per state, so that a long list loads each icon file only once.
    QHash<QString, QImage> estados;
    for (int posicion = 0; posicion < filas; ++posicion) {
        // Checked before a row is drawn, so the row that no longer fits opens the next page, under
        // a repeated header and headings.
        if (imp.ObtenerY() >= imp.LimiteCuerpo()) {
            imp.ImprimirPie();
            imp.NuevaPagina();
            imp.ImprimirCabecera();
            ImprimirTitulosColumnas(imp);
            // ImprimirTitulosColumnas leaves bold on, so it has to be switched off again before
            // the rows.
            imp.EstablecerNegrita(false);
        }
        const int y = imp.ObtenerY();
        const QString& estado = lvwVista->row(posicion).image;
        // A row whose image is none of the five states is printed without an icon.
        if (!EstadosCurso::Nombre(estado).isEmpty()) {
            if (!estados.contains(estado)) {
                estados.insert(estado, QImage(ImagenesFormacion::Fila(estado)));
            }
            imp.ImprimirImagen(estados.value(estado), 0, y + 10, 240, 240);
        }
        imp.ImprimirTextoEn(295, y, imp.RecortarTexto(lvwVista->text(posicion, 0), kAnchoDescripcion));
        for (const Columna& columna : kColumnas) {
            imp.ImprimirTextoEn(columna.x, y, lvwVista->text(posicion, columna.columnaLista));
        }
        // Back to the top of the row, so that the line step counts from there whatever the cells
        // did to the position.
        imp.EstablecerY(y);
        imp.ImprimirLinea();
    }
    imp.ImprimirPie();
}

void Cursos::ImprimirTitulosColumnas(reports::Imprimir& imp) {
    imp.EstablecerNegrita(true);
    const int linea = imp.AltoTexto(QStringLiteral("Z"));
    const int a = imp.ObtenerY() - 50;
    imp.ImprimirTextoEn(50, a, QStringLiteral("Descripción"));
    for (const Columna& columna : kColumnas) {
        imp.ImprimirTextoEn(columna.x, a, QString::fromUtf8(columna.cabecera));
    }
    imp.DibujarLinea(0, a, kRayas.back(), a);
    imp.DibujarLinea(0, a + linea, kRayas.back(), a + linea);
    for (const int x : kRayas) {
        imp.DibujarLinea(x, a, x, a + linea);
    }
    // Undoes the shift of 50 and goes down one line: from y 1000 with a line of 240, the box runs
    // from 950 to 1190 and the rows begin at 1240.
    imp.EstablecerY(a + 50 + linea);
}

} // namespace dovra
