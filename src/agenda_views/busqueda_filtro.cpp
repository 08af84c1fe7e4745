/*
 * Reads annotations from AGENOT and tests them one by one against a search filter. Leer limits the
 * rows by who may see them and leaves the filter's conditions to Cumple, which works without a
 * connection. Dates are compared as text, which follows the calendar as long as the stored text
 * begins with an ISO date.
 */
#include <agenda_views/busqueda_filtro.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <reports/texto_informe.h>

namespace dovra::BusquedaAnotaciones {
namespace {

QString Desde(const QDate& dia) {
    return dia.toString(Qt::ISODate);
}

// The end of the day is added so that "2024-03-05 10:30" still falls within a range ending on
// 2024-03-05; the bare date would sort before it.
QString Hasta(const QDate& dia) {
    return dia.toString(Qt::ISODate) + QStringLiteral(" 23:59:59");
}

QString Preparado(const QString& texto) {
    return reports::QuitarSaltosLinea(texto).trimmed().toUpper();
}

// For Sin with nothing present, false is compared with false and the row passes.
bool Presente(Presencia buscada, bool presente) {
    return buscada == Presencia::Todas || (buscada == Presencia::Con) == presente;
}

} // namespace

db::Status Leer(db::Connection& conexion, const QString& usuario, bool soloPropias,
                std::vector<Fila>& filas) {
    // A NULL NOTBPRI is treated like 'T': only the owner gets the row. Either condition holds
    // exactly one placeholder, so the single bound user serves both.
    const QString visibles = soloPropias
                                 ? QStringLiteral("USU2COD = ?")
                                 : QStringLiteral("(NOTBPRI IS NOT NULL AND NOTBPRI <> 'T') OR USU2COD = ?");
    db::Recordset rs;
    db::Status status =
        rs.open(conexion,
                QStringLiteral("SELECT NOT1COD, NOTTDAT, NOTTAVI, NOTCDES, NOTCNOT, NOTNFRE, USU2COD, "
                               "VOZ2COD, EST2COD, CAT2COD FROM AGENOT WHERE ") +
                    visibles + QStringLiteral(" ORDER BY NOTTDAT, NOT1COD"),
                {usuario});
    if (status.ok()) {
        filas.reserve(std::size_t(rs.recordCount()));
    }
    for (; status.ok() && !rs.eof(); status = rs.moveNext()) {
        filas.push_back({rs.value(0).toInt(), rs.value(1).toString(), rs.value(2).toString(),
                         rs.value(3).toString(), rs.value(4).toString(), rs.value(5).toInt(),
                         rs.value(6).toString(), rs.value(7).toInt(), rs.value(8).toInt(),
                         rs.value(9).toInt()});
    }
    return status;
}

bool Cumple(const Fila& fila, const Filtro& filtro) {
    if (filtro.fechaDesde.isValid() && fila.fecha < Desde(filtro.fechaDesde)) {
        return false;
    }
    if (filtro.fechaHasta.isValid() && fila.fecha > Hasta(filtro.fechaHasta)) {
        return false;
    }
    // An empty aviso sorts before every date and would pass a lone upper bound, so it is turned
    // away first.
    if ((filtro.avisoDesde.isValid() || filtro.avisoHasta.isValid()) && fila.aviso.isEmpty()) {
        return false;
    }
    if (filtro.avisoDesde.isValid() && fila.aviso < Desde(filtro.avisoDesde)) {
        return false;
    }
    if (filtro.avisoHasta.isValid() && fila.aviso > Hasta(filtro.avisoHasta)) {
        return false;
    }
    if (filtro.propietario && fila.propietario.compare(*filtro.propietario, Qt::CaseInsensitive) != 0) {
        return false;
    }
    if ((filtro.categoria > 0 && fila.categoria != filtro.categoria) ||
        (filtro.estado > 0 && fila.estado != filtro.estado)) {
        return false;
    }
    if (!filtro.texto.isEmpty()) {
        const QString descripcion = Preparado(fila.descripcion);
        // A text of blanks alone is found in every description that holds more than blanks.
        if (descripcion.isEmpty() || !descripcion.contains(Preparado(filtro.texto))) {
            return false;
        }
    }
    return Presente(filtro.notas, !fila.notas.isEmpty()) && Presente(filtro.voz, fila.voz > 0);
}

} // namespace dovra::BusquedaAnotaciones
