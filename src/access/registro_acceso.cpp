#include <access/registro_acceso.h>

#include <foundation/ficheros.h>
#include <foundation/permissions.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/selection_command.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QKeyEvent>

namespace dovra {

RegistroAcceso::RegistroAcceso(Session& session, const Marco& marco)
    : WindowBase(marco.ventana), session_(session) {
    addTitleBand(marco.titulo, QPixmap(picturePath(marco.carpeta, marco.dibujoTitulo)));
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

void RegistroAcceso::borrarSeleccionados(const QString& pregunta, const Borrado& borrar,
                                         const std::function<void()>& recargar) {
    if (Ficheros::Preguntar(this, pregunta, true) != Answer::Yes) {
        lvwVista->focusList();
        return;
    }
    std::vector<std::pair<QString, QString>> filas;
    for (const QString& codigo : lvwVista->selectedCodes()) {
        filas.emplace_back(codigo, lvwVista->text(lvwVista->position(codigo), 0));
    }
    SelectionOutcomes avisos;
    setBusyPointer();
    const BorradoReferencias::Resultado borrado = borrar(filas, [&avisos](const QString& mensaje) {
        avisos.append({QString(), RowOutcome::refused(mensaje)});
    });
    setDefaultPointer();
    if (!borrado.ok()) {
        recargar();
        showCommitted(this, *lvwVista, avisos);
        if (borrado.resultado().rechazado()) {
            Ficheros::MostrarError(this, false, borrado.resultado().mensaje);
        } else {
            Ficheros::MostrarError(this, true, borrado.resultado().mensaje, borrado.resultado().status);
        }
        return;
    }
    SelectionOutcomes cambios;
    for (const QString& codigo : borrado.value()) {
        cambios.append({codigo, RowOutcome::removed()});
    }
    showCommitted(this, *lvwVista, cambios + avisos);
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
