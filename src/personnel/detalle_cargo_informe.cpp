/*
 * Prints a job position's sheet straight from the window's controls. ImprimirInforme hands the
 * window to the report runner, and DibujarInforme does the drawing: it gathers the five texts,
 * estimates the lines for the page total, then prints the general box, the tasks and the texts.
 * The general box and the tasks' band stand at offsets from the starting y, while what follows
 * continues from the printer's current position, so the order of the calls decides the layout.
 */
#include <personnel/detalle_cargo.h>

#include <foundation/register_list.h>
#include <reports/ejecutar_informe.h>
#include <reports/imprimir.h>
#include <reports/texto_informe.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>

// The printed sheet "FICHA DE REQUERIMIENTOS POR PUESTO DE TRABAJO/CARGOS": what the sheet shows, saved or
// not.
namespace dovra {
namespace {

// Right edge of bands and box. The second column's values start at 6000 and are cut to 4300, so
// they end by 10300, inside it.
constexpr int kAnchoBanda = 10400;
// The bands, the box of the general data, its labels and values and the empty lines between parts.
constexpr int kLineasFijas = 24;

// A section's band: its outline and its title in bold, the line not ended.
void banda(reports::Imprimir& imp, int y, int alto, const QString& titulo) {
    imp.DibujarRectangulo(0, y - 50, kAnchoBanda, y + alto);
    // Bold stays on when this returns: the general box prints its labels with it, and callers must
    // switch it off before plain text.
    imp.EstablecerNegrita(true);
    imp.ImprimirTextoEn(100, y, titulo);
}

} // namespace

void DetalleCargo::ImprimirInforme() {
    reports::EjecutarInforme(this, *this);
}

void DetalleCargo::DibujarInforme(reports::Imprimir& imp) {
    imp.strTitulo = QStringLiteral("FICHA DE REQUERIMIENTOS POR PUESTO DE TRABAJO/CARGOS");
    imp.strSubtitulo = QString();
    imp.ImprimirCabecera();
    // Built once and used for both the count and the printing, so the page total is worked out
    // from the same trimmed texts that are printed.
    const std::array<std::pair<QString, QString>, 5> bloques{{
        {QStringLiteral("Certificaciones académicas:"),
         reports::QuitarSaltosFinales(txtCertificaciones->toPlainText())},
        {QStringLiteral("Requerimientos de formación adicionales:"),
         reports::QuitarSaltosFinales(txtRequerimientos->toPlainText())},
        {QStringLiteral("Experiencia requerida:"),
         reports::QuitarSaltosFinales(txtExperiencia->toPlainText())},
        {QStringLiteral("Características personales:"),
         reports::QuitarSaltosFinales(txtCaracteristicas->toPlainText())},
        {QStringLiteral("Observaciones:"), reports::QuitarSaltosFinales(txtObservaciones->toPlainText())},
    }};
    // With 3 tasks, four texts of 2 lines each and no observations, the count is 24 + 3 + 8 = 35.
    int lineas = kLineasFijas + lvwVista->count();
    for (std::size_t i = 0; i < bloques.size(); ++i) {
        // Empty observations add nothing to the count; the other texts count one line at least.
        if (i + 1 < bloques.size() || !bloques[i].second.isEmpty()) {
            lineas += std::max(1, imp.ContarLineas(bloques[i].second));
        }
    }
    imp.CalcularTotalPaginas(lineas, false);

    const int h = imp.AltoTexto(QStringLiteral("Z"));
    const int y0 = imp.ObtenerY();
    banda(imp, y0, h, QStringLiteral("DESCRIPCIÓN GENERAL DEL CARGO"));
    imp.DibujarRectangulo(0, y0 + h, kAnchoBanda, y0 + 7 * h);
    imp.ImprimirTextoEn(300, y0 + 2 * h, QStringLiteral("Nombre del cargo:"));
    imp.ImprimirTextoEn(6000, y0 + 2 * h, QStringLiteral("Departamento:"));
    imp.ImprimirTextoEn(300, y0 + 4 * h, QStringLiteral("Dependencia:"));
    imp.EstablecerNegrita(false);
    imp.ImprimirTextoEn(300, y0 + 3 * h, imp.RecortarTexto(txtCargo->text(), 5700));
    imp.ImprimirTextoEn(6000, y0 + 3 * h, imp.RecortarTexto(cmbDepartamento->currentText(), 4300));
    imp.ImprimirTextoEn(300, y0 + 5 * h, imp.RecortarTexto(cmbDependencia->currentText(), 5700));

    // The box ends at y0 + 7h, so this leaves two line heights before the next band.
    const int y1 = y0 + 9 * h;
    banda(imp, y1, h, QStringLiteral("DESCRIPCIÓN DE LAS TAREAS A REALIZAR"));
    imp.EstablecerNegrita(false);
    imp.EstablecerPosicion(0, y1 + 2 * h);
    for (int posicion = 0; posicion < lvwVista->count(); ++posicion) {
        // Tested before each row, not after, so a list that exactly fills the page starts no new
        // one by itself.
        if (imp.ObtenerY() >= imp.LimiteCuerpo()) {
            imp.ImprimirPie();
            imp.NuevaPagina();
            imp.ImprimirCabecera();
        }
        imp.ImprimirLinea(lvwVista->text(posicion, 0));
    }
    imp.ImprimirParrafo(QString());
    imp.ImprimirParrafo(QString());
    banda(imp, imp.ObtenerY(), h,
          QStringLiteral("CARACTERÍSTICAS PERSONALES QUE SE DEBEN CUMPLIR PARA CUBRIR EL CARGO"));
    imp.ImprimirParrafo(QString());
    imp.ImprimirParrafo(QString());
    for (std::size_t i = 0; i < bloques.size(); ++i) {
        imp.EstablecerFuente(QStringLiteral("Times New Roman"), 10, true, false, true, false);
        imp.ImprimirParrafo(bloques[i].first);
        imp.EstablecerFuente(QStringLiteral("Times New Roman"), 10);
        imp.ImprimirParrafo(bloques[i].second);
        if (i + 1 < bloques.size()) {
            imp.ImprimirParrafo(QString());
        }
    }
    imp.ImprimirPie();
}

} // namespace dovra
