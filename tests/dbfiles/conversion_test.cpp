// The login window meeting a database of another format: backup first, then the conversion.
#include "dbfiles_fixture.h"
#include <db/integrity_check.h>
#include <dbfiles/conversion.h>
#include <dbfiles/database_backup.h>
#include <dbfiles/ficheros_base_datos.h>
#include <dbfiles/zip_archives.h>
#include <foundation/database_texts.h>
#include <foundation/login.h>
#include <foundation/login_handover.h>
#include <foundation/parametros.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace dovra;

namespace {

// The whole text is compared, so the two leading carriage returns are part of what is expected.
const QString kConverted =
    QStringLiteral("\r\rLa base de datos ha sido actualizada satisfactoriamente.\r\rCompruebe "
                   "que todos los puestos de la red conectados a la base de datos han "
                   "actualizado la aplicación a la nueva versión.");
const QString kObsolete =
    QStringLiteral("La base de datos tiene una versión obsoleta. Compruebe que está "
                   "actualizando desde Norvo Tesk v3.22, en caso contrario actualice primero "
                   "a esta versión antes de instalar Dovra.");

// Each test sets the parameter row, queues the answers to the dialogs and only then loads the
// login window, so the row decides which way the login goes.
class Conversion : public test::DbFilesTest {
protected:
    // The hook is replaced by a counter, so a refused database adds one to assistant instead of
    // opening a window. The lambda holds a pointer to this fixture and is valid only while the
    // test object lives.
    Conversion() {
        registrarFicherosBaseDatos();
        loginHandOver().openConnectionAssistant = [this] { ++assistant; };
    }

    // The version and name are written along with the letter, so a later "1.00" or "Dovra" can
    // only come from the conversion. A failed ASSERT here leaves this helper, not the test that
    // called it.
    void setLetter(const QString& letter) {
        ASSERT_TRUE(connect()
                        ->execute(QStringLiteral("UPDATE ACCPAR SET PARCLEC = ?, PARCVBD = '3.22', PARCNOM = "
                                                 "'Norvo Tesk'"),
                                  {letter})
                        .ok());
    }
    // The column name is spliced into the text because SQL cannot bind an identifier to a
    // placeholder; callers pass literals only.
    QString parameter(const QString& column) {
        return value(QStringLiteral("SELECT %1 FROM ACCPAR").arg(column)).toString();
    }
    // Only the path the archive would have: one test puts a folder there and another checks that
    // nothing exists there.
    QString backup() const { return archivoCopiaSeguridad(folder.path()); }

    int assistant = 0;
};

TEST_F(Conversion, ADatabaseOfLetterFIsBackedUpThenConverted) {
    setLetter(QStringLiteral("F"));
    // Counted before the login so that the copy in the archive can be compared with it at the end.
    const int people = users();
    // The answers are queued before the login loads, in the order its dialogs appear: first the
    // agreement, then the closing message.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    Login& login = Login::cargar();

    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kConverted);
    EXPECT_EQ(assistant, 0);
    EXPECT_TRUE(login.session().cnnConexion.isOpen());
    EXPECT_EQ(parameter(QStringLiteral("PARCVBD")), QStringLiteral("1.00"));
    EXPECT_EQ(parameter(QStringLiteral("PARCLEC")), QStringLiteral("A"));
    EXPECT_EQ(parameter(QStringLiteral("PARCNOM")), QStringLiteral("Dovra"));

    // The backup holds the database as it was before the conversion, without a password.
    const QTemporaryDir extracted;
    ASSERT_TRUE(Zip::DescomprimirFichero(backup(), extracted.path()).ok());
    const QString copy = QDir(extracted.path()).filePath(QStringLiteral("DovraPrueba.dat"));
    // The copy still says F while the live database already says A, which proves that the backup
    // came before the conversion.
    EXPECT_EQ(value(QStringLiteral("SELECT PARCLEC FROM ACCPAR"), copy).toString(), QStringLiteral("F"));
    EXPECT_EQ(users(copy), people);
}

class OtherLetter : public Conversion, public testing::WithParamInterface<const char*> {};

