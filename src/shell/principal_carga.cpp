#include <db/connection.h>
#include <db/row_reader.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/session.h>
#include <reports/motor.h>
#include <shell/parametros_impresion.h>
#include <shell/principal.h>

#include <QCoreApplication>
#include <QFrame>
#include <QTimer>
#include <algorithm>
#include <utility>

namespace dovra {

void Principal::EstablecerPropiedadesUsuario(Session& session) {
    session_ = &session;
    pendingParts_ = {LoadPart::Toolbars, LoadPart::Layout,    LoadPart::Menus,          LoadPart::UserName,
                     LoadPart::Polls,    LoadPart::PrintLogo, LoadPart::PrintParameters};
    loadPending(LoadPart::Layout);
    // The desktop's quit came while a message of the load waited: the session ends without showing.
    if (!session_ || descargando_ || finEscritorio_) {
        return;
    }
    if (estadoGuardado_ == Qt::WindowMinimized) {
        showMinimized();
    } else if (estadoGuardado_ == Qt::WindowMaximized) {
        showMaximized();
    } else {
        show();
    }
}

// Each part tells its own failures; another workstation's write it leaves to this loop, which stops at the
// first, tells it once and tries the parts left again later, reading what the write kept from being read. A
// part that loads shows the write told has let the load through: a write met after that, by the retry or by
// a module switched to, is a later one and is told once again.
void Principal::loadPending(LoadPart last) {
    if (loading_) {
        return;
    }
    loading_ = true;
    loadStopped_ = false;
    while (session_ && !descargando_ && !finEscritorio_ && !pendingParts_.isEmpty() &&
           pendingParts_.constFirst() <= last) {
        // A module switched to while a message of a part waited comes in front of that part.
        const LoadPart part = pendingParts_.constFirst();
        const db::Status status = loadPart(part);
        if (!DatabaseTexts::heldByAnotherWrite(status)) {
            pendingParts_.removeOne(part);
            lockTold_ = false;
            continue;
        }
        loadStopped_ = true;
        if (!lockTold_) {
            showLoadFailure([&] {
                // The desktop's end may have come while the part waited for the write: it is met before the
                // lock is told, so that nothing new shows at that end. One pass over what has already come,
                // no user's input among it; what it reads (a resize's side list) waits for the write no more,
                // as the part has already waited for it.
                {
                    const db::NoBusyWait alreadyWaited(session_->cnnConexion);
                    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                }
                if (session_ && !descargando_ && !finEscritorio_) {
                    lockTold_ = true;
                    Ficheros::MostrarError(this, false, DatabaseTexts::lockConflict(), status);
                }
            });
        }
        // Not once the session has ended (while the message waited).
        if (session_ && !descargando_ && !finEscritorio_) {
            loadRetry_->start();
        }
        break;
    }
    loading_ = false;
}

db::Status Principal::loadPart(LoadPart part) {
    switch (part) {
    case LoadPart::Toolbars:
        return CargarBarras();
    case LoadPart::Layout:
        return aplicarDisenoGuardado();
    case LoadPart::Menus:
        return cargarModulosIniciales();
    case LoadPart::Module:
        return CargarModulo(moduloElegido_);
    case LoadPart::UserName:
        return CargarBarraEstado();
    case LoadPart::Polls:
        return activarAvisos();
    case LoadPart::PrintLogo:
        return CargarLogotipo();
    case LoadPart::PrintParameters:
        return Parametros::CargarParametrosImpresion(*session_, reports::motor());
    }
    return db::Status::success();
}

// The retry of a stopped load, without a word about the lock; its timer stops with the session and waits
// with the polls while the user is asked about the session's end. Nothing it runs waits for another
// workstation's write of either kind (one that lets readers in still keeps out the toolbars' copy): a part
// that meets one stops the load again, until the next retry.
void Principal::retryLoad() {
    if (!session_ || descargando_) {
        return;
    }
    retryWithoutWaiting_.emplace(session_->cnnConexion);
    loadPending(LoadPart::PrintParameters);
    retryWithoutWaiting_.reset();
}

void Principal::showLoadFailure(const std::function<void()>& show) {
    const bool withoutWaiting = retryWithoutWaiting_.has_value();
    retryWithoutWaiting_.reset();
    show();
    if (withoutWaiting && session_) {
        retryWithoutWaiting_.emplace(session_->cnnConexion);
    }
}

bool Principal::leftToTheLoad(const db::Status& status) const {
    return loading_ && DatabaseTexts::heldByAnotherWrite(status);
}

db::Status Principal::tellFailure(const QString& message, const db::Status& status) {
    if (!leftToTheLoad(status)) {
        showLoadFailure([&] { Ficheros::MostrarError(this, true, message, status); });
    }
    return status;
}

void Principal::cambiarModulo(int intModulo) {
    moduloElegido_ = intModulo;
    if (!pendingParts_.contains(LoadPart::Module)) {
        pendingParts_.insert(std::upper_bound(pendingParts_.begin(), pendingParts_.end(), LoadPart::Module),
                             LoadPart::Module);
    }
    loadPending(LoadPart::Module);
}

// The module the user holds, or module 0 with the module buttons when he holds both, its first group chosen.
db::Status Principal::cargarModulosIniciales() {
    const db::Result<int> modulos = ContarModulos();
    if (!modulos.ok() && leftToTheLoad(modulos.status())) {
        return modulos.status();
    }
    // A count that could not be made offers both modules.
    intModulos = modulos.ok() ? modulos.value() : -1;
    frmModulo->setVisible(intModulos == -1);
    if (const db::Status status = CargarModulo(intModulos == -1 ? 0 : intModulos); leftToTheLoad(status)) {
        return status;
    }
    if (strMenuNivel1[0].isEmpty()) {
        return db::Status::success();
    }
    MarcarMenu(QStringLiteral("PU"), 0);
    intMenuActual = 0;
    return CargarSubMenu(strMenuNivel1[0]);
}

} // namespace dovra
