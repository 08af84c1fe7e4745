#include <evaluation/exportacion_valoracion.h>

#include <evaluation/datos_valoracion.h>
#include <evaluation/valorar_incidencias.h>

#include <foundation/lookups.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <incidences/datos_decisores.h>
#include <incidences/hoja_lista_incidencias.h>

namespace dovra {
namespace {

QString clase(const IncidenciaValorada& fila) {
    return fila.claseCodigo + QLatin1Char(' ') + fila.claseDescripcion;
}

} // namespace

QWidget* ExportacionValoracion::ventana() const {
    return &lista_;
}

QString ExportacionValoracion::mensajeProgreso() const {
    return QStringLiteral("Exportando el listado de incidencias a Excel ...");
}

QString ExportacionValoracion::mensajeErrorHojaSimple() const {
    return QStringLiteral(
        "Error de exportación. Se ha producido un error al exportar las incidencias a Excel.");
}

QList<ExportacionValoracion::Marca> ExportacionValoracion::Marcas() const {
    QList<Marca> marcas;
    for (const char* marca : {"[CÓDIGO]",       "[FECHA]",  "[NTIPO]",       "[CTIPO]",       "[GRAVEDAD]",
                              "[VALR]",         "[VALG]",   "[VALD]",        "[FECHA VALR]",  "[FECHA VALG]",
                              "[FECHA VALD]",   "[ORIGEN]", "[DETECTOR]",    "[DESCRIPCIÓN]", "[SOLUCIÓN]",
                              "[CÓDIGO CLASE]", "[CLASE]",  "[REGISTRADOR]", "[DECISORES]",   "[COSTE]"}) {
        const QString texto = QString::fromUtf8(marca);
        marcas.append({texto, texto == QLatin1String("[DESCRIPCIÓN]") ||
                                  texto == QLatin1String("[SOLUCIÓN]") ||
                                  texto == QLatin1String("[DECISORES]")});
    }
    return marcas;
}

qint32 ExportacionValoracion::filas() {
    return lista_.lista().count();
}

ErrorInfo ExportacionValoracion::leer() {
    if (leidas_) {
        return {};
    }
    std::vector<IncidenciaValorada> todas;
    if (const db::Status status = DatosValoracion::CargarIncidencias(session_.cnnConexion, 0, {}, todas);
        !status.ok()) {
        return status;
    }
    if (const db::Status status = DatosDecisores::NombresDecisores(session_.cnnConexion, decisores_);
        !status.ok()) {
        return status;
    }
    guardadas_.reserve(qsizetype(todas.size()));
    for (IncidenciaValorada& incidencia : todas) {
        guardadas_.insert(incidencia.numero, std::move(incidencia));
    }
    leidas_ = true;
    return {};
}

ErrorInfo ExportacionValoracion::ValoresFila(qint32 fila, bool& encontrada, QVariantList& valores) {
    encontrada = false;
    if (ErrorInfo error = leer(); !error.ok()) {
        return error;
    }
    const auto guardada = guardadas_.constFind(lista_.filaMostrada(fila).numero);
    if (guardada == guardadas_.cend()) {
        return {};
    }
    encontrada = true;
    const IncidenciaValorada& i = *guardada;
    // Numbers and dates go to the template as numbers and dates, so totals over a band work; every text
    // the users typed stays text.
    valores = {i.numero,
               HojaListaIncidencias::ValorFecha(i.fecha),
               int(i.tipo),
               Consultas::NombreTipoIncidencia(i.tipo >= 0 && i.tipo <= 3 ? i.tipo : qint16(0)),
               int(i.gravedad),
               HojaListaIncidencias::ValorValoracion(i.valoracionResponsable),
               HojaListaIncidencias::ValorValoracion(i.valoracionGerente),
               HojaListaIncidencias::ValorValoracion(i.valoracionDecisor),
               HojaListaIncidencias::ValorFecha(i.fechaResponsable),
               HojaListaIncidencias::ValorFecha(i.fechaGerente),
               HojaListaIncidencias::ValorFecha(i.fechaDecisor),
               i.origenNombre,
               i.detectorNombre,
               HojaListaIncidencias::EnCelda(i.descripcion),
               HojaListaIncidencias::EnCelda(i.solucion),
               i.claseCodigo,
               i.claseDescripcion,
               i.registradorNombre,
               decisores_.value(i.numero),
               i.coste};
    return {};
}

ErrorInfo ExportacionValoracion::EscribirCabecera(spreadsheet::Worksheet& hoja) {
    return HojaListaIncidencias::EscribirCabecera(
        hoja, {"Código", "Fecha", "Origen de la incidencia", "Detector de la incidencia", "Gravedad", "V.R.",
               "Fecha V.R.", "V.G.", "Fecha V.G.", "Tipo incidencia", "Descripción de la incidencia",
               "Solución inmediata", "Clase de incidencia", "Usuario registrador"});
}

ErrorInfo ExportacionValoracion::EscribirPaso(spreadsheet::Worksheet& hoja, qint32 paso) {
    const IncidenciaValorada& i = lista_.filaMostrada(paso);
    return HojaListaIncidencias::EscribirFila(
        hoja, paso + 2,
        {lista_.lista().text(paso, 0), i.fecha, i.origenNombre, i.detectorNombre, i.gravedad,
         i.valoracionResponsable, i.fechaResponsable, i.valoracionGerente, i.fechaGerente,
         Consultas::NombreTipoIncidencia(i.tipo >= 0 && i.tipo <= 3 ? i.tipo : qint16(0)), i.descripcion,
         i.solucion, clase(i), i.registradorNombre});
}

ErrorInfo ExportacionValoracion::FormatearHoja(spreadsheet::Worksheet& hoja) {
    return HojaListaIncidencias::Formatear(hoja);
}

} // namespace dovra
