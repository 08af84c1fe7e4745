/*
 * Window that writes the database to a backup archive and restores it from one. The folder tree's
 * current row is the only record of the chosen folder: the drive box and the constructor set it
 * through seleccionarCarpeta, and both actions read it through carpetaDestino. A backup is made
 * directly from iniciar, while a restore is first unpacked into a staged database and then handed
 * to sustituirBaseDatos, which reports its outcome through a callback.
 */
#include <dbfiles/copias_seguridad.h>

#include <db/journal_decision.h>
#include <dbfiles/database_backup.h>
#include <dbfiles/database_messages.h>
#include <dbfiles/database_replacement.h>
#include <dbfiles/database_restore.h>
#include <dbfiles/login_restart.h>
#include <dbfiles/window_parts.h>
#include <foundation/consultas.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/parametros.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/program.h>
#include <foundation/twips.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

namespace dovra {

namespace {

// Sizes are in twips, the unit twipsRect takes. kInner leaves the left margin free on both sides:
// 7815 - 2 * 240 = 7335.
constexpr int kWidth = 7815;
constexpr int kHeight = 6705;
constexpr int kLeft = 240;
constexpr int kInner = kWidth - 2 * kLeft;

QString twoReturns() {
    return QStringLiteral("\r\r");
}

// Both password boxes are built here so that they share the limit of 30 characters. The boxes cut
// longer input without a message, and with equal limits the same long password is cut alike in
// both and still compares equal in iniciar.
QLineEdit* addPasswordBox(QWidget& window, const QString& name, const QRect& geometry) {
    auto* box = new QLineEdit(&window);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(30);
    return box;
}

// General text for restore errors, given to leadingText and replacementFailureText along with the
// error itself.
const QString kRestoreFailed =
    QStringLiteral("Error indefinido. Se ha producido un error al restaurar la copia de seguridad.");

// A wrong password is something the user can correct, so it gets its own message without error
// details. Other failures are wrapped in an ErrorInfo that keeps the number and description of the
// zip status.
void showRestoreFailure(const zip::Status& result) {
    if (result.number() == zip::status::kBadPassword) {
        Ficheros::MostrarErrorGeneral(false,
                                      QStringLiteral("Error de contraseña. Se ha producido un error al "
                                                     "restaurar la copia de seguridad, la contraseña "
                                                     "introducida no es válida."));
        return;
    }
    const ErrorInfo error(result.number(), result.description(), program::name());
    Ficheros::MostrarErrorGeneral(true, leadingText(error, kRestoreFailed), error);
}

// Handed to sustituirBaseDatos as a plain function pointer. It uses no member of the window and
// gives Informar a null parent, so it doesn't depend on CopiasSeguridad still existing when it is
// called. The switch has no default: a new outcome needs its own case or it would pass without a
// message.
void showReplacementOutcome(const Replacement& replacement) {
    switch (replacement.outcome) {
    case Replacement::Outcome::Replaced:
        Ficheros::Informar(nullptr, QStringLiteral("Se ha restaurado la copia de seguridad correctamente. ") +
                                        twoReturns() + QStringLiteral("El sistema ha sido reiniciado."));
        return;
    case Replacement::Outcome::InUse:
        Ficheros::MostrarErrorGeneral(true, mensajeBaseDatosEnUso(), replacement.error);
        return;
    case Replacement::Outcome::Failed:
        Ficheros::MostrarErrorGeneral(true, replacementFailureText(replacement, kRestoreFailed),
                                      replacement.error);
        return;
    }
}

} // namespace

// Builds the controls first, then sets the starting drive and folder, and connects the signals
// last, so that filling the window doesn't run the handlers.
CopiasSeguridad::CopiasSeguridad()
    : WindowBase({.name = QStringLiteral("CopiasSeguridad"),
                  .caption = QStringLiteral("Copias de seguridad"),
                  .flags = kFixedWindow,
                  .widthTwips = kWidth,
                  .heightTwips = kHeight,
                  .helpKey = QStringLiteral("CON_COP"),
                  .deleteOnClose = true}) {
    setBusyPointer();
    addTitleBand(QStringLiteral("Copias de seguridad"),
                 QPixmap(picturePath(QStringLiteral("dbfiles"), QStringLiteral("titulo_copias"))));

    Label1 = addText(*this, QStringLiteral("Label1"),
                     QStringLiteral("Seleccione la carpeta de destino para la copia de seguridad"),
                     twipsRect(kLeft, 720, kInner, 255));
    Drive1 = new QComboBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setGeometry(twipsRect(kLeft, 1020, 4215, 315));

    folders_ = new QFileSystemModel(this);
    // Directories are listed and files left out, so the tree offers only places where a backup can
    // be put.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath(QString());
    Dir1 = new QTreeView(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setModel(folders_);
    // Column 0 holds the folder name. The others, such as size and date, are hidden to leave a
    // plain folder list.
    for (int column = 1; column < folders_->columnCount(); ++column) {
        Dir1->hideColumn(column);
    }
    Dir1->header()->hide();
    Dir1->setGeometry(twipsRect(kLeft, 1395, kInner, 2055));

    Label2 = addText(
        *this, QStringLiteral("Label2"),
        QStringLiteral("Haga doble clic sobre la carpeta que desea seleccionar para situar la copia de "
                       "seguridad"),
        twipsRect(kLeft, 3510, kInner, 495));
    chkEncriptar =
        new QCheckBox(QStringLiteral("Encriptar la copia de seguridad con la siguiente contraseña"), this);
    chkEncriptar->setObjectName(QStringLiteral("chkEncriptar"));
    chkEncriptar->setGeometry(twipsRect(kLeft, 4005, kInner, 255));
    labContra = addText(*this, QStringLiteral("labContra"), QStringLiteral("Contraseña:"),
                        twipsRect(kLeft + 240, 4380, 1935, 255));
    txtContra = addPasswordBox(*this, QStringLiteral("txtContra"), twipsRect(2415, 4340, 3000, 315));
    labRepetir = addText(*this, QStringLiteral("labRepetir"), QStringLiteral("Repetir contraseña:"),
                         twipsRect(kLeft + 240, 4770, 1935, 255));
    txtRepetir = addPasswordBox(*this, QStringLiteral("txtRepetir"), twipsRect(2415, 4730, 3000, 315));
    Label3 =
        addText(*this, QStringLiteral("Label3"),
                QStringLiteral("Para restaurar una copia de seguridad pulse el botón Restaurar y obvie los "
                               "controles de selección"),
                twipsRect(kLeft, 5220, kInner, 495));

    botIniciar =
        addPictureButton(*this, QStringLiteral("botIniciar"), QStringLiteral(":/dovra/dbfiles/iniciar.png"),
                         QStringLiteral("Iniciar"), twipsRect(3375, 5865, 1215, 495));
    botIniciar->setToolTip(QStringLiteral(" Iniciar copia de seguridad "));
    botRestaurar = addPictureButton(*this, QStringLiteral("botRestaurar"),
                                    QStringLiteral(":/dovra/dbfiles/restaurar.png"),
                                    QStringLiteral("Restaurar"), twipsRect(4725, 5865, 1215, 495));
    botRestaurar->setToolTip(QStringLiteral(" Restaurar copia de seguridad "));
    BotSalir =
        addPictureButton(*this, QStringLiteral("BotSalir"), QStringLiteral(":/dovra/dbfiles/salir.png"),
                         QStringLiteral("Salir"), twipsRect(6075, 5865, 1215, 495));
    BotSalir->setToolTip(QStringLiteral(" Salir  "));
    addHelpPicture(twipsRect(kLeft, 5930, 360, 360));

    // The box starts unticked and toggled is emitted only on a change, so the password controls
    // have to be disabled by hand here.
    encriptarToggled(false);
    fillDrives();
    // The window opens on the database's own folder.
    const QString databaseFolder = QFileInfo(Parametros::strRutaBD).absolutePath();
    // Needs the list from fillDrives, because the entry is found by the root path stored as its
    // data. If the database's volume isn't listed, findData gives -1 and the box shows no
    // selection.
    const int drive = Drive1->findData(QStorageInfo(databaseFolder).rootPath());
    {
        const QSignalBlocker quiet(Drive1);
        Drive1->setCurrentIndex(drive);
    }
    seleccionarCarpeta(databaseFolder);

    // The folders are read in the background: the chosen one comes into view once its rows are there.
    connect(folders_, &QFileSystemModel::directoryLoaded, this,
            [this] { Dir1->scrollTo(Dir1->currentIndex()); });
    // activated is emitted when the user picks an entry, even the one already shown, so picking
    // the same drive again takes the tree back to its root. Setting the index from code doesn't
    // emit it.
    connect(Drive1, &QComboBox::activated, this, &CopiasSeguridad::driveChosen);
    connect(chkEncriptar, &QCheckBox::toggled, this, &CopiasSeguridad::encriptarToggled);
    connect(botIniciar, &QPushButton::clicked, this, &CopiasSeguridad::iniciar);
    connect(botRestaurar, &QPushButton::clicked, this, &CopiasSeguridad::restaurar);
    connect(BotSalir, &QPushButton::clicked, this, &QWidget::close);
}

// With no current row the model returns an empty path, which restaurar replaces with the
// database's folder.
QString CopiasSeguridad::carpetaDestino() const {
    return folders_->filePath(Dir1->currentIndex());
}

// Expands the ancestors so that the row can be seen, but leaves the folder itself as it was: for
// /srv/datos/norte it opens /srv/datos, then /srv, then the root. A path the model can't find
// gives an invalid index, so the loop is skipped and the tree is left without a current row.
void CopiasSeguridad::seleccionarCarpeta(const QString& folder) {
    const QModelIndex index = folders_->index(folder);
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent()) {
        Dir1->expand(parent);
    }
    Dir1->setCurrentIndex(index);
    Dir1->scrollTo(index);
}

// The volumes mounted on this computer stand for the drives.
void CopiasSeguridad::fillDrives() {
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        // Volumes that aren't ready are left out, and one mounted twice under the same root is
        // listed once, because findData already finds its path.
        if (volume.isValid() && volume.isReady() && Drive1->findData(volume.rootPath()) < 0) {
            // The label is added only when it says more than the path: D:/ named Datos shows as
            // "D:/ [Datos]", while a volume whose display name is its root shows the root alone.
            // Lookups use the stored root path, never this text.
            const QString name =
                volume.displayName() == volume.rootPath()
                    ? volume.rootPath()
                    : volume.rootPath() + QStringLiteral(" [") + volume.displayName() + QLatin1Char(']');
            Drive1->addItem(name, volume.rootPath());
        }
    }
}

