// The layer's files as LibreOffice Calc reads them, where it is installed.
#include "spreadsheet_fixture.h"

#include <spreadsheet/sheet_stream.h>
#include <support/libreoffice.h>
#include <support/patience.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>

using namespace dovra::spreadsheet;
using dovra::spreadsheet::test::at;
using dovra::spreadsheet::test::fixturePath;

namespace {

class LibreOffice : public testing::Test {
protected:
    void SetUp() override {
        if (!office_.installed()) {
            GTEST_SKIP() << "LibreOffice is not installed";
        }
    }
    dovra::test::LibreOffice office_;
    QTemporaryDir folder_;
};

// A header and two rows through a Workbook's sheet or a stream, A3 holding `name`.
template <typename Sheet> void writeSample(Sheet& sheet, const QString& name) {
    EXPECT_TRUE(sheet.setText(at("A1"), QStringLiteral("Código")).ok());
    EXPECT_TRUE(sheet.setText(at("B1"), QStringLiteral("Nombre")).ok());
    EXPECT_TRUE(sheet.setText(at("C1"), QStringLiteral("Importe")).ok());
    EXPECT_TRUE(sheet.setText(at("D1"), QStringLiteral("Alta")).ok());
    EXPECT_TRUE(sheet.setText(at("A2"), QStringLiteral("0010")).ok());
    EXPECT_TRUE(sheet.setText(at("B2"), QStringLiteral("=1+2")).ok());
    EXPECT_TRUE(sheet.setNumber(at("C2"), 1234.5).ok());
    EXPECT_TRUE(sheet.setDate(at("D2"), QDate(2026, 12, 14)).ok());
    EXPECT_TRUE(sheet.setText(at("A3"), name).ok());
    EXPECT_TRUE(sheet.setNumber(at("C3"), -3).ok());
}

// Whether the process has ended (gone, or ended and not yet reaped by whoever took it over).
bool ended(const QString& pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

// An office given up (here a stand-in that starts a process of its own and waits for it, as the office's
// launcher does) is ended with what it started: nothing of it is left running.
TEST(OfficeGivenUp, LeavesNothingItStartedRunning) {
    QTemporaryDir folder;
    const QString pidFile = folder.filePath(QStringLiteral("pid"));
    EXPECT_FALSE(dovra::test::runToItsEnd(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("sleep 600 & echo $! > \"$0\"; wait"), pidFile}, 5000));
    QFile written(pidFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the stand-in started its process";
    const QString pid = QString::fromLatin1(written.readAll().trimmed());
    QElapsedTimer waited;
    waited.start();
    while (!ended(pid) && waited.elapsed() < dovra::test::kPatienceMs) {
        QThread::msleep(50);
    }
    EXPECT_TRUE(ended(pid)) << "the process the stand-in started, " << pid.toStdString();
}

// A test process that ends while its conversion runs, by Ctrl-C, by a request to end or killed, leaves
// nothing of the conversion running: neither the launcher nor what it started.
class OfficeOfAnEndedTest : public testing::TestWithParam<int> {};

TEST_P(OfficeOfAnEndedTest, LeavesNothingOfItRunning) {
    QTemporaryDir folder;
    const QString pidFile = folder.filePath(QStringLiteral("pids"));
    QProcess test;
    test.setProcessChannelMode(QProcess::ForwardedChannels);
    test.start(QStringLiteral(OFFICE_WORKER), {QStringLiteral("convertir"), pidFile});
    ASSERT_TRUE(test.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(pidFile) && waited.elapsed() < dovra::test::kPatienceMs) {
        QThread::msleep(50);
    }
    QFile written(pidFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the stand-in started its process";
    const QStringList pids = QString::fromLatin1(written.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(pids.size(), 2);

    ::kill(static_cast<pid_t>(test.processId()), GetParam());
    ASSERT_TRUE(test.waitForFinished(dovra::test::kPatienceMs));
    EXPECT_EQ(test.exitStatus(), QProcess::CrashExit);
    waited.restart();
    while (!(ended(pids.at(0)) && ended(pids.at(1))) && waited.elapsed() < dovra::test::kPatienceMs) {
        QThread::msleep(50);
    }
    EXPECT_TRUE(ended(pids.at(0))) << "the launcher, " << pids.at(0).toStdString();
    EXPECT_TRUE(ended(pids.at(1))) << "what it started, " << pids.at(1).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, OfficeOfAnEndedTest, testing::Values(SIGINT, SIGTERM, SIGKILL),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGINT    ? "Interrupted"
                                                : info.param == SIGTERM ? "Terminated"
                                                                        : "Killed");
                         });

TEST_F(LibreOffice, ReadsTheValuesTheLayerWrote) {
    Workbook workbook = Workbook::create();
    Worksheet& sheet = *workbook.sheet(0);
    writeSample(sheet, QStringLiteral("Ñandú, S.A."));
    ASSERT_TRUE(sheet.setFillColorIndex(QStringLiteral("A1:D1"), 37).ok());
    ASSERT_TRUE(sheet.autoFitColumns(QStringLiteral("A:D")).ok());
    ASSERT_TRUE(sheet.autoFitRows(QStringLiteral("A:D")).ok());
    ASSERT_TRUE(sheet.setColumnWidth(QStringLiteral("B:B"), 30).ok());
    const QString path = folder_.filePath(QStringLiteral("capa.xlsx"));
    ASSERT_TRUE(workbook.save(path).ok());

    const auto lines = office_.csvLines(path);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, (QStringList{QStringLiteral("Código,Nombre,Importe,Alta"),
                                   QStringLiteral("0010,=1+2,1234.5,14/12/2026"),
                                   QStringLiteral("\"Ñandú, S.A.\",,-3,")}));
}

// Texts inline in their cells, with blanks around them and markup characters.
TEST_F(LibreOffice, ReadsAStreamedSheet) {
    SheetStream sheet;
    ASSERT_TRUE(sheet.setFillColorIndex(QStringLiteral("A1:D1"), 37).ok());
    ASSERT_TRUE(sheet.autoFitColumns(QStringLiteral("A:D")).ok());
    ASSERT_TRUE(sheet.autoFitRows(QStringLiteral("A:D")).ok());
    writeSample(sheet, QStringLiteral(" Ñandú & <Cía> "));
    ASSERT_TRUE(sheet.setColumnWidth(QStringLiteral("B:B"), 30).ok());
    const QString path = folder_.filePath(QStringLiteral("flujo.xlsx"));
    ASSERT_TRUE(sheet.save(path).ok());

    const auto lines = office_.csvLines(path);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, (QStringList{QStringLiteral("Código,Nombre,Importe,Alta"),
                                   QStringLiteral("0010,=1+2,1234.5,14/12/2026"),
                                   QStringLiteral(" Ñandú & <Cía> ,,-3,")}));
}

