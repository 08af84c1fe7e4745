/*
 * Checks the helpers for paths, files, folders, open windows, mail and web addresses, and module
 * lookups by their answers and effects. File tests work in a temporary folder, and dialogs are
 * answered by a scripted responder: answers are queued before the call, and what was shown is read
 * afterwards. Addresses handed to the desktop are caught by a handler that records them, except in
 * the one test that needs the desktop to fail. The module lookups run against a temporary
 * database.
 */
#include <foundation/consultas.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <support/foundation_test.h>
#include <support/scripted_responder.h>
#include <support/temporary_database.h>

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace dovra;

namespace {

class FileHelpers : public test::FoundationTest {
protected:
    ScriptedResponder responder;
};

// A path with the folder and name expected from it, all in UTF-8.
struct PathCase {
    const char* path;
    const char* folder;
    const char* name;
};

// GoogleTest finds this function by the argument's type and prints the path when a case fails,
// instead of the bytes of the struct.
void PrintTo(const PathCase& c, std::ostream* out) {
    *out << '"' << c.path << '"';
}

class PathParts : public testing::TestWithParam<PathCase> {};

TEST_P(PathParts, SplitAtTheLastSeparator) {
    EXPECT_EQ(Consultas::DirectorioDeRuta(QString::fromUtf8(GetParam().path)),
              QString::fromUtf8(GetParam().folder));
    EXPECT_EQ(Consultas::NombreDeRuta(QString::fromUtf8(GetParam().path)),
              QString::fromUtf8(GetParam().name));
}

// The separator itself belongs to neither half. A path ending in one has an empty name, and
// "/Dovra.dat" gives an empty folder just as the bare "Dovra.dat" does, so the folder alone does
// not tell the two apart.
INSTANTIATE_TEST_SUITE_P(Cases, PathParts,
                         testing::Values(PathCase{"/srv/calidad/Dovra.dat", "/srv/calidad", "Dovra.dat"},
                                         PathCase{"Dovra.dat", "", "Dovra.dat"},
                                         PathCase{"/srv/calidad/", "/srv/calidad", ""},
                                         PathCase{"/Dovra.dat", "", "Dovra.dat"}));

// 1 and 3 are taken, so the gap at 2 is filled; counting on from the highest number would give
// Voz4.wav.
TEST_F(FileHelpers, ANewVoiceFileTakesTheLowestFreeNumber) {
    writeFile(QStringLiteral("Sonidos/Voz1.wav"), "RIFF");
    writeFile(QStringLiteral("Sonidos/Voz3.wav"), "RIFF");
    EXPECT_EQ(Consultas::NuevoFicheroVoz(), QStringLiteral("Voz2.wav"));
}

TEST_F(FileHelpers, ExistenceCountsFilesAndFolders) {
    writeFile(QStringLiteral("a.txt"), "a");
    EXPECT_TRUE(Ficheros::ExisteFichero(path(QStringLiteral("a.txt"))));
    EXPECT_TRUE(Ficheros::ExisteFichero(folder.path()));
    EXPECT_FALSE(Ficheros::ExisteFichero(path(QStringLiteral("b.txt"))));
    EXPECT_FALSE(Ficheros::ExisteFichero(QString()));
}

// The answer is 0 for success and a number for each kind of failure: 53 when the source is
// missing, 58 when the target exists, 76 when the target's folder does not. The refused calls must
// leave a.txt where it is, because the last call moves that same file.
TEST_F(FileHelpers, RenamesMoveFilesAndAnswerTheClassicErrorNumbers) {
    writeFile(QStringLiteral("a.txt"), "a");
    writeFile(QStringLiteral("b.txt"), "b");
    QDir(folder.path()).mkdir(QStringLiteral("otra"));
    EXPECT_EQ(Ficheros::RenombrarFichero(path(QStringLiteral("falta.txt")), path(QStringLiteral("c.txt"))),
              53);
    EXPECT_EQ(Ficheros::RenombrarFichero(path(QStringLiteral("a.txt")), path(QStringLiteral("b.txt"))), 58);
    EXPECT_EQ(Ficheros::RenombrarFichero(path(QStringLiteral("a.txt")), path(QStringLiteral("no/a.txt"))),
              76);
    EXPECT_EQ(Ficheros::TrasladarFichero(path(QStringLiteral("a.txt")), path(QStringLiteral("otra/a.txt"))),
              0);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("otra/a.txt"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("a.txt"))));
}

