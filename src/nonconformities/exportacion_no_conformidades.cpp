/*
 * Exports the list of non-conformities to Excel, by filling the markers of a template or by
 * writing a plain sheet. Marcas and valoresGuardada build two parallel lists, so a change of order
 * or number in one must be made in the other. leerGuardadas loads the actions that valoresGuardada
 * later looks up, and RellenarPlantilla first counts how many actions the template shows, which
 * sets the length of both lists.
 */
#include <nonconformities/exportacion_no_conformidades.h>

#include <nonconformities/no_conformidades.h>

#include <foundation/register_list.h>

#include <algorithm>
#include <array>

namespace dovra {
namespace {

// The markers of the first three actions, in their order in the list of markers; every further action has
// the same four with its own number.
constexpr qsizetype kAccionesFijas = 3;
// The number of the action replaces %1, so the second action has [RESULTADO2]. The order here must
// be the one in which anadirAccion adds the values.
constexpr std::array<const char*, 4> kMarcasAccion{"[RESULTADO%1]", "[ACCIÓN%1]", "[FECHA ACCIÓN%1]",
                                                   "[FECHA CIERRE%1]"};

// The kind's name as the kind filter lists it; a non-conformity without a kind is "Sin tipo".
QString nombreTipo(const NoConformidadListada& fila) {
    // Audits are told apart first, so their tipo is never looked up.
    if (fila.esAuditoria()) {
        return QStringLiteral("No conformidades de auditorías");
    }
    return NombreTipoExportado(fila.tipo);
}

// A missing action still adds four blanks; without them every later value would move to the wrong
// marker.
void anadirAccion(QVariantList& valores, const DatosNoConformidades::AccionExportada* accion) {
    if (accion == nullptr) {
        valores << QString() << QString() << QString() << QString();
        return;
    }
    valores << accion->resultado << accion->accion << HojaListaIncidencias::ValorFecha(accion->fecha)
            << HojaListaIncidencias::ValorFecha(accion->cierre);
}

} // namespace

QString ExportacionNoConformidades::mensajeProgreso() const {
    return QStringLiteral("Exportando el listado de no conformidades a Excel ...");
}

QString ExportacionNoConformidades::mensajeErrorHojaSimple() const {
    return QStringLiteral(
        "Error de exportación. Se ha producido un error al exportar las no conformidades a Excel.");
}

QList<ExportacionNoConformidades::Marca> ExportacionNoConformidades::Marcas() const {
    QList<Marca> marcas = MarcasIncidencia();
    for (const char* marca : {"[CLASE]", "[REGISTRADOR]"}) {
        marcas.append({QString::fromUtf8(marca), false});
    }
    const auto accion = [&marcas](qsizetype numero) {
        for (const char* marca : kMarcasAccion) {
            marcas.append({QString::fromUtf8(marca).arg(numero), false});
        }
    };
    for (qsizetype numero = 1; numero <= kAccionesFijas; ++numero) {
        accion(numero);
    }
    // The decision makers stand between the third and the fourth action. With five marked actions,
    // the markers of the fourth and fifth come after this one.
    marcas.append({QStringLiteral("[DECISORES]"), true});
    for (qsizetype numero = kAccionesFijas + 1; numero <= accionesMarcadas_; ++numero) {
        accion(numero);
    }
    return marcas;
}

db::Status ExportacionNoConformidades::leerGuardadas(db::Connection& conexion,
                                                     std::vector<NoConformidadListada>& todas) {
    // If this read fails the actions are not read at all, and its status is returned.
    if (const db::Status status = DatosNoConformidades::CargarNoConformidades(conexion, {}, todas);
        !status.ok()) {
        return status;
    }
    return DatosNoConformidades::CargarAcciones(conexion, acciones_);
}

// The template decides how many actions it shows: the markers of the fourth action and of each one after
// it are filled while the template holds any of them.
ErrorInfo ExportacionNoConformidades::RellenarPlantilla(reports::HojaExcel& hoja, bool insertar,
                                                        reports::ProgresoExportacion& progreso) {
    // Starting again from the fixed number keeps the count of an earlier template out of this one.
    accionesMarcadas_ = kAccionesFijas;
    const auto marcada = [&hoja](qsizetype numero) {
        return std::any_of(kMarcasAccion.cbegin(), kMarcasAccion.cend(), [&hoja, numero](const char* marca) {
            return reports::BuscarMarca(hoja, QString::fromUtf8(marca).arg(numero));
        });
    };
    // The count stops at the first number without a marker: a template with [RESULTADO4] and
    // [ACCIÓN5] gives 5, and one with markers for 4 and 6 but not 5 gives 4.
    while (marcada(accionesMarcadas_ + 1)) {
        ++accionesMarcadas_;
    }
    return OrigenLista::RellenarPlantilla(hoja, insertar, progreso);
}

QVariantList ExportacionNoConformidades::valoresGuardada(const NoConformidadListada& n) const {
    // An audit leaves the type marker blank here, while the plain sheet shows its type name.
    QVariantList valores =
        ValoresIncidencia(n, n.esAuditoria() ? QString() : nombreTipo(n), n.origen, n.detector);
    valores << n.claseDescripcion << n.registrador;
    // A non-conformity without actions gets an empty list. The local copy also keeps alive the
    // elements that the lambda below points to.
    const QList<DatosNoConformidades::AccionExportada> acciones =
        acciones_.value({n.incidencia, n.auditoria});
    const auto accion = [&acciones](qsizetype indice) {
        return indice < acciones.size() ? &acciones.at(indice) : nullptr;
    };
    for (qsizetype indice = 0; indice < kAccionesFijas; ++indice) {
        anadirAccion(valores, accion(indice));
    }
    // Decision makers are looked up by incidence number alone, which is 0 for audit records and
    // could not tell them apart.
    valores << (n.esAuditoria() ? QString() : decisores_.value(n.incidencia));
    for (qsizetype indice = kAccionesFijas; indice < accionesMarcadas_; ++indice) {
        anadirAccion(valores, accion(indice));
    }
    return valores;
}

// The plain sheet has a fixed set of columns without any for the actions, which appear only
// through a template.
reports::OrigenLista::FormatoHoja ExportacionNoConformidades::formatoHoja() const {
    return HojaListaIncidencias::Formato({"Código", "Fecha", "Origen", "Detector", "Gravedad", "V.R.",
                                          "Fecha V.R.", "V.G.", "Fecha V.G.", "Tipo incidencia",
                                          "Descripción", "Solución inmediata", "Clase de incidencia",
                                          "Usuario registrador"});
}

HojaListaIncidencias::Fila ExportacionNoConformidades::filaHoja(const NoConformidadListada& n,
                                                                const QString& codigo) const {
    return FilaHojaIncidencia(n, codigo, n.origen, n.detector, nombreTipo(n), n.registrador);
}

} // namespace dovra
