#include <access/registro_acceso.h>

#include <access/imagenes_acceso.h>
#include <foundation/permissions.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QKeyEvent>

namespace dovra {

RegistroAcceso::RegistroAcceso(Session& session, const Marco& marco)
    : WindowBase(marco.ventana), session_(session) {
    addTitleBand(marco.titulo, QPixmap(ImagenesAcceso::Imagen(marco.dibujoTitulo)));
    lvwVista = new RegisterList(this, marco.columnas, true);
    lvwVista->setGeometry(
        twipsRect(marco.lista.x(), marco.lista.y(), marco.lista.width(), marco.lista.height()));
    addHelpPicture();
}

RegistroAcceso::~RegistroAcceso() = default;

bool RegistroAcceso::Conectar(const QString& funcionalidad) {
    conexion_.emplace(session_.pool);
    if (!conexion_->taken()) {
        conexion_.reset();
        return false;
    }
    setBusyPointer();
    booAccesoEscritura = Consultas::PermisoEscritura(session_, funcionalidad);
    comandos_->setWriteAccess(booAccesoEscritura);
    return true;
}

void RegistroAcceso::ponerComandos(ListBehaviour comportamiento) {
    comandos_ = new RegisterCommands(*this, *lvwVista, std::move(comportamiento));
}

void RegistroAcceso::keyPressEvent(QKeyEvent* evento) {
    if (evento->key() == Qt::Key_Escape) {
        close();
    } else {
        QWidget::keyPressEvent(evento);
    }
}

void RegistroAcceso::changeEvent(QEvent* evento) {
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) {
        setDefaultPointer();
    }
    WindowBase::changeEvent(evento);
}

} // namespace dovra
