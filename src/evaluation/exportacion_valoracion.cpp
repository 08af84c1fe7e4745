/*
 * Supplies what the evaluation list adds to the shared incidence export: its messages, marks,
 * values, sheet headings and read of stored rows. Marcas and valoresGuardada both start from the
 * common incidence part and then add the same five items in the same order, so the two must change
 * together.
 */
#include <evaluation/exportacion_valoracion.h>

#include <evaluation/datos_valoracion.h>
#include <evaluation/valorar_incidencias.h>

#include <foundation/register_list.h>

namespace dovra {

QString ExportacionValoracion::mensajeProgreso() const {
    return QStringLiteral("Exportando el listado de incidencias a Excel ...");
}

QString ExportacionValoracion::mensajeErrorHojaSimple() const {
    return QStringLiteral(
        "Error de exportación. Se ha producido un error al exportar las incidencias a Excel.");
}

QList<ExportacionValoracion::Marca> ExportacionValoracion::Marcas() const {
    QList<Marca> marcas = MarcasIncidencia();
    // The marks hold accented letters, so they are decoded as UTF-8; read as Latin-1, "[CÓDIGO
    // CLASE]" would come out garbled.
    for (const char* marca : {"[CÓDIGO CLASE]", "[CLASE]", "[REGISTRADOR]"}) {
        marcas.append({QString::fromUtf8(marca), false});
    }
    marcas.append({QStringLiteral("[DECISORES]"), true});
    marcas.append({QStringLiteral("[COSTE]"), false});
    return marcas;
}

db::Status ExportacionValoracion::leerGuardadas(db::Connection& conexion,
                                                std::vector<IncidenciaValorada>& todas) {
    // Role 0 selects the query without the decider's restriction, which binds no user, hence the
    // empty name.
    return DatosValoracion::CargarIncidencias(conexion, 0, {}, todas);
}

QVariantList ExportacionValoracion::valoresGuardada(const IncidenciaValorada& i) const {
    QVariantList valores =
        ValoresIncidencia(i, NombreTipoExportado(i.tipo), i.origenNombre, i.detectorNombre);
    valores << i.claseCodigo << i.claseDescripcion << i.registradorNombre << decisores_.value(i.numero)
            << i.coste;
    return valores;
}

reports::OrigenLista::FormatoHoja ExportacionValoracion::formatoHoja() const {
    // The fourteen headings leave out the deciders and the cost, which the marks do carry.
    return HojaListaIncidencias::Formato(
        {"Código", "Fecha", "Origen de la incidencia", "Detector de la incidencia", "Gravedad", "V.R.",
         "Fecha V.R.", "V.G.", "Fecha V.G.", "Tipo incidencia", "Descripción de la incidencia",
         "Solución inmediata", "Clase de incidencia", "Usuario registrador"});
}

HojaListaIncidencias::Fila ExportacionValoracion::filaHoja(const IncidenciaValorada& i,
                                                           const QString& codigo) const {
    return FilaHojaIncidencia(i, codigo, i.origenNombre, i.detectorNombre, NombreTipoExportado(i.tipo),
                              i.registradorNombre);
}

} // namespace dovra
