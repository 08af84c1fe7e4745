/*
 * Supplies the progress object of an export run from a replaceable factory, with a window of its
 * own as the fallback. The factory is one process-wide function object that the setter overwrites.
 * Each creation call tries it first, and the caller owns what comes back.
 */
#include <reports/exportar_progreso.h>

#include <reports/estado_exportar.h>

#include <QLabel>

namespace dovra::reports {

namespace {

// The program's own progress: the export progress window, shown once the run knows its steps.
class ProgresoEnVentana final : public ProgresoExportacion {
public:
    explicit ProgresoEnVentana(const DatosProgreso& datos) : ventana_(datos.propietario) {
        ventana_.imgTitulo->setPixmap(datos.imgTitulo);
        ventana_.labTitulo->setText(datos.labTitulo);
        ventana_.labMensajes->setText(datos.labMensajes);
    }
    void Inicializa(qint32 lonMaximo) override {
        ventana_.Inicializa(lonMaximo);
        if (!ventana_.isVisible()) {
            ventana_.show();
        }
    }
    void Incrementa() override { ventana_.Incrementa(); }

private:
    EstadoExportar ventana_;
};

CreadorProgreso& creadorActual() {
    // Built on first use, so a setter called during static initialisation still finds it
    // constructed.
    static CreadorProgreso creador;
    return creador;
}

} // namespace

void setCreadorProgresoExportacion(CreadorProgreso creador) {
    creadorActual() = std::move(creador);
}

std::unique_ptr<ProgresoExportacion> crearProgresoExportacion(const DatosProgreso& datos) {
    if (const CreadorProgreso& creador = creadorActual()) {
        // A factory may decline by returning null, which falls through to the window.
        if (auto progreso = creador(datos)) {
            return progreso;
        }
    }
    return std::make_unique<ProgresoEnVentana>(datos);
}

} // namespace dovra::reports