void CopiasSeguridad::driveChosen(int index) {
    const QString root = Drive1->itemData(index).toString();
    const QFileInfo folder(root);
    // The root is tested before the tree moves, so a drive that can't be read leaves the selected
    // folder unchanged.
    if (!folder.isDir() || !folder.isReadable()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error al acceder al dispositivo. Compruebe que ha introducido "
                           "correctamente el disquette, CD ROM, DVD ROM, etc."),
            ErrorInfo(75, QStringLiteral("No se puede leer \"%1\".").arg(root), program::name()));
        return;
    }
    seleccionarCarpeta(root);
}

// Unticking also empties both boxes. iniciar relies on this: without encryption the two texts are
// equal, so its comparison passes, and a password typed earlier doesn't return when the box is
// ticked again.
void CopiasSeguridad::encriptarToggled(bool ticked) {
    for (QWidget* control : std::initializer_list<QWidget*>{labContra, txtContra, labRepetir, txtRepetir}) {
        control->setEnabled(ticked);
    }
    for (QLineEdit* box : {txtContra, txtRepetir}) {
        paintLocked(*box, !ticked);
        if (!ticked) {
            box->clear();
        }
    }
}

void CopiasSeguridad::iniciar() {
    setBusyPointer();
    // This test has to come before the comparison. With encryption ticked and both boxes empty the
    // texts match, and the backup would go ahead with an empty password.
    if (chkEncriptar->isChecked() && txtContra->text().isEmpty()) {
        Ficheros::MostrarError(
            this, false,
            QStringLiteral("No ha introducido una contraseña. Por favor, introduzca la contraseña "
                           "o deshabilite el cajetín de encriptar."));
    } else if (txtRepetir->text() != txtContra->text()) {
        Ficheros::MostrarError(
            this, false,
            QStringLiteral("Las contraseñas introducidas no coinciden. Por favor introduzca la "
                           "misma contraseña en ambos campos."));
    } else {
        // The path is worked out once, so the message names the same file that was handed to
        // HacerCopiaSeguridad.
        const QString archive = archivoCopiaSeguridad(carpetaDestino());
        // An unticked box passes a null string as the password. The success message depends on the
        // returned value, so a failed backup never shows it.
        if (HacerCopiaSeguridad(this, Parametros::strRutaBD, archive,
                                chkEncriptar->isChecked() ? txtContra->text() : QString())) {
            Ficheros::Informar(
                this, QStringLiteral("Se ha realizado satisfactoriamente la copia de seguridad en el "
                                     "fichero: ") +
                          twoReturns() + archive);
        }
    }
    // Each branch above ends here, so the pointer is restored after a refused password as well as
    // after a backup.
    setDefaultPointer();
}

