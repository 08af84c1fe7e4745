#pragma once

#include <foundation/session.h>
#include <foundation/window_base.h>

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace dovra {

// "Acceso": opens the session's main connection before anyone logs in, checks that the database has
// the format this program reads, and lets an active application user in. It stays loaded, hidden,
// for the whole session: every window reads its session (the main connection and the user) and takes
// its connections from its pool. Unloading it ends the session and the program.
class Login final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    // Loads the window (running its load) unless it is loaded, and returns it.
    static Login& cargar();
    static Login* cargado();
    // Closes the loaded login window, which ends the session, and makes it no longer the loaded one at once,
    // so that a new one can be loaded straight away. It is deleted, with its session, once every window
    // that was open in that session has been deleted; a login still in its load, once its load has
    // returned.
    static void descargar();
    // The desktop's end (its session manager's quit) before any session: every modal window of the start
    // (the connection assistant, a message) ends as its own Cancelar, asking nothing; the loaded login never
    // shows again and its load goes no further; once the loops have returned it is unloaded, every window
    // closing without its question, which ends the program. False when no login is loaded.
    static bool terminarPorEscritorio();
    // Its load is running (it may be showing a message or the connection assistant from there): the window
    // is not to be shown, and is deleted only once the load is over.
    bool cargando() const { return cargando_; }

    Session& session() { return session_; }
    // Ends the login remembered on this computer: its token in the database and in the settings file.
    // Unticking the remember box does it too; a window loaded on a database without users has nothing ticked.
    void forgetRememberedLogin();
    // The user table held no row when the window loaded: the first code typed becomes the administrator.
    bool booTablaVacia = false;

    QLineEdit* TxtUsuario;
    QLineEdit* TxtContra;
    QCheckBox* chkRecordar;
    QPushButton* botAceptar;
    QPushButton* BotCancelar;
    QLabel* imgCambiarContra;
    QTimer* Timer1;
    QLabel* imgFondo;
    QLabel* imgLineaH;
    QLabel* imgLineaV;

    // A login another one is queued to replace, from its own load (the connection assistant's restart), is
    // not shown while the replacement is queued: only the new one is. Cleared when the replacement does not
    // happen.
    void setReplacementQueued(bool queued) { reemplazoPendiente_ = queued; }

    // A login unloaded in its load, queued to be replaced or met by the desktop's end never shows, whoever is
    // handed it before it goes.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

signals:
    // Unloaded by descargar() after its load: its session has ended, though the window may stay a moment.
    void unloaded();

private:
    Login();
    void load();
    void deleteAfterSessionWindows();
    // The load goes no further: the window was unloaded in it, or the desktop's end came.
    bool loadStopped() const { return descargado_ || finEscritorio_; }
    // Opens the database and readies the login on it, as far as the file lets it.
    void openDatabase();
    bool openConnection();
    // The text of a failure that kept the database from answering: its own sentence, else otherwise (which
    // the error routine tells as the lock for another workstation's write).
    static QString uncheckedMessage(const db::Status& status, const QString& otherwise);
    // Another workstation's write held the file for the whole busy time: told as the lock, the login waits
    // with the file closed and its accept button opens it again. False for any other failure.
    bool waitForTheWrite(const db::Status& status);
    void holdForTheWrite(bool held);
    void openAfterTheWrite();
    bool checkDatabaseVersion();
    void prepareUsers();
    db::Status readFixedCodes();

    void ComprobarAcceso();
    void createFirstUser();
    void refuse(const QString& message);
    void refuseUnchecked(const db::Status& status);
    void enableBoxes();
    // Hands the session to the main window; `remembered` writes the remembered login, when one is due.
    void enterSession(const QString& user, std::function<db::Status(bool lastTry)> remembered);
    void LeerUsuarioRecordado();
    void showRememberedLogin();
    void showNoRememberedLogin();
    // The remembered login's write; another workstation's write that holds the file leaves everything as
    // it was and answers the lock, unless this is the last try, which then clears the remembered login.
    db::Status GrabarUsuarioRecordado(const QString& user, const QString& code, bool remember, bool lastTry);
    // The remembered login's write for this user, as the boxes stand now.
    std::function<db::Status(bool lastTry)> rememberLater(const QString& user);
    // How the writes of the last login still waiting are run: as a timer's step, which waits for no other
    // workstation's write and leaves what met one to the next step (the first after the main window's first
    // paint, then loginWritesRetry's); or settled, waiting for such a write one busy time at most and
    // giving up what it could not write (a new login, the remembered login forgotten, the session's end).
    enum class LoginWritesRun { Retry, Settle };
    void finishLoginWrites(LoginWritesRun run);
    void AbrirAsistenteConexion();
    void recordarToggled(bool ticked);
    void cambiarContra();

    Session session_;
    bool booUsuarioRecordado = false;
    QString strSerieRecordada;
    // The remembered login's token: longer than the password box takes, so it is kept here.
    QString strContraRecordada;
    // The last login's writes not yet made: the remembered login's (none when nothing is to be written)
    // and the connected mark.
    std::function<db::Status(bool lastTry)> rememberedWrite_;
    bool connectedMarkDue_ = false;
    QTimer* loginWritesRetry_ = nullptr;
    bool cargando_ = false;
    // Unloaded while its load ran: the load stops at its next step.
    bool descargado_ = false;
    bool reemplazoPendiente_ = false;
    // The desktop's end came: the window never shows again, and is unloaded once no modal loop runs.
    bool finEscritorio_ = false;
    // The login waits on the file, closed: another workstation's write kept it from opening, or a try after
    // that found it failing another way. The accept button opens it again.
    bool esperaEscritura_ = false;
};

} // namespace dovra