TEST_F(LibreOffice, ReadsAFilledTemplate) {
    auto workbook = Workbook::createFromTemplate(fixturePath(QStringLiteral("plantilla.xltx")));
    ASSERT_TRUE(workbook.ok());
    Worksheet& sheet = *workbook->sheet(0);
    for (int row = 3; row < 6; ++row) {
        if (row < 5) {
            ASSERT_TRUE(sheet
                            .copyBand(QStringLiteral("A%1:C%1").arg(row), QStringLiteral("A%1").arg(row + 1),
                                      BandMode::Insert)
                            .ok());
        }
        EXPECT_TRUE(sheet
                        .replace(QStringLiteral("[CÓDIGO]"), QString::number(row - 2),
                                 QStringLiteral("A%1:C%1").arg(row))
                        .ok());
        EXPECT_TRUE(sheet
                        .replace(QStringLiteral("[NOMBRE]"), QStringLiteral("Ana"),
                                 QStringLiteral("A%1:C%1").arg(row))
                        .ok());
        EXPECT_TRUE(
            sheet.replace(QStringLiteral("[FECHA ALTA]"), QString(), QStringLiteral("A%1:C%1").arg(row))
                .ok());
    }
    const QString path = folder_.filePath(QStringLiteral("plantilla_llena.xlsx"));
    ASSERT_TRUE(workbook->save(path).ok());

    const auto lines = office_.csvLines(path);
    ASSERT_TRUE(lines.has_value());
    // D1 still shows the footer that moved down; E4, right of the band, kept its place. The formulas are
    // computed by the reader, not read from values the template stored: E3 measures the filled name (the
    // template stored 16, the length of "Nombre: [nombre]"), and the total counts A3:A3, a range that ends
    // above the rows inserted below it and so does not grow with them.
    EXPECT_EQ(*lines,
              (QStringList{QStringLiteral("Listado de proveedores,,,Notas al pie,"),
                           QStringLiteral("Código,Nombre,Alta,,"), QStringLiteral("1,Nombre: Ana,,,11"),
                           QStringLiteral("2,Nombre: Ana,,,fuera"), QStringLiteral("3,Nombre: Ana,,,"),
                           QStringLiteral("Total,1,,,"), QStringLiteral("Notas al pie,,,,")}));
}

// A total whose range takes in the row below the band grows with every band inserted; the template stored
// 0 for it, and the reader shows the sum of the numbers written into the bands (the empty row below them
// is left out of the comma-separated lines).
TEST_F(LibreOffice, AddsUpTheNumbersOfTheBands) {
    auto workbook = Workbook::createFromTemplate(fixturePath(QStringLiteral("suma.xltx")));
    ASSERT_TRUE(workbook.ok());
    Worksheet& sheet = *workbook->sheet(0);
    const double amounts[] = {1.5, 2, 3};
    for (int row = 3; row < 6; ++row) {
        if (row < 5) {
            ASSERT_TRUE(sheet
                            .copyBand(QStringLiteral("A%1:A%1").arg(row), QStringLiteral("A%1").arg(row + 1),
                                      BandMode::Insert)
                            .ok());
        }
        ASSERT_TRUE(sheet.setNumber({row, 1}, amounts[row - 3]).ok());
    }
    const QString path = folder_.filePath(QStringLiteral("suma_llena.xlsx"));
    ASSERT_TRUE(workbook->save(path).ok());

    const auto lines = office_.csvLines(path);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines,
              (QStringList{QStringLiteral("Importes"), QStringLiteral("Importe"), QStringLiteral("1.5"),
                           QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("6.5")}));
}

} // namespace
