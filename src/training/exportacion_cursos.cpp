/*
 * Supplies the courses of the list window to two forms of export. The one with marks pairs each
 * entry of Marcas with a value from ValoresFila, read from the database; the simple sheet takes
 * its headings from formatoHoja and its cells from the list through EscribirPaso. Both address a
 * course by its row index in lista_.
 */
#include <training/exportacion_cursos.h>

#include <training/cursos.h>

#include <foundation/register_list.h>
#include <foundation/session.h>
#include <spreadsheet/sheet_stream.h>

#include <array>

namespace dovra {

QWidget* ExportacionCursos::ventana() const {
    return &lista_;
}

QString ExportacionCursos::mensajeProgreso() const {
    return QStringLiteral("Exportando el plan de formación a Excel ...");
}

QString ExportacionCursos::mensajeProgresoHojaSimple() const {
    return QStringLiteral("Exportando el plan de formación ...");
}

QString ExportacionCursos::mensajeErrorHojaSimple() const {
    return QStringLiteral(
        "Error de exportación. Se ha producido un error al exportar el plan de formacion a Excel.");
}

// The order is a contract with ValoresFila, which returns its eleven values in the same sequence;
// a mark added here needs its value at the same place there.
QList<ExportacionCursos::Marca> ExportacionCursos::Marcas() const {
    QList<Marca> marcas;
    for (const char* marca :
         {"[DESCRIPCIÓN]", "[OBSERVACIONES]", "[ESTADO]", "[FECHA PREVISTA]", "[FECHA INICIO]", "[FECHA FIN]",
          "[HORAS]", "[DÍAS]", "[FORMACIÓN]", "[PROFESORES]", "[ALUMNOS]"}) {
        marcas.append({QString::fromUtf8(marca)});
    }
    return marcas;
}

qint32 ExportacionCursos::filas() {
    return lista_.lista().count();
}

// A course deleted since the search is left out.
reports::RowValues ExportacionCursos::ValoresFila(qint32 fila) {
    // The first row asked for loads all the courses, and later rows reuse them. leidos_ is set
    // only after success, so a failed read is not taken for loaded data.
    if (!leidos_) {
        if (const db::Status status = DatosCursos::CargarExportacion(session_.cnnConexion, guardados_);
            !status.ok()) {
            return ErrorInfo(status);
        }
        leidos_ = true;
    }
    const auto guardado = guardados_.constFind(lista_.lista().code(fila).toInt());
    if (guardado == guardados_.cend()) {
        // An empty optional means a row without values, as opposed to the ErrorInfo returned above
        // for a failed read.
        return std::optional<QVariantList>();
    }
    const Curso& c = guardado->curso;
    // An invalid date becomes an empty QVariant, so the cell has no value.
    const auto dia = [](const QDate& fecha) { return fecha.isValid() ? QVariant(fecha) : QVariant(); };
    // Internal is tested first and wins if both flags are set; with neither the text is empty.
    const QString formacion = c.interna   ? QStringLiteral("Interna")
                              : c.externa ? QStringLiteral("Externa")
                                          : QString();
    return reports::RowValues(QVariantList{c.descripcion, c.observaciones, EstadosCurso::Nombre(c.estado),
                                           dia(c.prevista), dia(c.inicio), dia(c.fin),
                                           NumeroCurso::Texto(c.horas), NumeroCurso::Texto(c.dias), formacion,
                                           guardado->profesores, guardado->alumnos});
}

// Seven headings, one for each column that EscribirPaso copies.
reports::OrigenLista::FormatoHoja ExportacionCursos::formatoHoja() const {
    FormatoHoja formato;
    for (const char* cabecera : {"Descripción", "F. prevista", "F. inicio", "F. fin", "Número de horas",
                                 "Días para evaluar", "Tipo formación"}) {
        formato.cabeceras << QString::fromUtf8(cabecera);
    }
    return formato;
}

// The row as the list shows it, every cell as text.
ErrorInfo ExportacionCursos::EscribirPaso(spreadsheet::SheetStream& hoja, qint32 paso) {
    for (int columna = 0; columna < 7; ++columna) {
        // Step and column count from 0 and the sheet from 1, with the first row left to the
        // headings: step 0 goes to row 2, and step 3, column 0 goes to row 5, column 1. The first
        // failed cell ends the step.
        if (ErrorInfo error = reports::ErrorDeHoja(
                hoja.setText({paso + 2, columna + 1}, lista_.lista().text(paso, columna)));
            !error.ok()) {
            return error;
        }
    }
    return {};
}

} // namespace dovra
