/*
 * Opens the help viewer, either on a topic or on one of its tabs. The viewer comes from a factory
 * registered through setFabricaVisor, which has to run before help can appear. Each request asks
 * that factory for a viewer, prepares it, and then shows its window through MostrarFormulario.
 */
#include <foundation/ayudas.h>

#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>

#include <QApplication>
#include <QDialog>

namespace dovra::Ayudas {
namespace {

FabricaVisor& fabrica() {
    static FabricaVisor crear;
    return crear;
}

// Null when no factory is registered or when the factory itself returns null, so callers test the
// result.
VisorAyuda* crearVisor() {
    return fabrica() ? fabrica()() : nullptr;
}

void abrirEnPestana(int intEstado) {
    VisorAyuda* visor = crearVisor();
    if (!visor) {
        return;
    }
    visor->setEstado(intEstado);
    MostrarFormulario(visor->ventana());
}

} // namespace

void setFabricaVisor(FabricaVisor nueva) {
    fabrica() = std::move(nueva);
}

void MostrarAyuda(const QString& key) {
    setBusyPointer();
    VisorAyuda* visor = crearVisor();
    if (!visor) {
        // The error window puts the ordinary pointer back when it appears.
        Ficheros::MostrarErrorGeneral(
            true,
            QStringLiteral("Error al cargar el tema de ayuda. No se ha podido mostrar el visor de ayuda."),
            ErrorInfo(db::errors::kUnspecified, QStringLiteral("No se ha podido crear el visor de ayuda."),
                      QStringLiteral("Dovra.Ayudas.MostrarAyuda")));
        return;
    }
    visor->CargarTema(key);
    MostrarFormulario(visor->ventana());
    setDefaultPointer();
}

void AbrirTemasAyuda() {
    abrirEnPestana(1);
}

void AbrirBusquedaAyuda() {
    abrirEnPestana(2);
}

void MostrarFormulario(QDialog& ventana) {
    // An active modal window blocks input to ordinary windows, so help opened from one has to be
    // modal too or it could not be used.
    if (QApplication::activeModalWidget()) {
        showModal(ventana);
        return;
    }
    ventana.show();
    ventana.raise();
    ventana.activateWindow();
}

} // namespace dovra::Ayudas
