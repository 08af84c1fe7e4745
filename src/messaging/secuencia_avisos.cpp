#include <messaging/secuencia_avisos.h>

#include <messaging/avisos.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace dovra::Mensajeria {
namespace {

PresentadorAvisos& presentador() {
    static PresentadorAvisos actual;
    return actual;
}

} // namespace

void setPresentadorAvisos(PresentadorAvisos nuevo) {
    presentador() = std::move(nuevo);
}

int LanzarAvisos(Session& session, const QList<Aviso>& candidatos,
                 const std::function<Reclamo(const Aviso&)>& reclamar, const std::function<void()>& sonido) {
    const QPointer<QWidget> activa = QApplication::activeWindow();
    int mostrados = 0;
    for (const Aviso& aviso : candidatos) {
        if (mostrados == kMaximoAvisosPorTanda) {
            break;
        }
        const Reclamo reclamo = reclamar(aviso);
        if (reclamo == Reclamo::Ocupado) {
            break;
        }
        if (reclamo == Reclamo::Ajeno) {
            continue;
        }
        if (presentador()) {
            presentador()(session, aviso);
        } else {
            Avisos::Mostrar(session, aviso);
        }
        ++mostrados;
    }
    if (mostrados > 0) {
        sonido();
        if (activa) {
            activa->activateWindow();
        }
    }
    return mostrados;
}

} // namespace dovra::Mensajeria