class LockedFile : public FileHelpers {
protected:
    // Each test starts with the file in place and nobody holding it.
    LockedFile() { writeFile(QStringLiteral("plantilla.xlsx"), "PK"); }
    // Closing the descriptor also drops whatever lock the test took through it.
    ~LockedFile() override {
        if (holder >= 0) {
            ::close(holder);
        }
    }
    QString file() const { return path(QStringLiteral("plantilla.xlsx")); }
    // Opens the file a second time, apart from the helper under test, and keeps the descriptor for
    // the destructor. Call it once per test, as a second call would lose the first descriptor.
    int openHolder() {
        holder = ::open(QFile::encodeName(file()).constData(), O_RDWR);
        return holder;
    }

    int holder = -1;
};

// The folder is listed as well, so a check that moved or renamed the file and did not put it back
// would be noticed.
TEST_F(LockedFile, AFreeFileIsFreeAndKeepsItsName) {
    EXPECT_EQ(Ficheros::FicheroBloqueado(file()), 0);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"plantilla.xlsx"});
}

TEST_F(LockedFile, AFileHeldWithARecordLockIsInUse) {
    // Zeroed on purpose: a length of 0 locks to the end of the file, and this kind of lock
    // requires the process id to be 0.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // This lock belongs to the open file and not to the process. An ordinary record lock would not
    // conflict with a check made from this same process, and the file would look free.
    ASSERT_EQ(::fcntl(openHolder(), F_OFD_SETLK, &lock), 0);
    EXPECT_EQ(Ficheros::FicheroBloqueado(file()), -1);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"plantilla.xlsx"});
}

TEST_F(LockedFile, AFileHeldWithFlockIsInUse) {
    // flock is tried separately because on Linux it and record locks do not see each other on a
    // local file; a check for one kind alone would miss the other.
    ASSERT_EQ(::flock(openHolder(), LOCK_EX), 0);
    EXPECT_EQ(Ficheros::FicheroBloqueado(file()), -1);
}

TEST_F(LockedFile, AnOfficeLockFileMeansInUse) {
    // Nobody holds the workbook itself here. The file beside it, named after it, is enough to
    // report it as in use.
    writeFile(QStringLiteral(".~lock.plantilla.xlsx#"), ",ana,equipo,01.01.2025 10:00,file:///home/ana;");
    EXPECT_EQ(Ficheros::FicheroBloqueado(file()), -1);
}

// The answer is the same -1 as for a file in use, so callers cannot tell the two apart from it.
TEST_F(LockedFile, AMissingFileCannotBeTakenForFree) {
    EXPECT_EQ(Ficheros::FicheroBloqueado(path(QStringLiteral("falta.xlsx"))), -1);
}

TEST_F(FileHelpers, MakesEveryMissingLevelOfAFolder) {
    const QString deep = path(QStringLiteral("uno/dos/tres"));
    Consultas::CrearDirectorio(nullptr, deep);
    EXPECT_TRUE(QFileInfo(deep).isDir());
    EXPECT_TRUE(responder.shown().isEmpty());
}

TEST_F(FileHelpers, EachLevelThatCannotBeMadeSaysSo) {
    // A plain file stands where a folder is needed, so no level below it can be made.
    writeFile(QStringLiteral("fichero"), "x");
    // Two answers for two messages: the first failure does not stop the work, and the level below
    // is tried and reported too.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    Consultas::CrearDirectorio(nullptr, path(QStringLiteral("fichero/a/b")));
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown().at(0).text(QStringLiteral("LabMensaje")),
              QStringLiteral("Se ha producido un error al intentar crear el directorio ") +
                  path(QStringLiteral("fichero/a")));
    EXPECT_EQ(responder.shown().at(1).text(QStringLiteral("LabMensaje")),
              QStringLiteral("Se ha producido un error al intentar crear el directorio ") +
                  path(QStringLiteral("fichero/a/b")));
    EXPECT_EQ(responder.shown().at(0).buttons, (QStringList{"BotAceptar", "BotDetalle"}));
}

