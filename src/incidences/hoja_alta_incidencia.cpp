/*
 * Lays out the printed sheet of one new incidence: header, short labelled fields, the two long
 * texts, the deciders and the footer. The page total is worked out before the long texts are
 * printed, and from the same normalised strings, so that the estimate and the output see the same
 * lines. A second function takes the line breaks out of a text.
 */
#include <incidences/hoja_alta_incidencia.h>

#include <reports/imprimir.h>
#include <reports/texto_informe.h>

namespace dovra {
namespace {

// Lines of the sheet besides the two texts and the deciders, for the page estimate.
constexpr int kLineasFijas = 17;

// Bold goes off before the value, so whatever is printed next starts in normal type.
void campo(reports::Imprimir& imp, const QString& etiqueta, const QString& valor) {
    imp.EstablecerNegrita(true);
    imp.ImprimirTexto(etiqueta);
    imp.EstablecerNegrita(false);
    imp.ImprimirLinea(valor);
    imp.ImprimirLinea();
}

// A heading that may fall at the foot of a page: it starts the next page when the body is full.
void encabezado(reports::Imprimir& imp, const QString& texto) {
    imp.EstablecerNegrita(true);
    imp.ImprimirLineaPaginada(texto);
    imp.EstablecerNegrita(false);
    imp.ImprimirLinea();
}

} // namespace

void DibujarHojaAltaIncidencia(reports::Imprimir& imp, const HojaAltaIncidencia& hoja) {
    imp.strTitulo = QStringLiteral("ALTA INCIDENCIA");
    imp.strSubtitulo = QStringLiteral("Nº incidencia: ") + hoja.numero;
    imp.ImprimirCabecera();
    campo(imp, QStringLiteral("Detector:  "), hoja.detector);
    campo(imp, hoja.etiquetaOrigen + QStringLiteral(": "), hoja.origen);
    campo(imp, QStringLiteral("Gravedad:  "), hoja.gravedad);
    imp.ImprimirLinea();
    imp.EstablecerNegrita(true);
    imp.ImprimirLinea(QStringLiteral("Descripción incidencia:  "));
    imp.EstablecerNegrita(false);
    imp.ImprimirLinea();
    const QString descripcion = reports::QuitarSaltosFinales(reports::NormalizarSaltos(hoja.descripcion));
    const QString solucion = reports::QuitarSaltosFinales(reports::NormalizarSaltos(hoja.solucion));
    const int decisores = hoja.decisores.isEmpty() ? -1 : int(hoja.decisores.size());
    // With 4 lines of description, 2 of solution and 3 deciders the estimate is 4 + 17 + 2 + 3 =
    // 26; without deciders the last term is -1 and it is 22.
    imp.CalcularTotalPaginas(
        imp.ContarLineas(descripcion) + kLineasFijas + imp.ContarLineas(solucion) + decisores, false);
    imp.ImprimirParrafo(descripcion);
    imp.ImprimirLinea();
    imp.ImprimirLinea();
    encabezado(imp, QStringLiteral("Solución inmediata: "));
    imp.ImprimirParrafo(solucion);
    imp.ImprimirLinea();
    imp.ImprimirLinea();
    encabezado(imp, QStringLiteral("Decisores: "));
    for (const QString& nombre : hoja.decisores) {
        imp.ImprimirParrafo(nombre);
    }
    imp.ImprimirPie();
}

// Breaks are normalised first so that the removal meets them in one form.
QString SinSaltosIncidencia(const QString& texto) {
    return reports::QuitarSaltosLinea(reports::NormalizarSaltos(texto));
}

} // namespace dovra
