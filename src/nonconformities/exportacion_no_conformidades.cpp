#include <nonconformities/exportacion_no_conformidades.h>

#include <nonconformities/no_conformidades.h>

#include <foundation/lookups.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <incidences/datos_decisores.h>
#include <incidences/hoja_lista_incidencias.h>

#include <algorithm>
#include <array>

namespace dovra {
namespace {

// The markers of the first three actions, in their order in the list of markers; every further action has
// the same four with its own number.
constexpr qsizetype kAccionesFijas = 3;
constexpr std::array<const char*, 4> kMarcasAccion{"[RESULTADO%1]", "[ACCIÓN%1]", "[FECHA ACCIÓN%1]",
                                                   "[FECHA CIERRE%1]"};

// The kind's name as the kind filter lists it; a non-conformity without a kind is "Sin tipo".
QString nombreTipo(const NoConformidadListada& fila) {
    if (fila.esAuditoria()) {
        return QStringLiteral("No conformidades de auditorías");
    }
    return Consultas::NombreTipoIncidencia(fila.tipo >= 0 && fila.tipo <= 3 ? fila.tipo : qint16(0));
}

void anadirAccion(QVariantList& valores, const DatosNoConformidades::AccionExportada* accion) {
    if (accion == nullptr) {
        valores << QString() << QString() << QString() << QString();
        return;
    }
    valores << accion->resultado << accion->accion << HojaListaIncidencias::ValorFecha(accion->fecha)
            << HojaListaIncidencias::ValorFecha(accion->cierre);
}

} // namespace

QWidget* ExportacionNoConformidades::ventana() const {
    return &lista_;
}

QString ExportacionNoConformidades::mensajeProgreso() const {
    return QStringLiteral("Exportando el listado de no conformidades a Excel ...");
}

QString ExportacionNoConformidades::mensajeErrorHojaSimple() const {
    return QStringLiteral(
        "Error de exportación. Se ha producido un error al exportar las no conformidades a Excel.");
}

QList<ExportacionNoConformidades::Marca> ExportacionNoConformidades::Marcas() const {
    QList<Marca> marcas;
    for (const char* marca : {"[CÓDIGO]", "[FECHA]", "[NTIPO]", "[CTIPO]", "[GRAVEDAD]", "[VALR]", "[VALG]",
                              "[VALD]", "[FECHA VALR]", "[FECHA VALG]", "[FECHA VALD]", "[ORIGEN]",
                              "[DETECTOR]", "[DESCRIPCIÓN]", "[SOLUCIÓN]", "[CLASE]", "[REGISTRADOR]"}) {
        const QString texto = QString::fromUtf8(marca);
        marcas.append(
            {texto, texto == QLatin1String("[DESCRIPCIÓN]") || texto == QLatin1String("[SOLUCIÓN]")});
    }
    const auto accion = [&marcas](qsizetype numero) {
        for (const char* marca : kMarcasAccion) {
            marcas.append({QString::fromUtf8(marca).arg(numero), false});
        }
    };
    for (qsizetype numero = 1; numero <= kAccionesFijas; ++numero) {
        accion(numero);
    }
    marcas.append({QStringLiteral("[DECISORES]"), true});
    for (qsizetype numero = kAccionesFijas + 1; numero <= accionesMarcadas_; ++numero) {
        accion(numero);
    }
    return marcas;
}

qint32 ExportacionNoConformidades::filas() {
    return lista_.lista().count();
}

ErrorInfo ExportacionNoConformidades::leer() {
    if (leidas_) {
        return {};
    }
    std::vector<NoConformidadListada> todas;
    db::Connection& conexion = session_.cnnConexion;
    if (const db::Status status = DatosNoConformidades::CargarNoConformidades(conexion, {}, todas);
        !status.ok()) {
        return status;
    }
    if (const db::Status status = DatosNoConformidades::CargarAcciones(conexion, acciones_); !status.ok()) {
        return status;
    }
    if (const db::Status status = DatosDecisores::NombresDecisores(conexion, decisores_); !status.ok()) {
        return status;
    }
    guardadas_.reserve(qsizetype(todas.size()));
    for (NoConformidadListada& fila : todas) {
        guardadas_.insert(fila.numero, std::move(fila));
    }
    leidas_ = true;
    return {};
}

// The template decides how many actions it shows: the markers of the fourth action and of each one after
// it are filled while the template holds any of them.
ErrorInfo ExportacionNoConformidades::RellenarPlantilla(reports::HojaExcel& hoja, bool insertar,
                                                        reports::ProgresoExportacion& progreso) {
    accionesMarcadas_ = kAccionesFijas;
    const auto marcada = [&hoja](qsizetype numero) {
        return std::any_of(kMarcasAccion.cbegin(), kMarcasAccion.cend(), [&hoja, numero](const char* marca) {
            return reports::BuscarMarca(hoja, QString::fromUtf8(marca).arg(numero));
        });
    };
    while (marcada(accionesMarcadas_ + 1)) {
        ++accionesMarcadas_;
    }
    return OrigenLista::RellenarPlantilla(hoja, insertar, progreso);
}

ErrorInfo ExportacionNoConformidades::ValoresFila(qint32 fila, bool& encontrada, QVariantList& valores) {
    encontrada = false;
    if (ErrorInfo error = leer(); !error.ok()) {
        return error;
    }
    const auto guardada = guardadas_.constFind(lista_.filaMostrada(fila).numero);
    if (guardada == guardadas_.cend()) {
        return {};
    }
    encontrada = true;
    const NoConformidadListada& n = *guardada;
    // Numbers and dates go to the template as numbers and dates, so totals over a band work; every text
    // the users typed stays text.
    valores = {n.numero,
               HojaListaIncidencias::ValorFecha(n.fecha),
               int(n.tipo),
               n.esAuditoria() ? QString() : nombreTipo(n),
               int(n.gravedad),
               HojaListaIncidencias::ValorValoracion(n.valoracionResponsable),
               HojaListaIncidencias::ValorValoracion(n.valoracionGerente),
               HojaListaIncidencias::ValorValoracion(n.valoracionDecisor),
               HojaListaIncidencias::ValorFecha(n.fechaResponsable),
               HojaListaIncidencias::ValorFecha(n.fechaGerente),
               HojaListaIncidencias::ValorFecha(n.fechaDecisor),
               n.origen,
               n.detector,
               HojaListaIncidencias::EnCelda(n.descripcion),
               HojaListaIncidencias::EnCelda(n.solucion),
               n.claseDescripcion,
               n.registrador};
    const QList<DatosNoConformidades::AccionExportada> acciones =
        acciones_.value({n.incidencia, n.auditoria});
    const auto accion = [&acciones](qsizetype indice) {
        return indice < acciones.size() ? &acciones.at(indice) : nullptr;
    };
    for (qsizetype indice = 0; indice < kAccionesFijas; ++indice) {
        anadirAccion(valores, accion(indice));
    }
    valores << (n.esAuditoria() ? QString() : decisores_.value(n.incidencia));
    for (qsizetype indice = kAccionesFijas; indice < accionesMarcadas_; ++indice) {
        anadirAccion(valores, accion(indice));
    }
    return {};
}

ErrorInfo ExportacionNoConformidades::EscribirCabecera(spreadsheet::Worksheet& hoja) {
    return HojaListaIncidencias::EscribirCabecera(
        hoja, {"Código", "Fecha", "Origen", "Detector", "Gravedad", "V.R.", "Fecha V.R.", "V.G.",
               "Fecha V.G.", "Tipo incidencia", "Descripción", "Solución inmediata", "Clase de incidencia",
               "Usuario registrador"});
}

ErrorInfo ExportacionNoConformidades::EscribirPaso(spreadsheet::Worksheet& hoja, qint32 paso) {
    const NoConformidadListada& n = lista_.filaMostrada(paso);
    return HojaListaIncidencias::EscribirFila(
        hoja, paso + 2,
        {lista_.lista().text(paso, 0), n.fecha, n.origen, n.detector, n.gravedad, n.valoracionResponsable,
         n.fechaResponsable, n.valoracionGerente, n.fechaGerente, nombreTipo(n), n.descripcion, n.solucion,
         n.claseCodigo + QLatin1Char(' ') + n.claseDescripcion, n.registrador});
}

ErrorInfo ExportacionNoConformidades::FormatearHoja(spreadsheet::Worksheet& hoja) {
    return HojaListaIncidencias::Formatear(hoja);
}

} // namespace dovra
