#include <foundation/login.h>

#include "login_settings.h"
#include <db/journal_decision.h>
#include <db/own_sentence.h>
#include <db/recordset.h>
#include <db/secrets.h>
#include <foundation/after_paint.h>
#include <foundation/cambiar_contra.h>
#include <foundation/closing_question.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/login_access.h>
#include <foundation/login_handover.h>
#include <foundation/login_tokens.h>
#include <foundation/parametros.h>
#include <foundation/permissions.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/presentacion.h>
#include <foundation/program.h>
#include <foundation/prompts.h>
#include <foundation/recursos.h>
#include <foundation/twips.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <memory>
#include <utility>

namespace dovra {

// The remembered login's three keys of the settings file, written together; empty texts clear them.
bool writeRememberedKeys(const QString& code, const QString& token, const QString& computer) {
    const QString section = QStringLiteral("USUARIO");
    return Parametros::writeSettings({{section, QStringLiteral("COD"), code},
                                      {section, QStringLiteral("PAS"), token},
                                      {section, QStringLiteral("SER"), computer}});
}

void reportSettingsFailure(QWidget* window) {
    Ficheros::MostrarError(
        window, true,
        QStringLiteral("Se ha producido un error al modificar el fichero de configuración ") +
            program::name() + QStringLiteral(".ini"));
}

namespace {

QPointer<Login> loaded;

constexpr int kWidth = 7515;
constexpr int kHeight = 2520;
// How often the login's own writes are tried again while another workstation's write holds the file.
constexpr int kLoginWritesRetryMs = 2000;

const QString kUnknownUser = QStringLiteral("Acceso denegado. El usuario introducido no existe.");
const QString kWrongPassword = QStringLiteral("Acceso denegado. La contraseña introducida no es correcta.");
const QString kConnectionError =
    QStringLiteral("Error de conexión. Se ha producido un error al intentar conectar con la base de datos. "
                   "Compruebe que el ordenador en el que se encuentre situada la base de datos está "
                   "encendido y conectado a la red.");
const QString kNoVersion = QStringLiteral("No se ha podido obtener la versión de la base de datos. Compruebe "
                                          "que se ha conectado a la base de datos "
                                          "correcta. A continuación se lanzará el asistente de conexión.");

QLabel* addLabel(QWidget& window, const QString& name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, &window);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

QLabel* addPicture(QWidget& window, const QString& name, const QPixmap& picture, const QRect& geometry) {
    QLabel* label = addLabel(window, name, {}, geometry);
    label->setPixmap(picture);
    label->setScaledContents(true);
    return label;
}

QLineEdit* addTextBox(QWidget& window, const QString& name, int maxLength, const QRect& geometry) {
    auto* box = new QLineEdit(&window);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setGeometry(geometry);
    return box;
}

QPushButton* addButton(QWidget& window, const QString& name, const QString& caption, const QString& toolTip,
                       const QRect& geometry) {
    auto* button = new QPushButton(caption, &window);
    button->setObjectName(name);
    button->setToolTip(toolTip);
    button->setGeometry(geometry);
    return button;
}

QString twoReturns() {
    return QStringLiteral("\r\r");
}

// A remembered login that was refused: its token and computer go from the settings file, the user's code
// stays, so that the user types his password.
void forgetRefusedToken(QWidget* window) {
    const QString section = QStringLiteral("USUARIO");
    if (!Parametros::writeSettings(
            {{section, QStringLiteral("PAS"), {}}, {section, QStringLiteral("SER"), {}}})) {
        reportSettingsFailure(window);
    }
}

} // namespace

LoginHandOver& loginHandOver() {
    static LoginHandOver handOver;
    return handOver;
}

Login& Login::cargar() {
    if (loaded) {
        return *loaded;
    }
    QPointer<Login> login = new Login;
    loaded = login;
    login->load();
    if (login->descargado_) {
        // Unloaded while its load ran: it is never shown, and goes once its caller is done with it.
        login->Timer1->stop();
        login->deleteLater();
    }
    return *login;
}

Login* Login::cargado() {
    return loaded;
}

void Login::descargar() {
    QPointer<Login> login = loaded;
    if (!login) {
        return;
    }
    // The session ends and the window goes from view now, and a new login can be loaded at once.
    loaded = nullptr;
    login->descargado_ = true;
    // Nor does a remembered login enter by itself any more.
    login->Timer1->stop();
    login->setAttribute(Qt::WA_DeleteOnClose, false);
    login->close();
    if (login->cargando_) {
        // Its load is still under way below (in a message or the assistant, whose loop runs this): it is
        // deleted once its load has returned.
        return;
    }
    login->deleteAfterSessionWindows();
    emit login->unloaded();
}

bool Login::terminarPorEscritorio() {
    const QPointer<Login> login = loaded;
    if (!login) {
        return false;
    }
    login->finEscritorio_ = true;
    login->Timer1->stop();
    // Never inside a modal loop: the window closes once each loop has returned to its opener, which opens
    // none again meanwhile.
    endModalLoopsThen([login] {
        if (login && login == loaded) {
            const ClosesWithoutQuestions nobodyAsked;
            descargar();
        }
    });
    return true;
}

void Login::deleteAfterSessionWindows() {
    // Every window that was open in the session may still hold something of it (a connection of its pool,
    // the session itself) until it is deleted, which its close has only scheduled: the session, and this
    // window with it, goes once the last of them has gone, whatever order their deletes run in.
    auto remaining = std::make_shared<int>(0);
    const auto gone = [this, remaining] {
        if (--*remaining == 0) {
            deleteLater();
        }
    };
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType kind = window->windowType();
        if (window != this && window != Recursos::cargado() && kind != Qt::Popup && kind != Qt::ToolTip) {
            ++*remaining;
            connect(window, &QObject::destroyed, this, gone);
        }
    }
    if (*remaining == 0) {
        deleteLater();
    }
}