TEST_F(FileHelpers, FileChoiceGoesThroughThePromptsWithTheFilterInQtsForm) {
    // The filter comes as pairs of description and pattern, each ended by a null character. The
    // first description already names its pattern and stays as it is; the second gets its pattern
    // added in brackets, with the semicolon turned into a space.
    const QString filter = QStringLiteral("Libro de Microsoft Excel(*.xls)") + QChar(0) +
                           QStringLiteral("*.xls") + QChar(0) + QStringLiteral("Imágenes") + QChar(0) +
                           QStringLiteral("*.bmp;*.png") + QChar(0);
    responder.answerFile(path(QStringLiteral("libro.xls")));
    // An empty path plays the user cancelling, which the helper passes on as an empty string.
    responder.answerFile(QString());
    EXPECT_EQ(Consultas::SeleccionarFichero(nullptr, filter), path(QStringLiteral("libro.xls")));
    EXPECT_EQ(Consultas::SeleccionarFichero(nullptr, filter), QString());
    ASSERT_FALSE(responder.fileFilters().isEmpty());
    EXPECT_EQ(responder.fileFilters().first(),
              QStringLiteral("Libro de Microsoft Excel(*.xls);;Imágenes (*.bmp *.png)"));
}

TEST_F(FileHelpers, FolderChoiceGoesThroughThePrompts) {
    responder.answerFolder(folder.path());
    EXPECT_EQ(Consultas::SeleccionarCarpeta(nullptr), folder.path());
    EXPECT_EQ(responder.folderTitles(), QStringList{"Seleccione la carpeta"});
}

// The window is never shown, so it is its existence that counts and not its visibility. Case is
// ignored, but a trailing space makes a different caption. Once deleted, the window must no longer
// be found.
TEST_F(FileHelpers, FindsOpenWindowsByCaptionWithoutCase) {
    auto* window = new QWidget;
    window->setWindowTitle(QStringLiteral("Clientes"));
    EXPECT_TRUE(General::FormularioAbierto(QStringLiteral("clientes")));
    EXPECT_EQ(General::BuscarFormulario(QStringLiteral("CLIENTES")), window);
    EXPECT_FALSE(General::FormularioAbierto(QStringLiteral("Clientes ")));
    delete window;
    EXPECT_FALSE(General::FormularioAbierto(QStringLiteral("Clientes")));
}

// Receives what the program hands to the desktop instead of opening a mail program or a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Qt calls the slot by its name, which is why the class needs Q_OBJECT and why the slot cannot
    // be renamed without changing these strings.
    UrlCatcher() {
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "take");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "take");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "take");
    }
    // The handlers apply to the whole process. Left in place, they would still be set for the
    // later test that needs the desktop to have no browser or mail program.
    ~UrlCatcher() override {
        for (const char* scheme : {"mailto", "http", "https"}) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }
    QList<QUrl> urls;

public slots:
    void take(const QUrl& url) { urls << url; }
};

TEST(DesktopHandOver, AnAddressIsAnEncodedMailUrlThatNothingCanEscape) {
    UrlCatcher catcher;
    // Contains characters that would end the address in a URL or need quoting: a question mark, a
    // hash, an ampersand, quotes, a space and a line break.
    const QString hostile = QStringLiteral("ana@ejemplo.example&calc|rm \"x\"\n?cc=otro@ejemplo.example#");
    General::EnviarCorreo(QStringLiteral("ana@ejemplo.example"));
    General::EnviarCorreo(hostile);
    // Only blanks, so nothing is handed over and the count below stays at 2.
    General::EnviarCorreo(QStringLiteral("   "));
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls.at(0).toString(), QStringLiteral("mailto:ana@ejemplo.example"));
    const QUrl& url = catcher.urls.at(1);
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    // The whole text comes back as the path, so the question mark and the hash were encoded and
    // started neither a query nor a fragment; the cc stays plain text.
    EXPECT_EQ(url.path(QUrl::FullyDecoded), hostile.trimmed());
    EXPECT_FALSE(url.hasQuery());
    EXPECT_FALSE(url.hasFragment());
    const QString encoded = url.toString(QUrl::FullyEncoded);
    EXPECT_FALSE(encoded.contains(QLatin1Char('\n')) || encoded.contains(QLatin1Char('"')) ||
                 encoded.contains(QLatin1Char(' ')));
}