// The backup is taken out and checked while the user is still logged in: a wrong password or an archive that
// is no backup of this program is reported without ending the session. Only a sound database is swapped in,
// once every window has closed.
void CopiasSeguridad::restaurar() {
    // A share the database cannot be used on is refused before the user chooses a backup or gives up data.
    if (const db::Status refused = db::refuseShareWithoutLocks(Parametros::strRutaBD); !refused.ok()) {
        Ficheros::MostrarErrorGeneral(true, leadingText(refused, kRestoreFailed), refused);
        return;
    }
    // The chooser opens where the window stands: the database's folder, or the one chosen for the backups.
    const QString shown = carpetaDestino();
    // The filter is a run of label and pattern pairs, each piece closed by a null character, so
    // two pairs need four of them. The second pair lets the user pick a file with another
    // extension; whether it really is a backup is decided later by stageBackup.
    const QString archive = Consultas::SeleccionarFichero(
        this,
        QStringLiteral("Archivo comprimido zip (*.zip)") + QChar(0) + QStringLiteral("*.zip") + QChar(0) +
            QStringLiteral("Todos los archivos (*.*)") + QChar(0) + QStringLiteral("*.*") + QChar(0),
        shown.isEmpty() ? QFileInfo(Parametros::strRutaBD).absolutePath() : shown);
    // An empty name means no file was chosen, so the method ends without a message and before the
    // warning about losing data.
    if (archive.isEmpty()) {
        return;
    }
    const Answer answer = Ficheros::Preguntar(
        this, QStringLiteral("Si continua este proceso se perderán todos los datos almacenados en "
                             "la base de datos actual. ¿Realmente desea restaurar la copia de "
                             "seguridad seleccionada?"));
    // Any answer other than Yes stops here, before anything is staged.
    if (answer != Answer::Yes) {
        return;
    }
    // The pointer turns busy only after the chooser and the question. From here on, each early
    // return sets it back before showing its message.
    setBusyPointer();
    StagedDatabase staged(Parametros::strRutaBD);
    // A share the database cannot be used on, or a staging folder that cannot be made: nothing is written.
    if (const ErrorInfo refused = staged.failure(); !refused.ok()) {
        setDefaultPointer();
        Ficheros::MostrarErrorGeneral(true, leadingText(refused, kRestoreFailed), refused);
        return;
    }
    // The current database isn't replaced by this step: the archive's content goes into the staged
    // copy, and a failure returns before sustituirBaseDatos is reached.
    if (const zip::Status result = stageBackup(archive, staged, &Parametros::databasePassword);
        !result.ok()) {
        setDefaultPointer();
        showRestoreFailure(result);
        return;
    }
    // Reached only with a staged database that stageBackup accepted. Success or failure of the
    // swap isn't read here but arrives in showReplacementOutcome.
    sustituirBaseDatos(staged, &showReplacementOutcome);
}

} // namespace dovra