Login::Login()
    : WindowBase({.name = QStringLiteral("Login"),
                  .caption = QStringLiteral("Acceso"),
                  .flags = kAccessDialog,
                  .widthTwips = kWidth,
                  .heightTwips = kHeight,
                  .helpKey = QStringLiteral("ACC"),
                  .deleteOnClose = true}) {
    // The access band is the login's own: the resources' other title backgrounds are not read for it.
    addTitleBand({}, {}, Recursos::instancia().imgFondoTituloAcceso->pixmap());
    imgFondo = addPicture(*this, QStringLiteral("imgFondo"), {}, twipsRect(0, 555, 1815, kHeight - 555));
    imgLineaH = addPicture(*this, QStringLiteral("imgLineaH"), {}, twipsRect(0, 540, kWidth, 15));
    imgLineaV = addPicture(*this, QStringLiteral("imgLineaV"), {}, twipsRect(1815, 555, 15, kHeight - 555));

    addLabel(*this, QStringLiteral("Label1"), QStringLiteral("Código usuario"),
             twipsRect(2100, 840, 1500, 255));
    TxtUsuario = addTextBox(*this, QStringLiteral("TxtUsuario"), 10, twipsRect(3600, 800, 2295, 315));
    addLabel(*this, QStringLiteral("Label2"), QStringLiteral("Contraseña"), twipsRect(2100, 1260, 1500, 255));
    TxtContra = addTextBox(*this, QStringLiteral("TxtContra"), 20, twipsRect(3600, 1220, 2295, 315));
    TxtContra->setEchoMode(QLineEdit::Password);
    chkRecordar = new QCheckBox(QStringLiteral("Recordar usuario y contraseña en este ordenador"), this);
    chkRecordar->setObjectName(QStringLiteral("chkRecordar"));
    chkRecordar->setGeometry(twipsRect(2100, 1720, 5300, 255));

    botAceptar = addButton(*this, QStringLiteral("botAceptar"), QStringLiteral("Aceptar"),
                           QStringLiteral(" Entrar en la aplicación "), twipsRect(6120, 780, 1215, 375));
    botAceptar->setDefault(true);
    BotCancelar = addButton(*this, QStringLiteral("BotCancelar"), QStringLiteral("Cancelar"),
                            QStringLiteral(" Salir de la aplicación "), twipsRect(6120, 1220, 1215, 375));
    imgCambiarContra =
        addPicture(*this, QStringLiteral("imgCambiarContra"), pngPicture(QStringLiteral(":/dovra/llave.png")),
                   twipsRect(6360, 1980, 360, 360));
    imgCambiarContra->setToolTip(QStringLiteral(" Cambiar contraseña "));
    imgCambiarContra->setCursor(Qt::PointingHandCursor);
    addHelpPicture(twipsRect(6900, 1980, 360, 360));
    imgCambiarContra->installEventFilter(this);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    loginWritesRetry_ = new QTimer(this);
    loginWritesRetry_->setObjectName(QStringLiteral("loginWritesRetry"));
    loginWritesRetry_->setSingleShot(true);
    loginWritesRetry_->setInterval(kLoginWritesRetryMs);

    connect(botAceptar, &QPushButton::clicked, this, &Login::ComprobarAcceso);
    connect(Timer1, &QTimer::timeout, this, &Login::ComprobarAcceso);
    connect(loginWritesRetry_, &QTimer::timeout, this, [this] { finishLoginWrites(LoginWritesRun::Retry); });
    connect(BotCancelar, &QPushButton::clicked, this, &Login::close);
    connect(chkRecordar, &QCheckBox::toggled, this, &Login::recordarToggled);
}

