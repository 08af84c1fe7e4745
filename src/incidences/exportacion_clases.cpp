/*
 * Supplies the class list to the sheet exports in two ways. ValoresFila answers with values by
 * mark, taking the description and kind from the classes loaded at construction, while
 * EscribirPaso copies the texts the list shows. Both go by the list's rows, so its order and
 * content decide what is exported. The list is held by reference and must outlive the export.
 */
#include <incidences/exportacion_clases.h>

#include <foundation/lookups.h>
#include <foundation/register_list.h>
#include <incidences/datos_clases.h>
#include <incidences/hoja_clases.h>
#include <incidences/lista_clases.h>
#include <incidences/mensajes_clases.h>
#include <spreadsheet/sheet_stream.h>

namespace dovra {

// The outcome of the load comes back through ok, so the caller has to look at it before using the
// object.
ExportacionClases::ExportacionClases(QWidget& ventana, RegisterList& lista, db::Connection& conexion,
                                     db::Status& ok)
    : ventana_(ventana), lista_(lista) {
    ok = DatosClases::CargarClases(conexion, clases_);
    porCodigo_.reserve(qsizetype(clases_.size()));
    // Codes are indexed case-folded, so "ab1" in the list finds "AB1" in the table. The index
    // holds positions in clases_, which must not be reordered afterwards.
    for (std::size_t i = 0; i < clases_.size(); ++i) {
        porCodigo_.insert(clases_[i].CIN1COD.toCaseFolded(), int(i));
    }
}

QString ExportacionClases::mensajeProgreso() const {
    return MensajesClases::ProgresoExportar();
}

QString ExportacionClases::mensajeErrorHojaSimple() const {
    return MensajesClases::ErrorExportarHoja();
}

// The order matches the values ValoresFila returns: code, description, kind. Change both together.
QList<reports::OrigenLista::Marca> ExportacionClases::Marcas() const {
    return {{QStringLiteral("[CÓDIGO]")}, {QStringLiteral("[DESCRIPCIÓN]")}, {QStringLiteral("[TIPO]")}};
}

qint32 ExportacionClases::filas() {
    return lista_.count();
}

reports::RowValues ExportacionClases::ValoresFila(qint32 fila) {
    const QString codigo = lista_.code(fila);
    const auto it = porCodigo_.constFind(codigo.toCaseFolded());
    // A code in the list without a loaded class gives an empty optional, not an error.
    if (it == porCodigo_.constEnd()) {
        return std::optional<QVariantList>();
    }
    const ClaseFila& c = clases_[std::size_t(*it)];
    return reports::RowValues(QVariantList{codigo, c.CINCDES, Consultas::NombreTipoIncidencia(c.CINNTIP)});
}

reports::OrigenLista::FormatoHoja ExportacionClases::formatoHoja() const {
    return {HojaClases::Cabeceras(), {{QStringLiteral("B:B"), 30}, {QStringLiteral("C:C"), 30}}};
}

// The row as the list shows it, every cell written as text (a code "=1+1" stays that text). The code keeps
// its blanks: a code of blanks trimmed to nothing would end the reading of the sheet when imported back.
ErrorInfo ExportacionClases::EscribirPaso(spreadsheet::SheetStream& hoja, qint32 paso) {
    // Columns are numbered from 1, in the same order as the marks.
    const std::pair<int, QString> celdas[] = {{1, lista_.text(paso, ListaClases::kCodigo)},
                                              {2, lista_.text(paso, ListaClases::kDescripcion)},
                                              {3, lista_.text(paso, ListaClases::kTipo)}};
    for (const auto& [columna, texto] : celdas) {
        // An empty text leaves its cell unwritten.
        if (texto.isEmpty()) {
            continue;
        }
        // Steps count from 0 and row 1 is left to the headings, so step 0 writes row 2 and step 4
        // writes row 6. The first failed cell ends the step.
        if (const spreadsheet::Status status = hoja.setText({paso + 2, columna}, texto); !status.ok()) {
            return reports::ErrorDeHoja(status);
        }
    }
    return {};
}

} // namespace dovra
