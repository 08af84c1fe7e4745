// The users register and Excel: importing a sheet of 10,000 new employees into a register of 100,000
// (the sheet read, the codes looked up, the rows written in one transaction), and exporting a register of
// 10,000 as a plain sheet and through a template of point 7. The target is 10 s for each.
#include <access/importar_usuarios.h>
#include <access/usuarios.h>
#include <db/connection.h>
#include <dovra/build_config.h>
#include <foundation/session.h>
#include <reports/importar_hoja.h>
#include <spreadsheet/document_opener.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace dovra;

namespace {

// Times the users register's two Excel paths against a generated database. Each benchmark builds
// its own GeneratedCompany before the timed loop, filling a temporary copy of the empty template.
// The import calls the sheet reader and ImportacionEmpleados directly on a second connection, then
// deletes what it added with the clock stopped. The export clicks the button of the real window
// and counts the paths handed to the document opener.
constexpr int kSheetRows = 10000;

struct GeneratedCompany {
    // Declared first, so destroyed last: the session is gone before the folder and the database in
    // it are deleted.
    QTemporaryDir folder;
    db::ConnectionOptions options;
    Session session;

    explicit GeneratedCompany(int employees) {
        options.path = QDir(folder.path()).filePath(QStringLiteral("bench.dat"));
        options.password = build::kDefaultDatabasePassword;
        // A folder of its own: short of a full disk nothing here fails, and the figures would show it.
        static_cast<void>(QFile::copy(QStringLiteral(DOVRA_EMPTY_TEMPLATE), options.path));
        // QFile::copy carries the template's permissions over, so a read-only template would give
        // a copy the script below could not write to.
        QFile::setPermissions(options.path, QFile::ReadOwner | QFile::WriteOwner);
        static_cast<void>(session.cnnConexion.open(options));
        const db::Status generated = session.cnnConexion.executeScript(
            QStringLiteral(
                "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUBUSU, PER2COD) VALUES ('admin', 'Administrador', "
                "'T', 1);"
                "INSERT INTO ACCCAR (CAR1COD, CARCDES) VALUES (1, 'Operario');"
                "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                "INSERT INTO ACCUSU (USU1COD, USUCNOM, USUCEMA, USUDFEN, CAR2COD, PER2COD) SELECT 'E' || I, "
                "'Núñez Álvarez, empleado ' || I, 'e' || I || '@ejemplo.example', '1980-01-15', 1, 0 FROM N;"
                "INSERT INTO PLAPLA (PLA1COD, PLACNOM, PLACNFI, PLACTIP, PLABPRE, PLANLON, PLACFIC, "
                "FUP2COD) VALUES (1, 'Personal', 'Personal', 'E', 'F', 0, NULL, 7);")
                .arg(employees));
        if (!generated.ok()) {
            qFatal("%s", qPrintable(generated.description()));
        }
        session.pool.IniciarPoolConexiones(options);
        session.strUsuario = QStringLiteral("admin");
    }
};

void importSheet(benchmark::State& state) {
    GeneratedCompany company(100000);
    spreadsheet::Workbook book = spreadsheet::Workbook::create();
    spreadsheet::Worksheet& sheet = *book.sheet(0);
    // Row 1 stays blank and the codes run from N2 to N10001. The N prefix keeps them apart from
    // the generated E1 to E100000, so every row is a new employee.
    for (int row = 2; row < kSheetRows + 2; ++row) {
        static_cast<void>(sheet.setText({row, 1}, QStringLiteral("N%1").arg(row)));
        static_cast<void>(sheet.setText({row, 2}, QStringLiteral("Nuevo empleado %1").arg(row)));
        static_cast<void>(sheet.setText({row, 3}, QStringLiteral("Operario")));
        // The remainders plus one stay within months 1 to 12 and days 1 to 28, so the date always
        // exists: row 27 gives 1985-04-28.
        static_cast<void>(sheet.setDate({row, 14}, QDate(1985, 1 + row % 12, 1 + row % 28)));
    }
    const QString path = QDir(company.folder.path()).filePath(QStringLiteral("hoja.xlsx"));
    static_cast<void>(book.save(path));
    db::Connection window;
    static_cast<void>(window.open(company.options));
    std::size_t added = 0;
    for (auto _ : state) {
        auto rows = reports::LeerHojaImportacion(path, ImportacionEmpleados::kColumnas, {});
        std::vector<ImportacionEmpleados::Nuevo> nuevos;
        const db::Status status = ImportacionEmpleados::Importar(window, rows.value(), nuevos);
        added = nuevos.size();
        state.PauseTiming();
        if (!status.ok()) {
            state.SkipWithError(qPrintable(status.description()));
        }
        // Takes the imported rows out again, untimed, so the next iteration finds its codes new.
        // Neither admin nor the E codes match the pattern.
        static_cast<void>(company.session.cnnConexion.execute(
            QStringLiteral("DELETE FROM ACCUSU WHERE USU1COD LIKE 'N%'")));
        state.ResumeTiming();
    }
    state.counters["added"] = double(added);
}

void exportRegister(benchmark::State& state) {
    GeneratedCompany company(kSheetRows);
    if (state.range(0) == 1) {
        spreadsheet::Workbook templateBook = spreadsheet::Workbook::create();
        static_cast<void>(templateBook.sheet(0)->setText({3, 1}, QStringLiteral("[CÓDIGO]")));
        static_cast<void>(templateBook.sheet(0)->setText({3, 2}, QStringLiteral("[NOMBRE]")));
        static_cast<void>(templateBook.sheet(0)->setText({3, 3}, QStringLiteral("[FECHA NACIMIENTO]")));
        static_cast<void>(templateBook.sheet(0)->setText({3, 4}, QStringLiteral("[CARGO]")));
        const QByteArray bytes = templateBook.toData().value();
        static_cast<void>(company.session.cnnConexion.execute(
            QStringLiteral("UPDATE PLAPLA SET PLACFIC = ?, PLANLON = ?, PLABPRE = 'T' WHERE PLA1COD = 1"),
            {bytes, qint64(bytes.size())}));
    } else {
        // With PLAPLA emptied there is no template left to export through, not even the row the
        // constructor inserted.
        static_cast<void>(company.session.cnnConexion.execute(QStringLiteral("DELETE FROM PLAPLA")));
    }
    QStringList shown;
    // Records the path instead of opening the document. The lambda refers to the local list, so it
    // has to be replaced before this function returns.
    spreadsheet::setDocumentOpener([&shown](const QString& path) {
        shown << path;
        return true;
    });
    qputenv("HOME", company.folder.path().toUtf8());
    Usuarios::Mostrar(company.session);
    Usuarios* window = Usuarios::cargado();
    auto* exportButton = window->findChild<QPushButton*>(QStringLiteral("BotExportar"));
    for (auto _ : state) {
        exportButton->click();
    }
    state.counters["workbooks"] = double(shown.size());
    window->close();
    // Handles what the close has posted while company, whose session the window was given, still
    // exists.
    QApplication::processEvents();
    spreadsheet::setDocumentOpener({});
}

} // namespace

// A fixed count keeps the library from calling the function repeatedly to settle on one, which
// would generate the 100,000 employees again each time.
BENCHMARK(importSheet)->Unit(benchmark::kMillisecond)->Iterations(2);
// 0: plain sheet, 1: template of point 7.
BENCHMARK(exportRegister)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