TEST(DesktopHandOver, AWebAddressGetsItsSchemeAndIsEncoded) {
    UrlCatcher catcher;
    // Without a scheme http is put in front, and the text after the first slash becomes the path.
    // The address that already has https keeps it, and the empty one opens nothing.
    General::AbrirWeb(QStringLiteral("www.ejemplo.example/catálogo de \"piezas\""));
    General::AbrirWeb(QStringLiteral("https://www.ejemplo.example"));
    General::AbrirWeb(QString());
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(catcher.urls.at(0).scheme(), QStringLiteral("http"));
    EXPECT_EQ(catcher.urls.at(0).host(), QStringLiteral("www.ejemplo.example"));
    EXPECT_EQ(catcher.urls.at(0).path(), QStringLiteral("/catálogo de \"piezas\""));
    EXPECT_FALSE(catcher.urls.at(0).toString(QUrl::FullyEncoded).contains(QLatin1Char('"')));
    EXPECT_EQ(catcher.urls.at(1).toString(), QStringLiteral("https://www.ejemplo.example"));
}

// The offscreen platform has neither a browser nor a mail program, as a bare desktop may have none.
TEST_F(FileHelpers, WithoutABrowserOrAMailProgramTheUserIsTold) {
    // Hides the fixture's member of the same name; the messages below are read from this one.
    ScriptedResponder responder;
    General::AbrirWeb(QStringLiteral("www.ejemplo.example"));
    General::EnviarCorreo(QStringLiteral("ana@ejemplo.example"));
    // Empty addresses are passed over in silence, so only the first two calls produce a message.
    General::AbrirWeb(QString());
    General::EnviarCorreo(QString());
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(responder.shown()[0].text(QStringLiteral("LabMensaje")),
              QStringLiteral("No se puede abrir la página www.ejemplo.example: no hay ningún navegador web "
                             "instalado o configurado en este equipo."));
    EXPECT_EQ(responder.shown()[1].text(QStringLiteral("LabMensaje")),
              QStringLiteral("No se puede escribir a ana@ejemplo.example: no hay ningún programa de correo "
                             "electrónico instalado o configurado en este equipo."));
}

TEST(Functionalities, AModuleHasThemWhenTheCatalogueNamesAnyOfIt) {
    test::TemporaryDatabase database;
    db::Connection connection;
    database.open(connection);
    // A temporary table of this connection stands for the catalogue, whatever the template holds.
    ASSERT_TRUE(connection
                    .executeScript(QStringLiteral("CREATE TEMP TABLE ACCFUN (FUN1COD TEXT, FUNNMOD INTEGER);"
                                                  "INSERT INTO temp.ACCFUN VALUES ('CLI', 0), ('SAL', -1);"))
                    .ok());
    // Modules 0 and -1 each have a row and 1 has none. The negative number is looked up like the
    // others and has no special meaning here.
    EXPECT_TRUE(General::ModuloConFuncionalidades(connection, 0));
    EXPECT_FALSE(General::ModuloConFuncionalidades(connection, 1));
    EXPECT_TRUE(General::ModuloConFuncionalidades(connection, -1));
}

TEST(Functionalities, AFailedQueryAnswersNo) {
    // Never opened, so the query cannot run; the failure comes back as a plain "no".
    db::Connection closed;
    EXPECT_FALSE(General::ModuloConFuncionalidades(closed, 0));
}

} // namespace

#include "file_helpers_test.moc"
