/*
 * Exports the follow-up list to Excel, either as rows for a template or as a plain sheet. The list
 * decides which suggestions appear and in what order, while the complete data comes from the
 * database, because the list's rows lack names and recipients. That data is read once, on the
 * first row asked for, and then looked up by suggestion number. Both forms use this lookup but
 * treat a suggestion that is no longer stored differently.
 */
#include <suggestions/exportacion_seguimiento.h>

#include <suggestions/controles_sugerencias.h>
#include <suggestions/datos_sugerencias.h>
#include <suggestions/hoja_sugerencia.h>
#include <suggestions/seguimiento_sugerencias.h>

#include <foundation/general.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <spreadsheet/sheet_stream.h>

#include <array>

namespace dovra {
namespace {

QString siNo(bool marcado) {
    return marcado ? QStringLiteral("Sí") : QStringLiteral("No");
}

ErrorInfo fecha(spreadsheet::SheetStream& hoja, const spreadsheet::CellPosition& celda, const QDate& dia) {
    // An invalid date leaves the cell unwritten and counts as success.
    return dia.isValid() ? reports::ErrorDeHoja(hoja.setDate(celda, dia)) : ErrorInfo();
}

} // namespace

QWidget* ExportacionSeguimiento::ventana() const {
    return &lista_;
}

QString ExportacionSeguimiento::mensajeProgreso() const {
    return QStringLiteral("Exportando el listado de sugerencias a Excel ...");
}

QString ExportacionSeguimiento::mensajeErrorHojaSimple() const {
    return QStringLiteral(
        "Error de exportación. Se ha producido un error al exportar las sugerencias a Excel.");
}

// The order has to match the values of ValoresFila one by one: "[CONTESTADA]" is the seventh mark
// and siNo(s.contestada) the seventh value, and the description closes both lists.
QList<ExportacionSeguimiento::Marca> ExportacionSeguimiento::Marcas() const {
    QList<Marca> marcas;
    for (const char* marca : {"[CÓDIGO]", "[FECHA]", "[AUTOR]", "[DESTINATARIO1]", "[DESTINATARIO2]",
                              "[DESTINATARIO3]", "[CONTESTADA]", "[FECHA CONTESTACIÓN]", "[ENTREGADA]",
                              "[FECHA ENTREGA]", "[CONTESTADA POR]", "[REGISTRADOR]"}) {
        marcas.append({QString::fromUtf8(marca)});
    }
    marcas.append({QStringLiteral("[DESCRIPCIÓN]"), true});
    return marcas;
}

qint32 ExportacionSeguimiento::filas() {
    return lista_.lista().count();
}

const SugerenciaFila* ExportacionSeguimiento::guardada(qint32 fila, ErrorInfo& error) {
    // The flag is set only after a complete read, so a failed one is tried again on the next call.
    // Later changes in the database are not seen by this export.
    if (!leidas_) {
        std::vector<SugerenciaFila> todas;
        if (const db::Status status = DatosSugerencias::CargarSugerencias(session_.cnnConexion, todas);
            !status.ok()) {
            error = status;
            return nullptr;
        }
        for (SugerenciaFila& sugerencia : todas) {
            guardadas_.insert(sugerencia.numero, std::move(sugerencia));
        }
        leidas_ = true;
    }
    const auto encontrada = guardadas_.constFind(lista_.filaMostrada(fila).numero);
    // A null result with no error means that the suggestion is not stored, so callers have to look
    // at the error first. The pointer leads into the map, which is filled only in the first read
    // and stays valid afterwards.
    return encontrada == guardadas_.cend() ? nullptr : &*encontrada;
}

reports::RowValues ExportacionSeguimiento::ValoresFila(qint32 fila) {
    ErrorInfo error;
    const SugerenciaFila* guardada = this->guardada(fila, error);
    if (!error.ok()) {
        return error;
    }
    // The empty value tells a suggestion that has gone from a failed read, which returned its
    // error above.
    if (guardada == nullptr) {
        return std::optional<QVariantList>();
    }
    const SugerenciaFila& s = *guardada;
    // Numbers and dates go to the template as numbers and dates, so totals over a band work.
    const auto dia = [](const QDate& fecha) { return fecha.isValid() ? QVariant(fecha) : QVariant(); };
    return reports::RowValues(QVariantList{
        lista_.lista().text(fila, 0).toInt(), dia(s.fecha), s.nombreAutor, s.destinatario1, s.destinatario2,
        s.destinatario3, siNo(s.contestada), dia(s.fechaContestacion), siNo(s.entregada), dia(s.fechaEntrega),
        s.contestadaPor, s.nombreRegistrador, SinSaltos(s.descripcion)});
}

reports::OrigenLista::FormatoHoja ExportacionSeguimiento::formatoHoja() const {
    FormatoHoja formato;
    // The headings stand in column order and EscribirPaso writes by number, so both have to agree:
    // "F. alta" is the seventh, and its date goes to column 7.
    for (const char* cabecera :
         {"Código", "Autor", "Destinatario 1", "Destinatario 2", "Destinatario 3", "Descripción", "F. alta",
          "F. contestación", "F. entrega", "Contestada por", "Usuario registrador"}) {
        formato.cabeceras << QString::fromUtf8(cabecera);
    }
    // Column F is the sixth, the description, which holds the longest texts.
    formato.anchos = {{QStringLiteral("F:F"), 30}};
    return formato;
}

ErrorInfo ExportacionSeguimiento::EscribirPaso(spreadsheet::SheetStream& hoja, qint32 paso) {
    ErrorInfo error;
    const SugerenciaFila* guardada = this->guardada(paso, error);
    if (!error.ok()) {
        return error;
    }
    // A suggestion deleted since the search keeps what the list shows of it.
    const SugerenciaFila& s = guardada ? *guardada : lista_.filaMostrada(paso);
    // Sheet rows count from 1 and the first is left to the headings, so step 0 is written in row
    // 2.
    const int fila = paso + 2;
    const std::array<std::pair<int, QString>, 8> textos{{{1, lista_.lista().text(paso, 0)},
                                                         {2, s.nombreAutor},
                                                         {3, s.destinatario1},
                                                         {4, s.destinatario2},
                                                         {5, s.destinatario3},
                                                         {6, SinSaltos(s.descripcion)},
                                                         {10, SinSaltos(s.contestadaPor)},
                                                         {11, s.nombreRegistrador}}};
    for (const auto& [columna, texto] : textos) {
        if (ErrorInfo error = reports::ErrorDeHoja(hoja.setText({fila, columna}, texto)); !error.ok()) {
            return error;
        }
    }
    for (const auto& [columna, dia] :
         {std::pair{7, s.fecha}, {8, s.fechaContestacion}, {9, s.fechaEntrega}}) {
        if (ErrorInfo error = fecha(hoja, {fila, columna}, dia); !error.ok()) {
            return error;
        }
    }
    return {};
}

} // namespace dovra