void Login::load() {
    cargando_ = true;
    const QScopeGuard done([this] { cargando_ = false; });
    Recursos& recursos = Recursos::instancia();
    imgLineaH->setPixmap(recursos.imgLineaH->pixmap());
    imgLineaV->setPixmap(recursos.imgLineaV->pixmap());
    imgFondo->setPixmap(recursos.imgFondoAcceso->pixmap());
    imgTitulo->setPixmap(recursos.imgTitulo->pixmap());
    labTitulo->setText(QStringLiteral("Acceso a ") + program::name());
    // The access band is the darkest of the title bands. The title's colour goes in its palette: a style
    // sheet would build the style-sheet machinery before the window first paints.
    QPalette white = labTitulo->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    labTitulo->setPalette(white);

    booUsuarioRecordado = false;
    Timer1->setInterval(int(std::abs(qint64(Parametros::intEspera)) * 1000 + 1));
    Presentacion::descargar();

    openDatabase();
}

void Login::openDatabase() {
    if (!openConnection() || !checkDatabaseVersion() || loadStopped()) {
        return;
    }
    if (const auto& opened = loginHandOver().databaseOpened) {
        opened(Parametros::strRutaBD);
    }
    // A database made before logins were remembered this way gets their table here; without it nobody is
    // remembered and every login is typed.
    static_cast<void>(LoginTokens::ensureTable(session_.cnnConexion));
    prepareUsers();
}

bool Login::openConnection() {
    db::ConnectionOptions options;
    options.path = Parametros::strRutaBD;
    options.password = &Parametros::databasePassword;
    options.journalMode = Parametros::journalMode();
    session_.pool.IniciarPoolConexiones(options);
    // A database the settings do not name is never opened unasked: the assistant may propose the file
    // that stands where a new one would be made, and the user decides.
    if (!Parametros::booRutaConfigurada) {
        AbrirAsistenteConexion();
        return false;
    }
    const db::Status status = session_.cnnConexion.open(options);
    if (status.ok()) {
        return true;
    }
    const auto& notice = loginHandOver().showEngineNotice;
    if (status.number() == db::errors::kProviderMissing && notice) {
        // No database can be opened on this computer until the engine is installed.
        notice();
        return false;
    }
    // A failure that tells itself in its own words (a workstation on the network refused a file another
    // computer holds in WAL, what to do there; no room on the file's disk; a journal that holds the file up)
    // leads with them; another workstation's write is the lock, and the file is tried again once it ends.
    if (waitForTheWrite(status)) {
        return false;
    }
    Ficheros::MostrarError(this, true, uncheckedMessage(status, kConnectionError), status);
    // The assistant's last page promises it: a connection that fails brings the assistant back, where the
    // path can be corrected.
    AbrirAsistenteConexion();
    return false;
}

QString Login::uncheckedMessage(const db::Status& status, const QString& otherwise) {
    return db::ownSentenceOr(status, otherwise);
}

bool Login::waitForTheWrite(const db::Status& status) {
    if (!DatabaseTexts::heldByAnotherWrite(status)) {
        return false;
    }
    // Nothing is wrong with the file: the login waits on it, and its accept button opens it again.
    session_.cnnConexion.close();
    Ficheros::MostrarError(this, true, DatabaseTexts::lockConflict(), status);
    holdForTheWrite(true);
    botAceptar->setFocus();
    return true;
}

