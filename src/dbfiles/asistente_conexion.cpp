/*
 * Runs a four-step dialog that ends with the program's settings pointing at a database file,
 * either made from a template or already existing. The constructor builds the panels of all steps,
 * and showStep() decides which panel and buttons are seen from the step number and the option
 * chosen. The path lives in TxtRutaBD. Leaving step 2 creates or tests the database and, only when
 * that succeeds, stores the path, so step 3 is reached with the setting already written. aceptar()
 * then closes the dialog and, if asked, queues a return to the login, while other ways out pass
 * through closeEvent() and its question.
 */
#include <dbfiles/asistente_conexion.h>

#include <db/journal_decision.h>
#include <dbfiles/database_messages.h>
#include <dbfiles/database_proof.h>
#include <dbfiles/database_replacement.h>
#include <dbfiles/login_restart.h>
#include <dbfiles/new_database.h>
#include <dbfiles/window_parts.h>
#include <dovra/build_config.h>
#include <foundation/closing_question.h>
#include <foundation/consultas.h>
#include <foundation/ficheros.h>
#include <foundation/login.h>
#include <foundation/parametros.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/twips.h>

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace dovra {

namespace {

constexpr int kWidth = 9735;
constexpr int kHeight = 5610;
constexpr int kPanelWidth = 7440;
// Leaves a margin of 120 twips on both sides of a panel: 7440 - 240 = 7200, with texts placed at
// left 120.
constexpr int kTextWidth = kPanelWidth - 240;
constexpr int kButtonTop = 4935;

const QString kPictures = QStringLiteral("dbfiles");

QString twoReturns() {
    return QStringLiteral("\r\r");
}

// Places a button of 1215 by 495 twips in the bottom row, so callers give only its left edge. The
// row ends at 4935 + 495 = 5430, which is 180 above the window's lower edge.
QPushButton* addButton(QWidget& window, const QString& name, const QString& picture, const QString& toolTip,
                       int left) {
    QPushButton* button = addPictureButton(window, name, picturePath(kPictures, picture), toolTip.trimmed(),
                                           twipsRect(left, kButtonTop, 1215, 495));
    // The button was made with the trimmed text; the tool tip itself keeps the blanks around it,
    // so it has to be set after the creation.
    button->setToolTip(toolTip);
    return button;
}

// The database's connection test: a connection of its own, not one of the session's.
db::Status openDatabase(const QString& path) {
    // A file that is no database of this program is refused before a connection that could write into it.
    if (db::Status proved = checkProgramDatabase(path, &Parametros::databasePassword); !proved.ok()) {
        return proved;
    }
    db::ConnectionOptions options;
    options.path = path;
    options.password = &Parametros::databasePassword;
    // As the session will open it: over the network, a file another computer holds in WAL is refused here
    // already.
    options.journalMode = Parametros::journalMode();
    // Local to the test: the caller gets only the status, and the session's connections play no
    // part in it.
    db::Connection connection;
    return connection.open(options);
}

// Compares the absolute paths first, which also works for a file that does not exist yet. When
// they differ and the first file exists, QFileInfo decides whether the two spellings lead to one
// file. A new database relies on this to know whether the session has to let go of the file.
bool sameFile(const QString& first, const QString& second) {
    return QFileInfo(first).absoluteFilePath() == QFileInfo(second).absoluteFilePath() ||
           (QFileInfo::exists(first) && QFileInfo(first) == QFileInfo(second));
}

const QString kUnfinished = QStringLiteral(
    "La configuración todavía no ha finalizado. ¿Desea interrumpir la configuración y salir del asistente?");

const QString kTestFailed =
    QStringLiteral("La prueba de conexión para la ruta de base de datos introducida ha "
                   "fallado.");

// A refusal that tells the user what to do there (a share the file cannot be used on, a file another
// computer holds in WAL) is the message itself, as at the login; any other failure goes in the details.
void showTestFailure(QWidget* owner, const db::Status& status) {
    Ficheros::MostrarError(owner, true, db::isNetworkRefusal(status) ? status.description() : kTestFailed,
                           status);
}

} // namespace

// Builds every panel and button once; moving between steps later only shows and hides them. The
// panels are numbered 0 to 3, and showStep() depends on that numbering.
AsistenteConexion::AsistenteConexion(QWidget* owner)
    : WindowBase({.name = QStringLiteral("AsistenteConexion"),
                  .caption = QStringLiteral("Asistente de conexión a la base de datos"),
                  .widthTwips = kWidth,
                  .heightTwips = kHeight,
                  .helpKey = QStringLiteral("CON_ASI")},
                 owner) {
    addTitleBand(QStringLiteral("Asistente de conexión"),
                 QPixmap(picturePath(kPictures, QStringLiteral("titulo_asistente"))));
    imgFondoLateral = addSideBand(*this, twipsRect(0, 555, 2055, kHeight - 555));

    QLabel* welcome = addPanel(0, QStringLiteral("Bienvenido al asistente de conexión"));
    addText(*welcome, QStringLiteral("labBienvenida"),
            QStringLiteral(
                "El asistente de conexión le guiará paso a paso para la correcta conexión a la base de "
                "datos. Para avanzar al paso siguiente pulse el botón Siguiente. En cualquier momento "
                "podrá retroceder al paso anterior tan sólo con pulsar el botón Anterior."),
            twipsRect(120, 720, kTextWidth, 1500));
    addText(*welcome, QStringLiteral("labIniciar"),
            QStringLiteral("Pulse el botón Siguiente para iniciar la configuración."),
            twipsRect(120, 2400, kTextWidth, 480));

    QLabel* choice = addPanel(1, QStringLiteral("Conexión a la base de datos"));
    addText(*choice, QStringLiteral("labOpciones"),
            QStringLiteral(
                "Seleccione una de las opciones siguientes. La primera opción crea una nueva base de "
                "datos. Esta opción se utiliza la primera vez que se instala la aplicación en una red "
                "local. La segunda opción es para conectar a una base de datos que ya ha sido creada por "
                "otra instalación."),
            twipsRect(120, 720, kTextWidth, 1500));
    OptNueva = new QRadioButton(QStringLiteral("Crear una nueva base de datos"), choice);
    OptNueva->setObjectName(QStringLiteral("OptNueva"));
    OptNueva->setGeometry(twipsRect(360, 2400, kTextWidth - 240, 300));
    // Radio buttons under the same parent exclude each other, and one is checked from the start.
    // The rest of the class can therefore read OptNueva alone and take "not checked" as the
    // existing database.
    OptNueva->setChecked(true);
    OptExistente = new QRadioButton(QStringLiteral("Conectar a una base de datos existente"), choice);
    OptExistente->setObjectName(QStringLiteral("OptExistente"));
    OptExistente->setGeometry(twipsRect(360, 2820, kTextWidth - 240, 300));

    QLabel* path = addPanel(2, QStringLiteral("Ruta de la base de datos"));
    addText(*path, QStringLiteral("labRuta"), QStringLiteral("Ruta de la base de datos:"),
            twipsRect(120, 720, kTextWidth, 255));
    TxtRutaBD = new QLineEdit(path);
    TxtRutaBD->setObjectName(QStringLiteral("TxtRutaBD"));
    TxtRutaBD->setGeometry(twipsRect(120, 1020, kTextWidth - 480, 315));
    // The filter watches for the focus leaving the field, when a trailing slash is removed from
    // the path.
    TxtRutaBD->installEventFilter(this);
    ImgRutaBD = new QLabel(path);
    ImgRutaBD->setObjectName(QStringLiteral("ImgRutaBD"));
    ImgRutaBD->setPixmap(QPixmap(QStringLiteral(":/dovra/dbfiles/examinar.png")));
    ImgRutaBD->setScaledContents(true);
    ImgRutaBD->setGeometry(twipsRect(kTextWidth - 240, 990, 360, 360));
    ImgRutaBD->setToolTip(QStringLiteral(" Examinar "));
    ImgRutaBD->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter() turns the release of the mouse button over
    // the picture into examinar().
    ImgRutaBD->installEventFilter(this);
    // Starts at the same place as LabExistente. showStep() shows one of the two according to the
    // option, so they never overlap on screen.
    LabNueva = addText(
        *path, QStringLiteral("LabNueva"),
        QStringLiteral("Introduzca la ruta donde desea crear la nueva base de datos. Normalmente esta "
                       "ruta corresponderá a una unidad de red compartida a la que podrán acceder "
                       "todas las máquinas que tengan instalada la aplicación. Si la base de datos ya "
                       "existe, será sobrescrita y por lo tanto se borrará. Si no se especifica nombre "
                       "de fichero el sistema le proporcionará un nombre por defecto."),
        twipsRect(120, 1500, kTextWidth, 1800));
    // Chooses the template that crearBaseDatos() copies: the sample one when checked, the empty
    // one otherwise. Both markers are filled by one arg() call, so a percent sign in the user name
    // is not taken for a marker.
    chkPrueba = new QCheckBox(QStringLiteral("Cargar datos de prueba (usuario: %1, contraseña: %2)")
                                  .arg(usuarioDatosPrueba(), contrasenaDatosPrueba()),
                              path);
    chkPrueba->setObjectName(QStringLiteral("chkPrueba"));
    chkPrueba->setGeometry(twipsRect(120, 3480, kTextWidth, 300));
    LabExistente =
        addText(*path, QStringLiteral("LabExistente"),
                QStringLiteral("Introduzca la ruta y el nombre de archivo correspondiente a la base de "
                               "datos a la que desea conectar. Esta base de datos habrá sido creada por "
                               "otra instalación de esta aplicación."),
                twipsRect(120, 1500, kTextWidth, 1200));

    QLabel* end =
        addPanel(3, QStringLiteral("Fin del asistente de configuración de la conexión a la base de datos"));
    addText(*end, QStringLiteral("labFin"),
            QStringLiteral(
                "La nueva configuración de conexión tendrá efecto cuando reinicie la aplicación. Si la "
                "nueva conexión fallara por algún motivo, el sistema lanzará automáticamente este "
                "asistente de conexión para volver a configurar correctamente la conexión a la base de "
                "datos."),
            twipsRect(120, 1020, kTextWidth, 1500));
    chkReiniciar = new QCheckBox(
        QStringLiteral("Reiniciar la aplicación ahora para que la nueva configuración tenga efecto."), end);
    chkReiniciar->setObjectName(QStringLiteral("chkReiniciar"));
    chkReiniciar->setGeometry(twipsRect(120, 2760, kTextWidth, 300));
    chkReiniciar->setChecked(true);

    botProbar = addButton(*this, QStringLiteral("botProbar"), QStringLiteral("probar"),
                          QStringLiteral(" Probar conexión para la ruta introducida "), 2175);
    BotAnterior = addButton(*this, QStringLiteral("BotAnterior"), QStringLiteral("anterior"),
                            QStringLiteral(" Ir al paso anterior "), 5595);
    BotSiguiente = addButton(*this, QStringLiteral("BotSiguiente"), QStringLiteral("siguiente"),
                             QStringLiteral(" Ir al paso siguiente "), 6870);
    // Takes the same place as BotSiguiente; showStep() replaces one with the other on the last
    // step.
    BotAceptar = addButton(*this, QStringLiteral("BotAceptar"), QStringLiteral("finalizar"),
                           QStringLiteral(" Finalizar configuración  "), 6870);
    BotAceptar->setDefault(true);
    BotCancelar = addButton(*this, QStringLiteral("BotCancelar"), QStringLiteral("cancelar"),
                            QStringLiteral(" Cancelar la configuración  "), 8280);

    connect(BotSiguiente, &QPushButton::clicked, this, &AsistenteConexion::siguiente);
    connect(BotAnterior, &QPushButton::clicked, this, &AsistenteConexion::anterior);
    connect(BotAceptar, &QPushButton::clicked, this, &AsistenteConexion::aceptar);
    // Connected to close() so that the click arrives at closeEvent(), where the question is asked.
    connect(BotCancelar, &QPushButton::clicked, this, &QDialog::close);
    connect(botProbar, &QPushButton::clicked, this, &AsistenteConexion::probar);
    // Leaving before the last step asks first, however the assistant is left: its close box, Escape,
    // "Cancelar", or a log-out of the desktop that lets the program ask.
    declareClosingQuestion(
        *this, [this] { return intPaso >= 3 || Ficheros::Preguntar(this, kUnfinished) == Answer::Yes; });

    // Has to come last: it reads OptNueva and touches the panels, the buttons and the labels, so
    // all of them must exist by now.
    showStep(0);
}

// Makes the panel of one step, with its heading, and files it in PicPanel under the step's number.
// The panels share one rectangle and lie on top of each other, so exactly one may be visible. step
// must be a valid index of PicPanel, and each slot must be filled before showStep() runs, because
// it uses them all without a null check.
QLabel* AsistenteConexion::addPanel(int step, const QString& title) {
    auto* panel = new QLabel(this);
    panel->setObjectName(QStringLiteral("PicPanel"));
    panel->setPixmap(QPixmap(QStringLiteral(":/dovra/dbfiles/fondo_asistente.png")));
    panel->setScaledContents(true);
    panel->setGeometry(twipsRect(2175, 675, kPanelWidth, 4080));
    QLabel* heading =
        addText(*panel, QStringLiteral("labPaso%1").arg(step), title, twipsRect(120, 120, kTextWidth, 495));
    QFont font = heading->font();
    font.setBold(true);
    // The heading is a quarter larger than the window's text: 8 points become 10.
    font.setPointSizeF(font.pointSizeF() * 1.25);
    heading->setFont(font);
    PicPanel[std::size_t(step)] = panel;
    return panel;
}

// Works out the whole look of the window from the step and the option, with nothing carried over
// from the step before. With the existing database chosen, step 2 shows the test button and
// LabExistente; step 3 hides every button of the row except BotAceptar.
void AsistenteConexion::showStep(int step) {
    intPaso = step;
    for (std::size_t i = 0; i < PicPanel.size(); ++i) {
        PicPanel[i]->setVisible(int(i) == step);
    }
    const bool last = step == 3;
    // Read at each change of step. The option can be altered by hand only on step 1, and leaving
    // that step comes through here, so the labels of step 2 match the choice without a handler on
    // the radio buttons.
    const bool nueva = OptNueva->isChecked();
    // On the first step the button stays in view but disabled, which keeps anterior() from going
    // below 0.
    BotAnterior->setEnabled(step > 0);
    BotAnterior->setVisible(!last);
    BotSiguiente->setVisible(!last);
    BotCancelar->setVisible(!last);
    BotAceptar->setVisible(last);
    // Only an existing database can be tested; a new one is not there until the user moves on from
    // this step.
    botProbar->setVisible(step == 2 && !nueva);
    LabNueva->setVisible(nueva);
    chkPrueba->setVisible(nueva);
    LabExistente->setVisible(!nueva);
}

// Arriving at the last step is the commit. Unlike the steps before it, it can fail: the user then stays where
// the path can be corrected, and the settings keep the path they had.
void AsistenteConexion::siguiente() {
    if (intPaso == 2) {
        setBusyPointer();
        const bool done = OptNueva->isChecked() ? crearBaseDatos() : conectarExistente();
        // Both functions have already restored the pointer before showing a failure, so after a
        // failure this is a second call; after a success it is the one that ends the busy pointer.
        setDefaultPointer();
        if (!done) {
            return;
        }
        // Reads the field again after the work: crearBaseDatos() has put the complete file path in
        // it, so a typed folder is stored with the file name added.
        Parametros::writeSetting(QStringLiteral("CONEXION"), QStringLiteral("CAD"), TxtRutaBD->text());
        booCompleta = true;
    }
    // The button is hidden on step 3, so the step never goes past the last panel.
    showStep(intPaso + 1);
}

void AsistenteConexion::anterior() {
    showStep(intPaso - 1);
}

// Makes the new database in a fixed order: refuse an unsuitable share, create the folder, release
// the session's hold on the file, stage the template, then replace. Answers true only when the
// replacement took place; otherwise the reason has been shown and a session connection closed here
// has been asked to open again.
bool AsistenteConexion::crearBaseDatos() {
    const NewDatabasePath path = rutaNuevaBaseDatos(TxtRutaBD->text());
    // On a share the file cannot be used on, nothing is made: neither the folder nor the staged copy.
    if (const db::Status refused = db::refuseShareWithoutLocks(path.file); !refused.ok()) {
        // The message waits for the user, so the busy pointer set by siguiente() has to go first.
        setDefaultPointer();
        showTestFailure(this, refused);
        return false;
    }
    if (!path.folderToCreate.isEmpty()) {
        Consultas::CrearDirectorio(this, path.folderToCreate);
    }
    // Shows the user the full path in use, and is also how siguiente() gets the path it stores.
    TxtRutaBD->setText(path.file);

    // The session's own connections on the file would keep the replacement out.
    Login* login = Login::cargado();
    // The assistant can run without a login window, so login may be null; sessionFile is then
    // false and guards every later use of it.
    const bool sessionFile = login && sameFile(path.file, Parametros::strRutaBD);
    // Must be noted before the close below, since afterwards isOpen() could no longer tell whether
    // there is a connection to restore.
    const bool sessionWasOpen = sessionFile && login->session().cnnConexion.isOpen();
    if (sessionFile) {
        login->session().cnnConexion.close();
        login->session().pool.CerrarConexiones();
    }
    StagedDatabase staged(path.file);
    const char* source = chkPrueba->isChecked() ? build::kSampleTemplateName : build::kEmptyTemplateName;
    const ErrorInfo staging =
        stageTemplate(staged, QString::fromLatin1(source), &Parametros::databasePassword);
    // A failed staging is wrapped as a failed replacement, so replaceDatabase() is not called
    // without a staged copy and both kinds of failure share the message code below.
    const Replacement replacement = !staging.ok() ? Replacement{Replacement::Outcome::Failed, staging}
                                                  : replaceDatabase(staged, &Parametros::databasePassword);
    if (replacement.replaced()) {
        // After a success the session's connections that were closed above stay closed; only the
        // failure path reopens one.
        return true;
    }
    // Puts back only what was open before, with the session's own path and journal mode. The pool
    // gets no connection here.
    if (sessionWasOpen) {
        db::ConnectionOptions options;
        options.path = Parametros::strRutaBD;
        options.password = &Parametros::databasePassword;
        options.journalMode = Parametros::journalMode();
        // Should the file not open again, the next read on the session reports it; what the user needs to
        // know now is why the replacement failed.
        static_cast<void>(login->session().cnnConexion.open(options));
    }
    setDefaultPointer();
    // A file in use has a message of its own; for other failures the general text is handed over
    // as the wording to use with the replacement's result. The error itself goes along in both
    // cases.
    Ficheros::MostrarError(
        this, true,
        replacement.outcome == Replacement::Outcome::InUse
            ? mensajeBaseDatosEnUso()
            : replacementFailureText(replacement, QStringLiteral("Error indefinido. Se ha producido un error "
                                                                 "al crear la base de datos")),
        replacement.error);
    return false;
}

// Tests the path exactly as typed and leaves the storing to siguiente(), so a failed test changes
// no setting.
bool AsistenteConexion::conectarExistente() {
    const db::Status status = openDatabase(TxtRutaBD->text());
    if (!status.ok()) {
        setDefaultPointer();
        showTestFailure(this, status);
    }
    return status.ok();
}

// Runs the same test as moving on does, but neither stores the path nor changes the step. A
// success is not remembered: siguiente() tests again, as the path may have been edited since.
void AsistenteConexion::probar() {
    const db::Status status = openDatabase(TxtRutaBD->text());
    if (status.ok()) {
        Ficheros::Informar(this,
                           QStringLiteral("La prueba de conexión ha resultado satisfactoria para la ruta de "
                                          "base de datos:") +
                               twoReturns() + TxtRutaBD->text());
    } else {
        showTestFailure(this, status);
    }
}

// A new database asks for a folder, an existing one for a file. The filter is a list of
// description and pattern pairs, each part ended by a null character, so a further file type needs
// both parts and both nulls.
void AsistenteConexion::examinar() {
    TxtRutaBD->setText(OptNueva->isChecked()
                           ? Consultas::SeleccionarCarpeta(this)
                           : Consultas::SeleccionarFichero(
                                 this, QStringLiteral("Archivo de datos (*.dat)") + QChar(0) +
                                           QStringLiteral("*.dat") + QChar(0) +
                                           QStringLiteral("Base de datos de Microsoft Access (*.mdb)") +
                                           QChar(0) + QStringLiteral("*.mdb") + QChar(0) +
                                           QStringLiteral("Todos los archivos (*.*)") + QChar(0) +
                                           QStringLiteral("*.*") + QChar(0)));
}

void AsistenteConexion::aceptar() {
    // Read before accept(), so that nothing after the dialog has been closed depends on its
    // widgets.
    const bool restart = chkReiniciar->isChecked();
    accept();
    if (!restart) {
        return;
    }
    // From the event loop: the login window that showed the assistant may still be in its own load. Then it
    // is never shown: the login the restart brings is the first the user sees.
    QPointer<Login> enCarga = Login::cargado();
    if (enCarga && enCarga->cargando()) {
        enCarga->setReplacementQueued(true);
    } else {
        // Null means that no login is being held back, and the failure branch of the queued call
        // then has nothing to show.
        enCarga = nullptr;
    }
    // The call belongs to the application object and captures only the guarded login pointer, not
    // the assistant, which may be gone when the event loop gets to it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [enCarga] {
            if (volverALogin(&Parametros::CargarParametrosIni, RememberedLogin::Keep)) {
                if (Login* login = Login::cargado()) {
                    // Login::cargado() is asked again because after the return the loaded login
                    // may be another window than the one noted in enCarga.
                    login->TxtUsuario->setFocus();
                }
            } else if (enCarga && enCarga == Login::cargado()) {
                // The return to the login did not happen, so the window held back during its load
                // is released and shown; otherwise the user would be left without a login. The
                // condition before it skips a login that was destroyed or replaced meanwhile.
                enCarga->setReplacementQueued(false);
                enCarga->show();
            }
        },
        Qt::QueuedConnection);
}

