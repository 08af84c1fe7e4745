/*
 * Checks that the dates of a list of corrective actions agree with each other and with the
 * registration date of the non-conformity. ComprobarFechas goes through the actions in order and
 * stops at the first fault, returning its message and the index of the action; an empty message
 * means that the dates agree.
 */
#include <nonconformities/acciones_fechas.h>

namespace dovra::AccionesCorrectivas {
namespace {

const QString kAntesDelAlta = QStringLiteral(
    "Error de formato. La fecha de acción correctiva debe ser mayor o igual que la fecha de alta de la no "
    "conformidad. Por favor, introduzca una fecha válida.");
const QString kPrevistaAntesDeLaAccion = QStringLiteral(
    "Error de formato. La fecha prevista de fin debe ser mayor o igual que la fecha de la acción correctiva. "
    "Por favor, introduzca una fecha válida.");
const QString kVerificacionAntesDeLaPrevista = QStringLiteral(
    "Error de formato. La fecha prevista de fin debe ser menor o igual que la fecha de verificación. Por "
    "favor, introduzca una fecha válida.");
const QString kCierreDistinto = QStringLiteral(
    "Error de formato. La fecha de última verificación debe ser igual a la fecha de cierre. Por favor, "
    "introduzca una fecha válida.");

// The latest verification date before any realisation counts: no closing date can equal it.
const QDate kSinVerificar(1601, 1, 1);

QString comprobar(const QDate& alta, const DatosAccion& accion) {
    // An action without a valid date gets this message too. Without a registration date there is
    // nothing to compare, and equal dates pass.
    if (!accion.fecha.isValid() || (alta.isValid() && alta > accion.fecha)) {
        return kAntesDelAlta;
    }
    QDate ultima = kSinVerificar;
    for (const DatosRealizacion& hecha : accion.realizaciones) {
        // Without a planned date the realisation is passed over whole, so its verification date
        // does not count towards the closing date either.
        if (!hecha.fechaPrevista.isValid()) {
            continue;
        }
        if (accion.fecha > hecha.fechaPrevista) {
            return kPrevistaAntesDeLaAccion;
        }
        if (hecha.fechaVerificacion.isValid()) {
            if (hecha.fechaVerificacion < hecha.fechaPrevista) {
                return kVerificacionAntesDeLaPrevista;
            }
            ultima = qMax(ultima, hecha.fechaVerificacion);
        }
    }
    // An open action skips this test. With verifications on 10 March and 2 April, only 2 April is
    // accepted as closing date.
    if (accion.cierre.isValid() && accion.cierre != ultima) {
        return kCierreDistinto;
    }
    return {};
}

} // namespace

FalloFechas ComprobarFechas(const QDate& alta, const QList<DatosAccion>& acciones) {
    for (qsizetype i = 0; i < acciones.size(); ++i) {
        if (QString mensaje = comprobar(alta, acciones[i]); !mensaje.isEmpty()) {
            return {mensaje, i};
        }
    }
    return {};
}

} // namespace dovra::AccionesCorrectivas