TEST_P(OtherLetter, IsRefusedAsObsoleteAndLeadsToTheAssistant) {
    setLetter(QString::fromUtf8(GetParam()));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    Login::cargar();
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kObsolete);
    EXPECT_EQ(assistant, 1);
    EXPECT_EQ(parameter(QStringLiteral("PARCLEC")), QString::fromUtf8(GetParam()));
}

// "f" shows that the letter's case matters, "B" stands for another letter and "" for an empty
// column.
INSTANTIATE_TEST_SUITE_P(Letters, OtherLetter, testing::Values("f", "B", ""));

TEST_F(Conversion, AFailedBackupStopsTheConversion) {
    setLetter(QStringLiteral("F"));
    // Something that is no file already bears the archive's name.
    ASSERT_TRUE(QDir().mkpath(backup() + QStringLiteral("/ocupado")));
    // The path made above turns the archive's name into a folder that is not empty, so no file can
    // be written under that name.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    Login::cargar();
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Error de zip32.dll. Se ha producido un error al realizar la copia de seguridad."));
    EXPECT_EQ(assistant, 1);
    // The letter is still F, so the conversion did not run after the failed backup.
    EXPECT_EQ(parameter(QStringLiteral("PARCLEC")), QStringLiteral("F"));
}

TEST_F(Conversion, AFailingStatementLeavesNoneOfTheThree) {
    setLetter(QStringLiteral("F"));
    // Another workstation holds the write lock past the wait: the commit fails, told as the lock.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    // Declared outside the hook so that the process holding the lock outlives the call and can be
    // released after the login.
    std::unique_ptr<QProcess> writer;
    // The lock is taken only when the conversion is about to start, so setLetter and the backup
    // are not hindered by it; the real conversion then runs against the lock.
    loginHandOver().convertDatabase = [&](Session& session, const QString& letter) {
        writer = holdDatabase(QStringLiteral("escritura"));
        return ActualizarBD(session, letter);
    };
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    Login::cargar();
    test::release(*writer);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), DatabaseTexts::lockConflict());
    EXPECT_EQ(assistant, 1);
    EXPECT_EQ(parameter(QStringLiteral("PARCLEC")), QStringLiteral("F"));
    EXPECT_EQ(parameter(QStringLiteral("PARCVBD")), QStringLiteral("3.22"));
}

// A file of another program that happens to hold a parameter row of letter F: neither backed up nor
// converted.
TEST_F(Conversion, AFileThatIsNoDatabaseOfTheProgramIsNotConverted) {
    const QString other = path(QStringLiteral("otro.dat"));
    {
        // The inner block closes this connection before the login opens the same file.
        db::Connection connection;
        db::ConnectionOptions options;
        options.path = other;
        // The program's own password, so that the file opens and the refusal comes from its
        // tables, not from a wrong key.
        options.password = Parametros::strContrasenaBD;
        options.createIfMissing = true;
        ASSERT_TRUE(connection.open(options).ok());
        ASSERT_TRUE(
            connection
                .executeScript(QStringLiteral(
                    "CREATE TABLE ACCPAR (PARCVBD TEXT, PARCLEC TEXT, PARCNOM TEXT); INSERT INTO ACCPAR "
                    "VALUES ('3.22', 'F', 'Otro programa');"))
                .ok());
    }
    ASSERT_TRUE(Parametros::writeSetting(QStringLiteral("CONEXION"), QStringLiteral("CAD"), other));
    // The settings are loaded again so that the path just written is the one the login uses.
    Parametros::CargarParametrosIni();
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    Login::cargar();
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral(
                  "Error de base de datos. Se ha producido un error al intentar actualizar la versión de "
                  "la base de datos, o bien, la conversión ha sido abortada."));
    EXPECT_TRUE(
        responder.last().text(QStringLiteral("LabDetalle")).startsWith(QStringLiteral("Faltan tablas")))
        << responder.last().text(QStringLiteral("LabDetalle")).toStdString();
    EXPECT_EQ(assistant, 1);
    EXPECT_FALSE(QFileInfo::exists(backup())) << "nothing is backed up";
    // Joining both columns checks them in one read: 'F' and 'Otro programa' give "FOtro programa".
    EXPECT_EQ(value(QStringLiteral("SELECT PARCLEC || PARCNOM FROM ACCPAR"), other).toString(),
              QStringLiteral("FOtro programa"));
}

} // namespace
