// Qt's own texts and the program's locale are Spanish whatever language the desktop speaks.
#include <support/patience.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// What the probe printed, started as a desktop of the given language starts programs.
QStringList probeOutput(const QString& language) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LC_TIME", "LC_NUMERIC", "LANGUAGE"}) {
        environment.remove(QString::fromLatin1(variable));
    }
    environment.insert(QStringLiteral("LANG"), language);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QDir().mkpath(QStringLiteral(CAPTURES_FOLDER));
    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(SPANISH_PROBE), {QStringLiteral(CAPTURES_FOLDER)});
    if (!probe.waitForFinished(dovra::test::kPatienceMs) || probe.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class EnglishDesktop : public testing::TestWithParam<const char*> {};

TEST_P(EnglishDesktop, ShowsQtsWindowsDatesAndNumbersInSpanish) {
    const QStringList lines = probeOutput(QString::fromLatin1(GetParam()));
    for (const char* line :
         {"translations: yes", "lookInLabel: Ver en:", "fileNameLabel: &Nombre de fichero:",
          "fileTypeLabel: Ficheros de tipo:", "button: &Abrir", "button: Cancelar", "menu: &Deshacer",
          "menu: &Pegar", "date: 14/12/2026", "number: 12.345,5",
          "row: Informes |  | Carpeta | 14/12/2026 10:00"}) {
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line << "\n"
                                                             << lines.join(QLatin1Char('\n')).toStdString();
    }
}

// A file's row: its size and date in Spanish, its kind from the desktop's description of the file kind.
TEST_P(EnglishDesktop, ListsFilesWithSpanishSizesAndDates) {
    const QStringList rows =
        probeOutput(QString::fromLatin1(GetParam())).filter(QStringLiteral("row: libro"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("row: libro.xlsx | 1,50 KiB | ")))
        << rows.first().toStdString();
    EXPECT_TRUE(rows.first().endsWith(QStringLiteral(" | 14/12/2026 10:00"))) << rows.first().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, EnglishDesktop, testing::Values("C", "en_US.UTF-8"));

} // namespace
