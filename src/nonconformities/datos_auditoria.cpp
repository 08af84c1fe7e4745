/*
 * Supplies what the entry of an audit non-conformity needs: the record query, the choices offered,
 * the validation and the assignment of the fields. Audit rows lie in KALINC with INC1COD 0 and
 * their own number in NOC1COD, which the query and Escribir both depend on. Escribir does not
 * validate, so Validar has to be called before it.
 */
#include <nonconformities/datos_auditoria.h>

#include <nonconformities/datos_auditoria_mensajes.h>

#include <db/recordset.h>
#include <db/values.h>
#include <foundation/record_fields.h>
#include <incidences/mensajes_alta_incidencia.h>

namespace dovra::DatosAuditoria {
namespace {

// The kind of an audit non-conformity in INCNTIP.
constexpr int kTipoAuditoria = 4;

} // namespace

QString Funcionalidad() {
    return QStringLiteral("RCA_NAU");
}

QString Titulo() {
    return QStringLiteral("Alta de no conformidades auditorías");
}

QString ConsultaRegistro() {
    return QStringLiteral(
        "SELECT INC1COD, NOC1COD, NOC1NUM, INCCAUD, INCDFEC, INCNVAR, INCDVAR, INCNTIP, INCNGRA, INCCDES, "
        "INCCDET, INCTMOD, INCTREG, MOD2USU, REG2USU FROM KALINC WHERE INC1COD = 0 AND NOC1COD = ?");
}

QStringList Origenes() {
    return {QStringLiteral("Auditoría externa"), QStringLiteral("Auditoría interna")};
}

QStringList Gravedades() {
    return {QStringLiteral("4"), QStringLiteral("5")};
}

// Returns the message of the first failed check, or an empty string when the data is complete. A
// date equal to hoy passes, the day after is refused, and a severity of 0 counts as not chosen.
QString Validar(const NoConformidadAuditoria& datos, const QDate& hoy) {
    if (datos.fecha > hoy) {
        return MensajesAltaIncidencia::FechaFutura();
    }
    if (datos.detector.isEmpty()) {
        return MensajesAuditoria::SinDetector();
    }
    if (datos.origen.isEmpty()) {
        return MensajesAuditoria::SinOrigen();
    }
    if (datos.gravedad == 0) {
        return MensajesAuditoria::SinGravedad();
    }
    if (datos.descripcion.isEmpty()) {
        return MensajesAuditoria::SinDescripcion();
    }
    return {};
}

db::Status Escribir(db::Recordset& registro, const NoConformidadAuditoria& datos, bool nueva, qint32 numero,
                    const QString& usuario, const QDate& hoy) {
    const QString sello = db::toStoredDate(hoy);
    // Key, number and registration stamp are set for a new record only, so a later edit keeps who
    // registered it and when.
    if (nueva) {
        if (db::Status status = assignFields(registro, {{"INC1COD", 0},
                                                        {"NOC1COD", numero},
                                                        {"NOC1NUM", numero},
                                                        {"REG2USU", usuario},
                                                        {"INCTREG", sello}});
            !status.ok()) {
            return status;
        }
    }
    // The severity is also written as the valuation INCNVAR, dated hoy: a severity of 4 puts 4 in
    // both fields, on an edit as well.
    return assignFields(registro, {{"INCDFEC", db::toStoredDate(datos.fecha)},
                                   {"INCNTIP", kTipoAuditoria},
                                   {"INCNGRA", datos.gravedad},
                                   {"INCNVAR", datos.gravedad},
                                   {"INCDVAR", sello},
                                   {"INCCAUD", datos.origen},
                                   {"INCCDET", datos.detector},
                                   {"INCCDES", datos.descripcion},
                                   {"MOD2USU", usuario},
                                   {"INCTMOD", sello}});
}

} // namespace dovra::DatosAuditoria
