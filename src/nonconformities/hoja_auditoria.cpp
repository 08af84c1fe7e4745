/*
 * Prints the audit entry sheet from top to bottom: titles and header, labelled fields,
 * description, footer. The printer object carries the state between calls, so the order of the
 * calls is the layout.
 */
#include <nonconformities/hoja_auditoria.h>

#include <reports/imprimir.h>
#include <reports/texto_informe.h>

namespace dovra {
namespace {

// The lines printed above the description, for the page estimate.
constexpr int kLineasFijas = 6;

// Bold is switched off again at once, so the value printed after the label comes out in normal
// weight.
void negrita(reports::Imprimir& imp, const QString& texto) {
    imp.EstablecerNegrita(true);
    imp.ImprimirTexto(texto);
    imp.EstablecerNegrita(false);
}

} // namespace

void DibujarHojaAuditoria(reports::Imprimir& imp, const HojaAuditoria& hoja) {
    imp.strTitulo = QStringLiteral("ALTA DE NO CONFORMIDAD DE AUDITORÍA");
    imp.strSubtitulo = QStringLiteral("Número: ") + hoja.numero;
    imp.ImprimirCabecera();
    negrita(imp, QStringLiteral("Fecha de alta:  "));
    imp.ImprimirTexto(hoja.fecha);
    negrita(imp, QString(24, QLatin1Char(' ')) + QStringLiteral("Origen:  "));
    imp.ImprimirTexto(hoja.origen);
    negrita(imp, QString(22, QLatin1Char(' ')) + QStringLiteral("Gravedad:  "));
    imp.ImprimirLinea(hoja.gravedad);
    imp.ImprimirLinea();
    negrita(imp, QStringLiteral("Auditor:  "));
    imp.ImprimirLinea(hoja.detector);
    imp.ImprimirLinea();
    imp.EstablecerNegrita(true);
    imp.ImprimirLinea(QStringLiteral("Descripción/Referencia: "));
    imp.EstablecerNegrita(false);
    imp.ImprimirLinea();
    // The same cleaned text is counted and printed, so trailing line breaks add neither lines to
    // the estimate nor blank space to the sheet.
    const QString descripcion = reports::QuitarSaltosFinales(reports::NormalizarSaltos(hoja.descripcion));
    // The six fixed lines are the ImprimirLinea calls above; adding or removing one means changing
    // kLineasFijas too.
    imp.CalcularTotalPaginas(kLineasFijas + imp.ContarLineas(descripcion), false);
    imp.ImprimirParrafo(descripcion);
    imp.ImprimirPie();
}

} // namespace dovra