// While the login waits for the write, only its accept button (which opens the file again) and its close act.
// Its boxes show what it knows without the file, the remembered login as the settings file holds it; the
// load reads that again once the file has opened.
void Login::holdForTheWrite(bool held) {
    esperaEscritura_ = held;
    for (QWidget* control :
         std::initializer_list<QWidget*>{TxtUsuario, TxtContra, chkRecordar, imgCambiarContra}) {
        control->setEnabled(!held);
    }
    if (held) {
        showRememberedLogin();
    } else {
        showNoRememberedLogin();
    }
}

void Login::openAfterTheWrite() {
    holdForTheWrite(false);
    TxtUsuario->setFocus();
    openDatabase();
    // The file failed another way this time (gone, damaged, a folder in its place): that was told, and the
    // assistant left without a new login. The login goes on waiting on the file, whose next try opens it.
    if (!descargado_ && !esperaEscritura_ && !session_.cnnConexion.isOpen()) {
        holdForTheWrite(true);
        botAceptar->setFocus();
    }
    setDefaultPointer();
}

bool Login::checkDatabaseVersion() {
    db::Recordset parameters;
    const db::Status status =
        parameters.open(session_.cnnConexion, QStringLiteral("SELECT PARCVBD, PARCNOM, PARCLEC FROM ACCPAR"));
    if (!status.ok() && waitForTheWrite(status)) {
        return false;
    }
    if (!status.ok() || parameters.eof()) {
        // Not read as a database of this program: nothing the open made beside the file stays there.
        parameters.close();
        session_.cnnConexion.closeRefused();
        Ficheros::MostrarError(this, false, kNoVersion, status);
        AbrirAsistenteConexion();
        return false;
    }
    const QString letter = parameters.value(QStringLiteral("PARCLEC")).toString();
    parameters.close();
    if (letter.toUpper() == Recursos::instancia().Compatibilidad.toUpper()) {
        return true;
    }
    const auto& convert = loginHandOver().convertDatabase;
    if (!convert) {
        Ficheros::MostrarError(this, false, kNoVersion);
        AbrirAsistenteConexion();
        return false;
    }
    const Answer answer = Ficheros::Preguntar(
        this,
        QStringLiteral("La versión de la base de datos no es compatible con la aplicación instalada. A "
                       "continuación se procederá a convertir la base de datos a la nueva versión. ¿Está "
                       "seguro de que desea continuar?"));
    if (answer != Answer::Yes || loadStopped() || !convert(session_, letter)) {
        AbrirAsistenteConexion();
        return false;
    }
    if (loadStopped()) {
        return false;
    }
    Ficheros::Informar(
        this, twoReturns() + QStringLiteral("La base de datos ha sido actualizada satisfactoriamente.") +
                  twoReturns() +
                  QStringLiteral("Compruebe que todos los puestos de la red conectados a la base de datos "
                                 "han actualizado la aplicación a la nueva versión."));
    return true;
}

// The codes every user runs without a grant (leaving, logging off, the help), read with the users before
// anyone logs in: the session can launch nothing before they are known, and the dispatcher runs them with
// nothing read, whatever another workstation writes then; the secondary list offers them from here when its
// own read meets such a write.
db::Status Login::readFixedCodes() {
    db::Result<QHash<QString, FixedFunctionality>> fixed = Consultas::LeerFuncionalidadesFijas(session_);
    if (!fixed.ok()) {
        return fixed.status();
    }
    session_.fixedCodes = std::move(fixed.value());
    return db::Status::success();
}

void Login::prepareUsers() {
    db::Status status;
    booTablaVacia = userTableIsEmpty(session_, status);
    if (status.ok()) {
        status = readFixedCodes();
    }
    if (!status.ok()) {
        if (!waitForTheWrite(status)) {
            // The window stays on its connection: the user may try to log in again or leave.
            Ficheros::MostrarError(this, true, kConnectionError, status);
        }
        return;
    }
    if (booTablaVacia) {
        Ficheros::Informar(
            this, QStringLiteral("No ha sido definido ningún usuario en la base de datos. ") + twoReturns() +
                      QStringLiteral(
                          "Esto sucede la primera vez que se inicia la aplicación, o bien cuando se borra o "
                          "reinicia la base de datos.") +
                      twoReturns() +
                      QStringLiteral(
                          "El usuario introducido a continuación en la pantalla de acceso se considerará el "
                          "usuario administrador y se grabará automáticamente en la base de datos."));
        return;
    }
    showRememberedLogin();
    if (booUsuarioRecordado) {
        TxtUsuario->setEnabled(false);
        TxtContra->setEnabled(false);
        if (Parametros::intEspera >= 0) {
            Timer1->start();
        }
    }
}

