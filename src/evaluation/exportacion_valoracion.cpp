#include <evaluation/exportacion_valoracion.h>

#include <evaluation/datos_valoracion.h>
#include <evaluation/valorar_incidencias.h>

#include <foundation/lookups.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <reports/texto_informe.h>
#include <spreadsheet/worksheet.h>

#include <array>

namespace dovra {
namespace {

QVariant dia(const QDate& fecha) {
    return fecha.isValid() ? QVariant(fecha) : QVariant(QString());
}

QVariant valor(qint16 numero) {
    return numero > 0 ? QVariant(int(numero)) : QVariant(QString());
}

// A free text in one cell: its line breaks removed.
QString enCelda(const QString& texto) {
    return reports::QuitarSaltosLinea(reports::NormalizarSaltos(texto));
}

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
    if (const db::Status status = DatosValoracion::CargarDecisores(session_.cnnConexion, decisores_);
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
               dia(i.fecha),
               int(i.tipo),
               Consultas::NombreTipoIncidencia(i.tipo >= 0 && i.tipo <= 3 ? i.tipo : qint16(0)),
               int(i.gravedad),
               valor(i.valoracionResponsable),
               valor(i.valoracionGerente),
               valor(i.valoracionDecisor),
               dia(i.fechaResponsable),
               dia(i.fechaGerente),
               dia(i.fechaDecisor),
               i.origenNombre,
               i.detectorNombre,
               enCelda(i.descripcion),
               enCelda(i.solucion),
               i.claseCodigo,
               i.claseDescripcion,
               i.registradorNombre,
               decisores_.value(i.numero),
               i.coste};
    return {};
}

ErrorInfo ExportacionValoracion::EscribirCabecera(spreadsheet::Worksheet& hoja) {
    const std::array<const char*, 14> cabeceras{"Código",
                                                "Fecha",
                                                "Origen de la incidencia",
                                                "Detector de la incidencia",
                                                "Gravedad",
                                                "V.R.",
                                                "Fecha V.R.",
                                                "V.G.",
                                                "Fecha V.G.",
                                                "Tipo incidencia",
                                                "Descripción de la incidencia",
                                                "Solución inmediata",
                                                "Clase de incidencia",
                                                "Usuario registrador"};
    for (std::size_t columna = 0; columna < cabeceras.size(); ++columna) {
        if (ErrorInfo error = reports::ErrorDeHoja(
                hoja.setText({1, int(columna) + 1}, QString::fromUtf8(cabeceras[columna])));
            !error.ok()) {
            return error;
        }
    }
    return {};
}

ErrorInfo ExportacionValoracion::EscribirPaso(spreadsheet::Worksheet& hoja, qint32 paso) {
    const IncidenciaValorada& i = lista_.filaMostrada(paso);
    const int fila = paso + 2;
    const std::array<std::pair<int, QString>, 7> textos{{
        {1, lista_.lista().text(paso, 0)},
        {3, i.origenNombre},
        {4, i.detectorNombre},
        {10, Consultas::NombreTipoIncidencia(i.tipo >= 0 && i.tipo <= 3 ? i.tipo : qint16(0))},
        {11, enCelda(i.descripcion)},
        {12, enCelda(i.solucion)},
        {13, clase(i)},
    }};
    for (const auto& [columna, texto] : textos) {
        if (ErrorInfo error = reports::ErrorDeHoja(hoja.setText({fila, columna}, texto)); !error.ok()) {
            return error;
        }
    }
    if (ErrorInfo error = reports::ErrorDeHoja(hoja.setText({fila, 14}, i.registradorNombre)); !error.ok()) {
        return error;
    }
    for (const auto& [columna, numero] :
         {std::pair{5, i.gravedad}, {6, i.valoracionResponsable}, {8, i.valoracionGerente}}) {
        if (numero != 0) {
            if (ErrorInfo error = reports::ErrorDeHoja(hoja.setNumber({fila, columna}, numero));
                !error.ok()) {
                return error;
            }
        }
    }
    for (const auto& [columna, fecha] :
         {std::pair{2, i.fecha}, {7, i.fechaResponsable}, {9, i.fechaGerente}}) {
        if (fecha.isValid()) {
            if (ErrorInfo error = reports::ErrorDeHoja(hoja.setDate({fila, columna}, fecha)); !error.ok()) {
                return error;
            }
        }
    }
    return {};
}

ErrorInfo ExportacionValoracion::FormatearHoja(spreadsheet::Worksheet& hoja) {
    for (const spreadsheet::Status& paso :
         {hoja.autoFitColumns(QStringLiteral("A:N")), hoja.autoFitRows(QStringLiteral("A:N")),
          hoja.setColumnWidth(QStringLiteral("K:M"), 30),
          hoja.setFillColorIndex(QStringLiteral("A1:N1"), 37)}) {
        if (!paso.ok()) {
            return reports::ErrorDeHoja(paso);
        }
    }
    return {};
}

} // namespace dovra
