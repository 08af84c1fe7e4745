#include <incidences/numeracion_no_conformidad.h>

namespace dovra::NumeracionNoConformidad {

QString Contador() {
    return QStringLiteral("KALINC_NOC");
}

Numero Aplicar(int valoracionResponsable, qint32 numeroActual, const SiguienteNumero& siguiente) {
    if (valoracionResponsable > 3 && numeroActual == 0) {
        const Conexion::TakenKey clave = siguiente();
        if (clave.value <= 0) {
            return {0,
                    clave.status.ok()
                        ? db::Status(db::errors::kUnspecified, QStringLiteral("Sin clave técnica."))
                        : clave.status,
                    clave.reported};
        }
        return {clave.value, db::Status::success(), false};
    }
    if (valoracionResponsable <= 3 && numeroActual > 0) {
        return {0, db::Status::success(), false};
    }
    return {numeroActual, db::Status::success(), false};
}

} // namespace dovra::NumeracionNoConformidad
