#pragma once

#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>
#include <support/libreoffice.h>
#include <support/scripted_responder.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>
#include <utility>

namespace dovra::test {

// The steps the tests of a record window's one-record workbook share, whatever the record: the workbook
// written by LibreOffice (as a user's office program writes it), by the window's own export or byte by
// byte, imported through the window's "Importar" and the file question, and the export's sheet read back.
class RecordSheetSteps {
public:
    explicit RecordSheetSteps(ScriptedResponder& responder) : responder_(responder) {}

    // The rows written by LibreOffice in the format ("xlsx", "xls") as a workbook whose one sheet has the
    // name given; nothing, and a failure, when it could not.
    std::optional<QString> byLibreOffice(const SheetRows& filas, const QString& formato,
                                         const QString& hoja = QStringLiteral("Hoja1"));
    // The workbooks an import refuses, each with the message it shows: a file holding no workbook for
    // each extension given, and the rows written by LibreOffice with no sheet "Hoja1".
    QList<std::pair<QString, QString>> unreadable(const SheetRows& filas, const QStringList& extensiones);

    // Answers the file question with the workbook and presses the window's "Importar".
    template <class Ventana> void importInto(Ventana& ventana, const QString& libro) {
        responder_.answerFile(libro);
        ventana.BotImportar->click();
    }

    // The one workbook the desktop was handed (a failure when there were none or several, or it does not
    // read back).
    static std::optional<spreadsheet::Workbook> onlyWorkbook(const QStringList& abiertos);
    // The value of a cell by its address ("A8").
    static spreadsheet::CellValue cell(const spreadsheet::Worksheet& hoja, const char* direccion);
    // The texts of column A from row 1 on: what a one-record template shows once filled.
    static QStringList columnA(const spreadsheet::Worksheet& hoja, int filas);

    LibreOffice calc;

private:
    ScriptedResponder& responder_;
    QTemporaryDir carpeta_;
    int libros_ = 0;
};

} // namespace dovra::test