void Login::LeerUsuarioRecordado() {
    TxtUsuario->setText(Parametros::readSetting(QStringLiteral("USUARIO"), QStringLiteral("COD")));
    // The token is longer than the password box takes; the box only shows that something is there.
    strContraRecordada = Parametros::readSetting(QStringLiteral("USUARIO"), QStringLiteral("PAS")).toLower();
    strSerieRecordada = Parametros::readSetting(QStringLiteral("USUARIO"), QStringLiteral("SER")).toLower();
    booUsuarioRecordado = !TxtUsuario->text().isEmpty() && LoginTokens::looksLikeToken(strContraRecordada);
    if (!booUsuarioRecordado && !strContraRecordada.isEmpty()) {
        // An earlier settings file kept the password's digest, which anybody who reads the database could
        // write there: it is not honoured and goes at once. The code stays, so the user types his password.
        strContraRecordada.clear();
        if (!Parametros::writeSetting(QStringLiteral("USUARIO"), QStringLiteral("PAS"), {})) {
            reportSettingsFailure(this);
        }
    }
    TxtContra->setText(strContraRecordada.left(TxtContra->maxLength()));
}

// The remembered code in its box, the remember box ticked with it; nothing of the database is read.
void Login::showRememberedLogin() {
    LeerUsuarioRecordado();
    const QSignalBlocker quiet(chkRecordar);
    chkRecordar->setChecked(!TxtUsuario->text().isEmpty());
}

// The boxes as a load finds them, the settings file left as it is.
void Login::showNoRememberedLogin() {
    booUsuarioRecordado = false;
    db::wipe(strContraRecordada);
    strSerieRecordada.clear();
    TxtUsuario->clear();
    TxtContra->clear();
    const QSignalBlocker quiet(chkRecordar);
    chkRecordar->setChecked(false);
}

void Login::ComprobarAcceso() {
    finishLoginWrites(LoginWritesRun::Settle);
    setBusyPointer();
    Timer1->stop();
    if (esperaEscritura_) {
        openAfterTheWrite();
        return;
    }
    if (!TxtUsuario->text().isEmpty() && booTablaVacia) {
        createFirstUser();
        return;
    }
    const LoginCheck access = booUsuarioRecordado
                                  ? checkRememberedLogin(session_, TxtUsuario->text(), strContraRecordada,
                                                         strSerieRecordada == computerIdentifier())
                                  : checkTypedLogin(session_, TxtUsuario->text(), TxtContra->text());
    if (!access.ok()) {
        // A check that could not be made says nothing of the login: a remembered one stays as it was, in
        // the settings file and here, and the next try checks it again.
        refuseUnchecked(access.status());
        return;
    }
    const LoginVerdict::Kind verdict = access->kind;
    if (verdict != LoginVerdict::Kind::Granted && booUsuarioRecordado) {
        // The remembered login no longer opens (its token ended: the password changed, or it was made on
        // another computer). What the user types next is a password, checked as typed; the remember box
        // still decides what is written after that login. Left in the settings file, it would be refused
        // again at every start before anything is typed.
        booUsuarioRecordado = false;
        db::wipe(strContraRecordada);
        TxtContra->clear();
        forgetRefusedToken(this);
    }
    switch (verdict) {
    case LoginVerdict::Kind::Granted: {
        std::function<db::Status(bool)> remembered =
            booUsuarioRecordado ? nullptr : rememberLater(access->user);
        db::wipe(strContraRecordada);
        TxtUsuario->clear();
        TxtContra->clear();
        enterSession(access->user, std::move(remembered));
        return;
    }
    case LoginVerdict::Kind::WrongPassword:
        refuse(kWrongPassword);
        return;
    case LoginVerdict::Kind::UnknownUser:
        refuse(kUnknownUser);
        return;
    }
}