// Prepares the assistant for a known file without moving it from its step. Checking this option
// unchecks OptNueva, and the labels of step 2 follow at the next showStep().
void AsistenteConexion::proponerExistente(const QString& path) {
    OptExistente->setChecked(true);
    TxtRutaBD->setText(path);
}

// The help reads the catalogue, so it opens only while the login window holds a connection.
bool AsistenteConexion::helpAvailable() const {
    Login* login = Login::cargado();
    return login && login->session().cnnConexion.isOpen();
}

bool AsistenteConexion::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImgRutaBD && event->type() == QEvent::MouseButtonRelease) {
        examinar();
        // The release is consumed here. The focus event below is passed on instead, because the
        // line edit needs it for its own handling.
        return true;
    }
    if (watched == TxtRutaBD && event->type() == QEvent::FocusOut) {
        const QString text = TxtRutaBD->text();
        // Removes one trailing slash: "/datos/" becomes "/datos". The size test keeps a lone "/",
        // which would otherwise turn into an empty path.
        if (text.size() > 1 && text.endsWith(QLatin1Char('/'))) {
            TxtRutaBD->setText(text.chopped(1));
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape and "Cancelar" leave the way the close box does, with its question.
void AsistenteConexion::reject() {
    // QDialog's own reject() would end the dialog without passing through closeEvent(), and so
    // without the question.
    close();
}

// The single place where leaving is allowed or refused. On the last step the declared question
// answers yes without asking, since the path is already stored.
void AsistenteConexion::closeEvent(QCloseEvent* event) {
    if (!closingAllowed(*this)) {
        event->ignore();
        return;
    }
    event->accept();
    // Ends the dialog with done() directly: reject() is overridden to call close(), which would
    // lead back here. The result is Rejected even when the window is closed on the last step,
    // after the path was stored; booCompleta is what records that.
    QDialog::done(QDialog::Rejected);
}

} // namespace dovra
