/*
 * Draws the printed sheet of the course from the window's controls and from docentes_ and
 * alumnos_, without reading the database. DibujarInforme works down the page with its own y: the
 * boxed course fields first, then the teachers, then the attendees. paginaLlena turns the page
 * when y reaches the end of the body, so its answer must replace the y passed in. banda leaves
 * bold on, and the code after it has to switch it off.
 */
#include <training/detalle_curso.h>

#include <foundation/error_info.h>
#include <foundation/ficheros.h>
#include <foundation/optional_date_edit.h>
#include <foundation/pointer.h>
#include <reports/ejecutar_informe.h>
#include <reports/imprimir.h>
#include <reports/motor.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <array>

// The course sheet: what the window shows, saved or not: the course's fields, its teachers, and its
// attendees with their evaluation, each in a boxed section.
namespace dovra {
namespace {

constexpr int kFin = 10400;
constexpr int kAnchoValor = 7400;

// A date that is not set prints as nothing.
QString fecha(const QDate& dia) {
    return dia.isValid() ? dia.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Closes the full page with its foot, opens the next with its head and answers the y below that
// head. Any y short of the limit comes back unchanged.
int paginaLlena(reports::Imprimir& imp, int y) {
    if (y < imp.LimiteCuerpo()) {
        return y;
    }
    imp.ImprimirPie();
    imp.NuevaPagina();
    imp.ImprimirCabecera();
    return imp.ObtenerY();
}

// A boxed band with its title, bold on.
void banda(reports::Imprimir& imp, int y, const QString& titulo) {
    const int linea = imp.AltoTexto(QStringLiteral("Z"));
    // The box starts 50 above the text, so callers leave some room over y.
    imp.DibujarRectangulo(0, y - 50, kFin, y + linea);
    imp.EstablecerNegrita(true);
    imp.ImprimirTextoEn(100, y, titulo);
}

struct Cabecera {
    const char* texto;
    int x;
};

// The heads and rules of a list section; answers the y of its first row.
template <std::size_t N>
int cabeceras(reports::Imprimir& imp, int y, const std::array<Cabecera, N>& columnas,
              std::initializer_list<int> rayas) {
    const int linea = imp.AltoTexto(QStringLiteral("Z"));
    // The heads go one line below the band's title. With a line height of 240 and y at 3000, h is
    // 3240, the heads print at 3260, the rule lies at 3520 and the answer is 3480. Rows print at y
    // + 50, here 3530, just under the rule.
    const int h = paginaLlena(imp, y + linea);
    imp.EstablecerNegrita(true);
    for (const Cabecera& columna : columnas) {
        imp.ImprimirTextoEn(columna.x, h + 20, QString::fromUtf8(columna.texto));
    }
    imp.DibujarLinea(0, h + linea + 40, kFin, h + linea + 40);
    for (const int x : rayas) {
        imp.DibujarLinea(x, h, x, h + linea + 50);
    }
    imp.EstablecerNegrita(false);
    return h + linea;
}

} // namespace

// The window hands itself over as the report, so unsaved edits are printed as they stand.
void DetalleCurso::ImprimirInforme() {
    reports::EjecutarInforme(this, *this);
}

void DetalleCurso::DibujarInforme(reports::Imprimir& imp) {
    // The titles are set before ImprimirCabecera prints the page head.
    imp.strTitulo = QStringLiteral("FICHA DE FORMACIÓN");
    imp.strSubtitulo.clear();
    imp.ImprimirCabecera();
    const int linea = imp.AltoTexto(QStringLiteral("Z"));
    imp.CalcularTotalPaginas(int(docentes_.size() + alumnos_.size()) + 20, false);

    // The course's fields.
    const int y0 = imp.ObtenerY();
    banda(imp, y0, QStringLiteral("DATOS DEL CURSO"));
    imp.DibujarRectangulo(0, y0 + linea, kFin, y0 + 8 * linea);
    // If both boxes are ticked, internal wins here, while the provider's text still prints.
    const QString formacion = chkInterna->isChecked()   ? QStringLiteral("Interna")
                              : chkExterna->isChecked() ? QStringLiteral("Externa")
                                                        : QString();
    // Each entry holds the label, its x, its line counted from y0, and the value. simplified turns
    // line breaks into spaces, so a long text stays on its one line.
    const std::array<std::tuple<const char*, int, int, QString>, 10> campos{{
        {"Descripción:", 300, 2, txtDescripcion->text()},
        {"Estado:", 300, 3, cmbEstado->currentText()},
        {"Tipo formación:", 5400, 3, formacion},
        {"Fecha prevista:", 300, 4, fecha(dtpPrevista->date())},
        {"Fecha de inicio:", 3600, 4, fecha(dtpInicio->date())},
        {"Fecha de fin:", 6900, 4, fecha(dtpFin->date())},
        {"Número de horas:", 300, 5, txtHoras->text()},
        {"Días para evaluar:", 5400, 5, txtDias->text()},
        {"Imparte:", 300, 6, chkExterna->isChecked() ? txtImparten->toPlainText().simplified() : QString()},
        {"Observaciones:", 300, 7, txtObservaciones->toPlainText().simplified()},
    }};
    for (const auto& [etiqueta, x, fila, valor] : campos) {
        const int y = y0 + fila * linea;
        imp.EstablecerNegrita(true);
        imp.ImprimirTextoEn(x, y, QString::fromUtf8(etiqueta));
        imp.EstablecerNegrita(false);
        const int xValor = x + 1500;
        // Description, provider and remarks have a line to themselves: their values start at 1800
        // and may take 8600, up to kFin at 10400. The others get 1500, so a start date from 5100
        // ends at 6600, before the next label at 6900.
        const int ancho = x == 300 && (fila == 2 || fila >= 6) ? kAnchoValor + 1200 : 1500;
        imp.ImprimirTextoEn(xValor, y, imp.RecortarTexto(valor, ancho));
    }

    // Teachers.
    int y = paginaLlena(imp, y0 + 10 * linea);
    banda(imp, y, QStringLiteral("EMPLEADOS QUE IMPARTEN LA FORMACIÓN"));
    y = cabeceras(imp, y, std::array<Cabecera, 1>{{{"Empleado", 100}}}, {0, kFin});
    for (const Docente& docente : docentes_) {
        y = paginaLlena(imp, y);
        imp.ImprimirTextoEn(100, y + 50, docente.nombre);
        y += linea;
    }

    // Attendees with their evaluation and marks.
    y = paginaLlena(imp, y + 2 * linea);
    banda(imp, y, QStringLiteral("EMPLEADOS QUE RECIBEN LA FORMACIÓN"));
    // Each inner rule stands 100 to the left of its column's text, as with 3200 for "Eval." at
    // 3300.
    y = cabeceras(imp, y,
                  std::array<Cabecera, 6>{{{"Empleado", 100},
                                           {"Eval.", 3300},
                                           {"F. eval.", 3900},
                                           {"Evaluador", 5100},
                                           {"Evidencia", 8000},
                                           {"Asistencia", 9000}}},
                  {0, 3200, 3800, 5000, 7900, 8900, kFin});
    for (const Alumno& alumno : alumnos_) {
        y = paginaLlena(imp, y);
        // Cut to 3000 so that a long name ends at 3100, before the rule at 3200. The evaluator's
        // 2700 from 5100 likewise ends at 7800, before 7900.
        imp.ImprimirTextoEn(100, y + 50, imp.RecortarTexto(alumno.nombre, 3000));
        imp.ImprimirTextoEn(3300, y + 50, alumno.nota);
        imp.ImprimirTextoEn(3900, y + 50, fecha(alumno.fecha));
        imp.ImprimirTextoEn(5100, y + 50, imp.RecortarTexto(alumno.nombreEvaluador, 2700));
        imp.ImprimirTextoEn(8000, y + 50, alumno.evidencia ? QStringLiteral("Sí") : QString());
        imp.ImprimirTextoEn(9000, y + 50, alumno.ausente ? QStringLiteral("No asiste") : QString());
        y += linea;
        // A comment takes a second line under its attendee, with its own page check, so it may
        // land at the top of the next page.
        if (!alumno.comentario.isEmpty()) {
            y = paginaLlena(imp, y);
            imp.ImprimirTextoEn(300, y + 50, imp.RecortarTexto(alumno.comentario.simplified(), 9900));
            y += linea;
        }
    }
    // The rows were placed with the local y, so the position is handed back to imp before the last
    // foot is printed.
    imp.EstablecerY(y);
    imp.ImprimirPie();
}

} // namespace dovra