void Login::createFirstUser() {
    const LoginCheck created = dovra::createFirstUser(session_, TxtUsuario->text(), TxtContra->text());
    if (!created.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Se ha producido un error al intentar crear el usuario. Compruebe la "
                           "conexión a la base de datos."),
            created.status());
        TxtUsuario->setEnabled(true);
        TxtContra->setEnabled(true);
        TxtUsuario->setFocus();
        setDefaultPointer();
        return;
    }
    booTablaVacia = false;
    if (created->kind != LoginVerdict::Kind::Granted) {
        // Another workstation created the first user meanwhile: this login is checked as any other.
        ComprobarAcceso();
        return;
    }
    enterSession(created->user, rememberLater(created->user));
}

void Login::enterSession(const QString& user, std::function<db::Status(bool lastTry)> remembered) {
    session_.strUsuario = user;
    // The remembered login and the connected mark change nothing on screen: they are written once the
    // main window has painted, and before anything of this window reads them (another login, the remember
    // box unticked, the end of the session).
    rememberedWrite_ = std::move(remembered);
    connectedMarkDue_ = true;
    hide();
    setDefaultPointer();
    if (const auto& start = loginHandOver().startSession) {
        start(session_);
    }
    afterFirstPaint([login = QPointer<Login>(this)] {
        if (login) {
            login->finishLoginWrites(LoginWritesRun::Retry);
        }
    });
}

void Login::refuse(const QString& message) {
    setDefaultPointer();
    Ficheros::MostrarError(this, false, message);
    enableBoxes();
}

// A check that could not be made says nothing of the user: another workstation's write that held the file
// for the whole busy time is the lock every window tells, any other failure the table's, with its details.
// A remembered login keeps its boxes as they were: the accept button checks it again.
void Login::refuseUnchecked(const db::Status& status) {
    setDefaultPointer();
    Ficheros::MostrarError(this, true, uncheckedMessage(status, DatabaseTexts::tableAccessFailure()), status);
    if (!booUsuarioRecordado) {
        enableBoxes();
    }
}

void Login::enableBoxes() {
    TxtUsuario->setEnabled(true);
    TxtContra->setEnabled(true);
    TxtUsuario->setFocus();
}

void Login::AbrirAsistenteConexion() {
    session_.cnnConexion.close();
    if (loadStopped()) {
        return;
    }
    if (const auto& assistant = loginHandOver().openConnectionAssistant) {
        assistant();
    }
}

void Login::recordarToggled(bool ticked) {
    if (ticked) {
        return;
    }
    Timer1->stop();
    forgetRememberedLogin();
    // While the login waits for another workstation's write nothing is typed (its accept only opens the file
    // again): the boxes come with the file.
    TxtUsuario->setEnabled(!esperaEscritura_);
    TxtContra->setEnabled(!esperaEscritura_);
    TxtUsuario->clear();
    TxtContra->clear();
    db::wipe(strContraRecordada);
    booUsuarioRecordado = false;
}

void Login::cambiarContra() {
    setBusyPointer();
    chkRecordar->setChecked(false);
    CambiarContra dialog(session_);
    showModal(dialog);
    setDefaultPointer();
}

bool Login::eventFilter(QObject* watched, QEvent* event) {
    if (watched == imgCambiarContra && event->type() == QEvent::MouseButtonRelease &&
        imgCambiarContra->isEnabled()) {
        cambiarContra();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Login::setVisible(bool visible) {
    QDialog::setVisible(visible && !descargado_ && !reemplazoPendiente_ && !finEscritorio_);
}

void Login::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!cargando_ && !session_.cnnConexion.isOpen() && !esperaEscritura_) {
        // Nothing can be done without the database: the window closes itself, which ends the program.
        QTimer::singleShot(0, this, &Login::close);
    }
}

void Login::reject() {
    close();
}

void Login::closeEvent(QCloseEvent* event) {
    {
        // The end's own writes (the main window's layout, the remembered login, the mark) wait for another
        // workstation's write one busy time in all, and give up what they could not write then.
        const db::OneBusyTime oneWait(session_.cnnConexion);
        if (const auto& unloadMainWindow = loginHandOver().unloadMainWindow) {
            unloadMainWindow();
        }
        // The mark not yet written: the next one says the same.
        connectedMarkDue_ = false;
        finishLoginWrites(LoginWritesRun::Settle);
        if (!session_.strUsuario.isEmpty() && !session_.ended()) {
            static_cast<void>(DesconectarUsuario(session_, session_.strUsuario));
        }
    }
    session_.end();
    Recursos::descargar();
    event->accept();
}

} // namespace dovra
