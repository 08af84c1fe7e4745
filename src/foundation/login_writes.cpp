#include <foundation/login.h>

#include <db/connection.h>
#include <db/secrets.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/login_access.h>
#include <foundation/login_tokens.h>
#include <foundation/parametros.h>

#include "login_settings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>
#include <optional>
#include <utility>

namespace dovra {

db::Status Login::GrabarUsuarioRecordado(const QString& user, const QString& code, bool remember,
                                         bool lastTry) {
    db::Status status;
    QString token;
    if (remember) {
        token = LoginTokens::issue(session_.cnnConexion, user, status);
        if (DatabaseTexts::heldByAnotherWrite(status)) {
            // Nothing was written: the settings file keeps what it held until the next try, and the last
            // one leaves nothing remembered that this login would have replaced. Nothing is shown: the user
            // asked for nothing that waits.
            if (lastTry && !writeRememberedKeys({}, {}, {})) {
                reportSettingsFailure(this);
            }
            return status;
        }
    } else {
        // A token kept for this computer without the settings file's half opens nothing, so a failure
        // here changes nothing for the user.
        static_cast<void>(LoginTokens::forgetHere(session_.cnnConexion, user));
    }
    const bool remembered = !token.isEmpty();
    const bool written = writeRememberedKeys(remembered ? code : QString(), token,
                                             remembered ? computerIdentifier() : QString());
    db::wipe(token);
    if (!status.ok()) {
        // The database's own failure, as every window tells one: the settings file did nothing wrong.
        Ficheros::MostrarError(this, true, uncheckedMessage(status, DatabaseTexts::saveFailure()), status);
    }
    if (!written) {
        if (remembered) {
            // The settings file may hold anything but the new token: nothing is left to open with it.
            static_cast<void>(LoginTokens::forgetHere(session_.cnnConexion, user));
        }
        reportSettingsFailure(this);
    }
    return db::Status::success();
}

std::function<db::Status(bool lastTry)> Login::rememberLater(const QString& user) {
    return [this, user, code = TxtUsuario->text(), remember = chkRecordar->isChecked()](bool lastTry) {
        return GrabarUsuarioRecordado(user, code, remember, lastTry);
    };
}

void Login::finishLoginWrites(LoginWritesRun run) {
    loginWritesRetry_->stop();
    if (!rememberedWrite_ && !connectedMarkDue_) {
        return;
    }
    db::Connection& connection = session_.cnnConexion;
    if (!connection.isOpen() || session_.ended()) {
        rememberedWrite_ = {};
        connectedMarkDue_ = false;
        return;
    }
    const bool settle = run == LoginWritesRun::Settle;
    if (!settle && connection.transactionLevel() > 0) {
        // A window's transaction is open on the connection: a write now would be made in it.
        loginWritesRetry_->start();
        return;
    }
    std::optional<db::NoBusyWait> atOnce;
    std::optional<db::OneBusyTime> oneWait;
    if (settle) {
        oneWait.emplace(connection);
    } else {
        atOnce.emplace(connection);
    }
    if (rememberedWrite_) {
        const db::Status status = rememberedWrite_(settle);
        if (settle || !DatabaseTexts::heldByAnotherWrite(status)) {
            rememberedWrite_ = {};
        }
    }
    if (connectedMarkDue_) {
        const db::Status status = ConectarUsuario(session_, session_.strUsuario);
        connectedMarkDue_ = !settle && DatabaseTexts::heldByAnotherWrite(status);
    }
    if (rememberedWrite_ || connectedMarkDue_) {
        loginWritesRetry_->start();
    }
}

void Login::forgetRememberedLogin() {
    finishLoginWrites(LoginWritesRun::Settle);
    const QString code = Parametros::readSetting(QStringLiteral("USUARIO"), QStringLiteral("COD"));
    if (code.isEmpty()) {
        return;
    }
    if (session_.cnnConexion.isOpen()) {
        // Without its row the token left in a settings file that could not be cleared opens nothing; a
        // row that could not be deleted is useless once the settings file is cleared.
        static_cast<void>(LoginTokens::forgetHere(session_.cnnConexion, code));
    }
    if (!writeRememberedKeys({}, {}, {})) {
        reportSettingsFailure(this);
    }
}

} // namespace dovra
