/*
 * Lays out one incidence as a printed report, taking its text from the window's own controls as
 * they stand on screen. Title and subtitle are set on the printer object before the header goes
 * out; then come the short labelled lines, the two long texts, the decision makers, the class, the
 * three ratings with their dates, and the footer. Bold is a switch kept by the printer object, so
 * each part that turns it on also turns it off again.
 */
#include <evaluation/valorar_incidencia.h>

#include <foundation/general.h>
#include <foundation/optional_date_edit.h>
#include <foundation/register_list.h>
#include <reports/imprimir.h>
#include <reports/texto_informe.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>

namespace dovra {
namespace {

// An unset date gives empty text, so the printed line just ends after its caption.
QString fechaDe(const OptionalDateEdit* control) {
    const QDate dia = control->date();
    return dia.isValid() ? General::shortDateText(dia) : QString();
}

} // namespace

void ValorarIncidencia::DibujarInforme(reports::Imprimir& imp) {
    imp.strTitulo = QStringLiteral("INCIDENCIA");
    imp.strSubtitulo = QStringLiteral("Nº incidencia: ") + txtCodigo->text();
    imp.ImprimirCabecera();
    const auto rotulo = [&imp](const QString& texto, const QString& valor) {
        imp.EstablecerNegrita(true);
        imp.ImprimirTexto(texto);
        imp.EstablecerNegrita(false);
        imp.ImprimirLinea(valor);
        imp.ImprimirLinea();
    };
    rotulo(QStringLiteral("Detector:  "), txtDetector->text());
    // The caption is read from the window's label by its object name, so renaming that label means
    // changing this lookup too.
    const auto* origen = findChild<QLabel*>(QStringLiteral("LabIncidencia"));
    rotulo(origen->text() + QStringLiteral(": "), txtOrigen->text());
    rotulo(QStringLiteral("Gravedad:  "), txtGravedad->text());
    imp.ImprimirLinea();
    imp.EstablecerNegrita(true);
    imp.ImprimirLinea(QStringLiteral("Descripción incidencia:  "));
    imp.EstablecerNegrita(false);
    imp.ImprimirLinea();

    // These same two strings are counted for the page total and printed below, so count and output
    // work from identical text.
    const QString descripcion = reports::QuitarSaltosFinales(txtDescripcion->toPlainText());
    const QString solucion = reports::QuitarSaltosFinales(txtSolucion->toPlainText());
    // Set before the long texts are printed. With 10 lines of description, 4 of solution and 2
    // decision makers the count passed is 10 + 27 + 4 + 2 = 43.
    imp.CalcularTotalPaginas(
        imp.ContarLineas(descripcion) + 27 + imp.ContarLineas(solucion) + lvwDecisores->count(), false);
    imp.ImprimirParrafo(descripcion);
    imp.ImprimirLinea();
    imp.ImprimirLinea();

    const auto apartado = [&imp](const QString& titulo) {
        imp.EstablecerNegrita(true);
        imp.ImprimirLineaPaginada(titulo);
        imp.EstablecerNegrita(false);
        imp.ImprimirLinea();
    };
    apartado(QStringLiteral("Solución inmediata: "));
    imp.ImprimirParrafo(solucion);
    imp.ImprimirLinea();
    imp.ImprimirLinea();
    apartado(QStringLiteral("Decisores: "));
    for (int posicion = 0; posicion < lvwDecisores->count(); ++posicion) {
        imp.ImprimirParrafo(lvwDecisores->text(posicion, 0));
    }
    imp.ImprimirLinea();
    apartado(QStringLiteral("Clase de incidencia: "));
    imp.ImprimirLineaPaginada(cmbClase->currentText());
    imp.ImprimirLinea();

    imp.EstablecerNegrita(true);
    const std::array<std::tuple<const char*, const QComboBox*, const char*, const OptionalDateEdit*>, 3>
        valoraciones{{
            {"Valoración del responsable: ", cmbValRes,
             "                   Fecha valoración del responsable: ", dtpFValRes},
            {"Valoración del gerente: ", cmbValGer,
             "                          Fecha valoración del gerente: ", dtpFValGer},
            {"Valoración del decisor: ", cmbValDec,
             "                          Fecha valoración del decisor: ", dtpFValDec},
        }};
    // Bold stays on for all three ratings; the blank line goes between them, so three ratings get
    // two.
    for (std::size_t i = 0; i < valoraciones.size(); ++i) {
        const auto& [texto, combo, textoFecha, picker] = valoraciones[i];
        imp.ImprimirLineaPaginada(QString::fromUtf8(texto) + combo->currentText() +
                                  QString::fromUtf8(textoFecha) + fechaDe(picker));
        if (i + 1 < valoraciones.size()) {
            imp.ImprimirLinea();
        }
    }
    imp.EstablecerNegrita(false);
    imp.ImprimirPie();
}

} // namespace dovra
