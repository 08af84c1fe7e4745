/*
 * Draws a sample report with a header, a description and a three-column table that breaks across
 * pages, and builds the sample texts for it. ImprimirInforme passes the object to EjecutarInforme
 * and keeps the status, while DibujarInforme does the drawing through the Imprimir it receives.
 * The total number of pages is worked out before the first footer is printed.
 */
#include "informe_prueba.h"

#include <reports/texto_informe.h>

namespace dovra::test {

using reports::Imprimir;

InformePrueba::InformePrueba(Imprimir& imp, ContenidoPrueba contenido)
    : imp_(imp), contenido_(std::move(contenido)) {}

void InformePrueba::ImprimirInforme() {
    resultado = imp_.EjecutarInforme(*this);
    ++ejecuciones;
}

void InformePrueba::DibujarInforme(Imprimir& imp) {
    ++dibujos;
    imp.strTitulo = contenido_.titulo;
    imp.strSubtitulo = contenido_.subtitulo;
    imp.ImprimirCabecera();

    const QString descripcion = reports::QuitarSaltosFinales(contenido_.descripcion);
    // The 3 stands for the "Descripción:" label, the blank line after the paragraph and the column
    // titles. A description of 4 lines with 120 names gives 127. Zero counts as a given estimate;
    // only negative values trigger the count.
    const int lineas = contenido_.lineasEstimadas >= 0
                           ? contenido_.lineasEstimadas
                           : imp.ContarLineas(descripcion) + 3 + int(contenido_.nombres.size());
    imp.CalcularTotalPaginas(lineas, true);

    imp.EstablecerFuente(QStringLiteral("Times New Roman"), 10, true, false, true);
    imp.ImprimirLinea(QStringLiteral("Descripción:"));
    imp.EstablecerFuente(QStringLiteral("Times New Roman"), 10);
    imp.ImprimirParrafo(descripcion);
    imp.ImprimirLinea();
    ImprimirTitulosColumnas(imp);

    for (int i = 0; i < contenido_.nombres.size(); ++i) {
        // The check comes before each row, so a page is opened only when a row is waiting for it.
        // The footer of the last page is therefore printed after the loop, also when there are no
        // names.
        if (imp.ObtenerY() >= imp.LimiteCuerpo()) {
            imp.ImprimirPie();
            imp.NuevaPagina();
            imp.ImprimirCabecera();
            ImprimirTitulosColumnas(imp);
        }
        // All three cells share this y, and it is restored before ImprimirLinea so that the row
        // moves down from its own top whatever the cells did to the position.
        const int y = imp.ObtenerY();
        // Three is a minimum width: i = 0 gives "C001", but the thousandth row would give "C1000".
        imp.ImprimirTextoEn(kColumnaCodigo, y, QStringLiteral("C%1").arg(i + 1, 3, 10, QLatin1Char('0')));
        imp.ImprimirTextoEn(kColumnaNombre, y, imp.RecortarTexto(contenido_.nombres.at(i), kAnchoNombre));
        imp.ImprimirTextoEn(kColumnaNotas, y, QStringLiteral("Sin observaciones"));
        imp.EstablecerY(y);
        imp.ImprimirLinea();
    }
    imp.ImprimirPie();
}

void InformePrueba::ImprimirTitulosColumnas(Imprimir& imp) {
    const int y = imp.ObtenerY();
    const int alto = imp.AltoLinea();
    imp.EstablecerNegrita(true);
    imp.ImprimirTextoEn(kColumnaCodigo, y, QStringLiteral("Código"));
    imp.ImprimirTextoEn(kColumnaNombre, y, QStringLiteral("Nombre"));
    imp.ImprimirTextoEn(kColumnaNotas, y, QStringLiteral("Observaciones"));
    imp.EstablecerNegrita(false);
    imp.DibujarRectangulo(0, y, kFinTabla, y + alto);
    // The separators stand 50 units left of their columns, leaving a gap before the text.
    imp.DibujarLinea(kColumnaNombre - 50, y, kColumnaNombre - 50, y + alto);
    imp.DibujarLinea(kColumnaNotas - 50, y, kColumnaNotas - 50, y + alto);
    imp.EstablecerY(y);
    imp.ImprimirLinea();
}

QString DescripcionLarga(int palabras) {
    QStringList texto;
    for (int i = 1; i <= palabras; ++i) {
        // Two-digit padding keeps words equally long up to 99: "palabra01", "palabra02".
        texto << QStringLiteral("palabra%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    return texto.join(QLatin1Char(' '));
}

QStringList NombresFilas(int filas) {
    QStringList nombres;
    for (int i = 1; i <= filas; ++i) {
        // Odd rows get a short name and even rows a long one, so an even count splits in half.
        nombres << (i % 2 ? QStringLiteral("Cliente %1").arg(i)
                          : QStringLiteral(
                                "Distribuciones y Suministros Industriales del Mediterráneo %1, S.A.")
                                .arg(i));
    }
    return nombres;
}

} // namespace dovra::test
