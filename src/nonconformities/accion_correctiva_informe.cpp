/*
 * Prints the sheet of the corrective action on screen. printSheet lets the job through only when
 * there is an action, and DibujarInforme draws the page in order: heading, data of the
 * non-conformity, the two long texts, the realisations, the closing box and the foot. The
 * headings, the dates of the action and the long texts come from the window's controls, while the
 * realisations come from acciones_[actual_].
 */
#include <nonconformities/accion_correctiva.h>

#include <nonconformities/datos_accion.h>

#include <foundation/general.h>
#include <foundation/lookups.h>
#include <foundation/optional_date_edit.h>
#include <foundation/session.h>
#include <reports/imprimir.h>
#include <reports/texto_informe.h>

#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace dovra {
namespace {

const QString kFuente = QStringLiteral("Times New Roman");

QString textoFecha(const QDate& dia) {
    return dia.isValid() ? General::shortDateText(dia) : QString();
}

// The kind's name after "Tipo N.C. ": an audit non-conformity has none of the incidence kinds'.
QString nombreTipo(bool auditoria, qint16 tipo) {
    return auditoria ? QStringLiteral("No conformidad de auditoría")
                     : Consultas::NombreTipoIncidencia(tipo >= 0 && tipo <= 3 ? tipo : qint16(0));
}

// The box at the foot of the last page: the closing date and the quality responsible's signature.
void ImprimirCuadroCierre(reports::Imprimir& imp, const QDate& cierre) {
    // The height of one line of text is the unit of the whole box, so the box follows the font in
    // force.
    const int h = imp.AltoTexto(QStringLiteral("Z"));
    // The box is six lines high and ends at the limit of the body. With a limit of 15000 and a
    // line of 240, the top is at 13560 and the horizontal lines fall at 13560, 13800, 14040 and
    // 15000.
    const int arriba = imp.LimiteCuerpo() - 6 * h;
    for (const int y : {arriba, arriba + h, arriba + 2 * h, arriba + 6 * h}) {
        imp.DibujarLinea(8640, y, 10020, y);
    }
    imp.DibujarLinea(8640, arriba, 8640, arriba + 6 * h);
    imp.DibujarLinea(10020, arriba, 10020, arriba + 6 * h);
    imp.ImprimirTextoEn(8700, arriba, QStringLiteral("Fecha de cierre"));
    imp.EstablecerNegrita(true);
    imp.ImprimirTextoEn(8800, reports::LienzoInforme::kLineaSiguiente, textoFecha(cierre));
    imp.EstablecerNegrita(false);
    for (int linea = 0; linea < 3; ++linea) {
        imp.ImprimirLinea();
    }
    imp.EstablecerFuente(kFuente, 7, false, true);
    imp.ImprimirLinea();
    imp.ImprimirLinea();
    imp.ImprimirTextoEn(8750, imp.ObtenerY() - 50, QStringLiteral("Fdo. Rble. Calidad"));
    // Puts back the body font after the small caption, so that whatever is printed next does not
    // inherit it.
    imp.EstablecerFuente(kFuente, 10);
}

} // namespace

// DibujarInforme reads acciones_[actual_] without a check of its own, so an empty list must not
// get as far as printing.
void AccionCorrectiva::printSheet() {
    if (!acciones_.isEmpty()) {
        EntryWindow::printSheet();
    }
}

void AccionCorrectiva::DibujarInforme(reports::Imprimir& imp) {
    const DatosAccion& accion = acciones_[actual_];
    imp.strTitulo = QStringLiteral("ACCIÓN CORRECTIVA");
    imp.strSubtitulo = QStringLiteral("nº %1/%2").arg(txtCodigo->text(), botNumAccion->text());
    imp.ImprimirCabecera();
    // The height is kept so that both dates stand on the same line in their own columns.
    const int y = imp.ObtenerY();
    imp.ImprimirTextoEn(4800, y, QStringLiteral("Fecha N.C. ") + txtFAlta->text());
    imp.ImprimirTextoEn(8400, y, QStringLiteral("Fecha A.C. ") + General::shortDateText(dtpFecha->date()));
    imp.ImprimirTextoEn(0, reports::LienzoInforme::kLineaSiguiente,
                        QStringLiteral("Origen: ") + txtOrigen->text());
    imp.ImprimirTextoEn(0, reports::LienzoInforme::kLineaSiguiente,
                        QStringLiteral("Detector N.C.: ") + txtDetector->text());
    imp.ImprimirTextoEn(4800, reports::LienzoInforme::kLineaSiguiente,
                        QStringLiteral("Gravedad:") + txtGravedad->text());
    imp.ImprimirTextoEn(6600, reports::LienzoInforme::kLineaActual,
                        QStringLiteral("Tipo N.C. ") + nombreTipo(noConformidad_ > 0, tipo_));

    // Trimmed once here, so that the text whose lines are counted is the very text printed further
    // down.
    const QString resultado = reports::QuitarSaltosFinales(txtResultado->toPlainText());
    const QString texto = reports::QuitarSaltosFinales(txtAccion->toPlainText());
    int lineas = 10 + imp.ContarLineas(resultado) + imp.ContarLineas(texto);
    for (const DatosRealizacion& hecha : accion.realizaciones) {
        lineas += 3 + imp.ContarLineas(reports::QuitarSaltosFinales(hecha.resultado));
    }
    imp.CalcularTotalPaginas(lineas, false);

    // Prints a heading, a blank line and a body. The plain font is set again before the body, and
    // the realisations printed after the last section rely on it.
    const auto apartado = [&imp](const QString& titulo, const QString& cuerpo) {
        imp.EstablecerFuente(kFuente, 10, true, true);
        imp.ImprimirParrafo(titulo);
        imp.ImprimirParrafo({});
        imp.EstablecerFuente(kFuente, 10);
        imp.ImprimirParrafo(cuerpo);
    };
    imp.ImprimirParrafo({});
    apartado(QStringLiteral("Resultado investigación causas:"), resultado);
    imp.ImprimirParrafo({});
    apartado(QStringLiteral("Acción correctiva y evidencias:"), texto);
    for (const DatosRealizacion& hecha : accion.realizaciones) {
        imp.ImprimirParrafo({});
        imp.ImprimirParrafo(QStringLiteral("Fecha finalización prevista ") + textoFecha(hecha.fechaPrevista));
        imp.ImprimirParrafo(QStringLiteral("A realizar por ") + hecha.nombreRealizador);
        imp.ImprimirParrafo(QStringLiteral("Resultado verificación:"));
        imp.ImprimirParrafo(reports::QuitarSaltosFinales(hecha.resultado));
    }
    // The box takes its height on the page from the body limit, not from where the last
    // realisation ended.
    ImprimirCuadroCierre(imp, dtpCierre->date());
    imp.ImprimirPie();
}

} // namespace dovra
