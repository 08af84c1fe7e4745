#pragma once

#include <impresoras_pdf.h>
#include <texto_pdf.h>

#include <reports/motor.h>
#include <spreadsheet/workbook.h>
#include <support/scoped_home.h>
#include <support/spanish_locale.h>

#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace dovra {
class ScriptedResponder;
}

namespace dovra::spreadsheet {
class Worksheet;
}

namespace dovra::test {

// For as long as it lives, the surroundings of the windows that print and export: the program's Spanish
// locale (which the short dates shown and exported follow), a home folder of its own, the desktop replaced
// by a list of the files handed to it (abiertos), exports without a progress window and the report engine
// on a PDF printer, "Oficina". A fixture derives from it next to its session.
class ReportsEnvironment {
public:
    ReportsEnvironment();
    ~ReportsEnvironment();
    ReportsEnvironment(const ReportsEnvironment&) = delete;
    ReportsEnvironment& operator=(const ReportsEnvironment&) = delete;

    // Prints through the printer choice ("Imprimir" on the first PDF printer) while `pulsar` presses what
    // prints, and reads the document back; nothing, and a failure, when no document came.
    QList<PaginaPdf> imprimir(ScriptedResponder& responder, const std::function<void()>& pulsar);
    // The last workbook handed to the desktop; an empty one, and a failure, when none reads back.
    spreadsheet::Workbook ultimoLibro() const;
    // The text of a cell of a sheet, by its address ("B2").
    static QString celda(const spreadsheet::Worksheet& hoja, const char* direccion);
    // The texts of a row of a sheet, that many cells from column A.
    static QStringList rowTexts(const spreadsheet::Worksheet& hoja, int fila, int columnas);

    QStringList abiertos;
    ScopedHome casa;
    QTemporaryDir carpetaPdf;
    ImpresorasPdf impresoras{carpetaPdf.path(), {QStringLiteral("Oficina")}, QStringLiteral("Oficina")};
    reports::MotorSustituto motor{impresoras};

private:
    SpanishLocale espanol_;
};

} // namespace dovra::test
