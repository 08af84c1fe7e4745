/*
 * Prints one suggestion as a sheet and flattens free text to a single line. The drawing goes top
 * to bottom on the cursor of Imprimir, so the order of the calls is the layout of the page.
 */
#include <suggestions/hoja_sugerencia.h>

#include <reports/imprimir.h>
#include <reports/texto_informe.h>

namespace dovra {
namespace {

// Lines of the sheet besides the description, for the page estimate.
constexpr int kLineasFijas = 11;

// Ends with an empty line and leaves bold off, so the caller can go on in normal weight.
void campo(reports::Imprimir& imp, const QString& etiqueta, const QString& valor) {
    imp.EstablecerNegrita(true);
    imp.ImprimirTexto(etiqueta);
    imp.EstablecerNegrita(false);
    imp.ImprimirLinea(valor);
    imp.ImprimirLinea();
}

} // namespace

void DibujarHojaSugerencia(reports::Imprimir& imp, const HojaSugerencia& hoja) {
    imp.strTitulo = hoja.titulo;
    imp.strSubtitulo = hoja.subtitulo;
    imp.ImprimirCabecera();
    campo(imp, QStringLiteral("Autor:  "), hoja.autor);
    campo(imp, QStringLiteral("Destinatario 1:  "), hoja.destinatario1);
    campo(imp, QStringLiteral("     Destinatario 2:  "), hoja.destinatario2);
    campo(imp, QStringLiteral("         Destinatario 3:  "), hoja.destinatario3);
    if (hoja.lineaAntesDescripcion) {
        imp.ImprimirLinea();
    }
    imp.EstablecerNegrita(true);
    imp.ImprimirLinea(QStringLiteral("Descripción sugerencia:  "));
    imp.EstablecerNegrita(false);
    imp.ImprimirLinea();
    const QString descripcion = reports::QuitarSaltosFinales(reports::NormalizarSaltos(hoja.descripcion));
    // Counts the cleaned text that is printed next, so trailing line ends add no pages: 20 lines
    // of description are estimated as 31.
    imp.CalcularTotalPaginas(imp.ContarLineas(descripcion) + kLineasFijas, false);
    imp.ImprimirParrafo(descripcion);
    imp.ImprimirPie();
}

QString SinSaltos(const QString& texto) {
    // Either character is enough to need the work: "a", CR, LF, "b" becomes "ab".
    if (!texto.contains(u'\n') && !texto.contains(u'\r')) {
        return texto;
    }
    return reports::QuitarSaltosLinea(reports::NormalizarSaltos(texto));
}

} // namespace dovra
