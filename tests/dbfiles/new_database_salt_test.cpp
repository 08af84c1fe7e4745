// Every database the program makes gets a salt of its own at the head of its file, and with it a key of its
// own: two made one after the other from the same template under the same password share nothing but the
// password.
#include "dbfiles_fixture.h"
#include <dbfiles/asistente_conexion.h>
#include <dbfiles/database_backup.h>
#include <dbfiles/reinitialisation.h>
#include <dbfiles/zip_archives.h>
#include <dovra/build_config.h>
#include <foundation/login.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace dovra;

namespace {

// The salt: the first 16 bytes of an encrypted database file.
QByteArray salt(const QString& file) {
    QFile in(file);
    EXPECT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
    return in.read(16);
}

class NewDatabaseSalt;
using Creation = QString (*)(NewDatabaseSalt& test, int round);

struct CreationPath {
    const char* name;
    Creation create;    // makes a database the way the program does; the file made
    const char* source; // the template it comes from
};

void PrintTo(const CreationPath& path, std::ostream* out) {
    *out << path.name;
}

class NewDatabaseSalt : public test::DbFilesTest, public testing::WithParamInterface<CreationPath> {
public:
    QString fromAssistant(int round, bool sample) {
        AsistenteConexion assistant;
        assistant.show();
        assistant.BotSiguiente->click();
        assistant.OptNueva->setChecked(true);
        assistant.BotSiguiente->click();
        const QString folderTyped = path(QStringLiteral("nueva%1").arg(round));
        assistant.TxtRutaBD->setText(folderTyped);
        assistant.chkPrueba->setChecked(sample);
        assistant.BotSiguiente->click();
        EXPECT_TRUE(assistant.booCompleta);
        assistant.intPaso = 3;
        assistant.close();
        return folderTyped + QStringLiteral("/DovraPrueba.dat");
    }

    // Replaces the database with a template as the main window's command does; the messages that follow
    // (the empty user table, the sample account) are acknowledged.
    QString replaced(void (*command)()) {
        responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
        responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
        command();
        QCoreApplication::processEvents();
        return database();
    }

    // The backup taken before a conversion, taken out of its archive.
    QString backedUp(int round) {
        const QString archive = path(QStringLiteral("copia%1.zip").arg(round));
        const result::Result<DatabaseCopy, ShownFailures> copy = CopiarBaseDatos(database());
        EXPECT_TRUE(copy.ok()) << copy.status().description().toStdString();
        EXPECT_TRUE(copy.ok() && ArchivarCopia(copy.value(), archive, QString()).ok());
        const QString extracted = path(QStringLiteral("extraida%1").arg(round));
        EXPECT_TRUE(QDir().mkpath(extracted));
        EXPECT_TRUE(Zip::DescomprimirFichero(archive, extracted).ok());
        return QDir(extracted).filePath(QStringLiteral("DovraPrueba.dat"));
    }
};

TEST_P(NewDatabaseSalt, TwoMadeOneAfterTheOtherHaveSaltsOfTheirOwnAndOpenWithThePassword) {
    const QByteArray templateSalt = salt(path(QString::fromLatin1(GetParam().source)));
    QList<QByteArray> salts;
    for (int round = 0; round < 2; ++round) {
        const QString made = GetParam().create(*this, round);
        salts << salt(made);
        EXPECT_EQ(salts.last().size(), 16);
        EXPECT_NE(salts.last(), templateSalt) << "round " << round;
        // connect() opens with the program's password and fails the test otherwise.
        EXPECT_TRUE(connect(made)->isOpen()) << "round " << round;
        EXPECT_EQ(value(QStringLiteral("SELECT PARCNOM FROM ACCPAR"), made).toString(),
                  QStringLiteral("Dovra"));
    }
    EXPECT_NE(salts[0], salts[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, NewDatabaseSalt,
    testing::Values(
        CreationPath{"AssistantEmpty",
                     [](NewDatabaseSalt& t, int round) { return t.fromAssistant(round, false); },
                     build::kEmptyTemplateName},
        CreationPath{"AssistantSample",
                     [](NewDatabaseSalt& t, int round) { return t.fromAssistant(round, true); },
                     build::kSampleTemplateName},
        CreationPath{"Reinitialisation", [](NewDatabaseSalt& t, int) { return t.replaced(&IniciarBD); },
                     build::kEmptyTemplateName},
        CreationPath{"SampleData", [](NewDatabaseSalt& t, int) { return t.replaced(&CargarPrueba); },
                     build::kSampleTemplateName},
        CreationPath{"ConversionBackup", [](NewDatabaseSalt& t, int round) { return t.backedUp(round); },
                     build::kSampleTemplateName}),
    [](const testing::TestParamInfo<CreationPath>& info) { return std::string(info.param.name); });

} // namespace
