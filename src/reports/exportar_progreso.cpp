#include "reports/exportar_progreso.h"

namespace dovra::reports {

namespace {

class SinProgreso final : public ProgresoExportacion {
public:
    void Inicializa(qint32) override {}
    void Incrementa() override {}
};

CreadorProgreso& creadorActual() {
    static CreadorProgreso creador;
    return creador;
}

} // namespace

void setCreadorProgresoExportacion(CreadorProgreso creador) {
    creadorActual() = std::move(creador);
}

std::unique_ptr<ProgresoExportacion> crearProgresoExportacion(const DatosProgreso& datos) {
    if (const CreadorProgreso& creador = creadorActual()) {
        if (auto progreso = creador(datos)) {
            return progreso;
        }
    }
    return std::make_unique<SinProgreso>();
}

} // namespace dovra::reports
