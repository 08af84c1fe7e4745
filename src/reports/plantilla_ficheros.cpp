/*
 * Relates templates to file formats and file names. The two format tables feed both the file
 * dialog filters and the choice between type "E" for spreadsheets and "W" for the rest. For a
 * stored template the extension comes from its bytes instead, and NombreCopia joins number,
 * cleaned name and that extension into the name of the copy to edit.
 */
#include <reports/plantilla_ficheros.h>

#include <spreadsheet/legacy_reader.h>
#include <spreadsheet/workbook.h>

#include <QFileInfo>
#include <array>

namespace dovra::reports {

namespace {

struct Formato {
    const char* descripcion;
    const char* extension;
};

// Current formats first, then the 97-2003 ones.
constexpr std::array<Formato, 5> kFormatosWord{{
    {"Documento de Word (*.docx)", "docx"},
    {"Plantilla de Word (*.dotx)", "dotx"},
    {"Documento de Word 97-2003 (*.doc)", "doc"},
    {"Plantilla de Word 97-2003 (*.dot)", "dot"},
    {"Documento de texto de OpenDocument (*.odt)", "odt"},
}};

constexpr std::array<Formato, 6> kFormatosExcel{{
    {"Documento de Excel (*.xlsx)", "xlsx"},
    {"Plantilla de Excel (*.xltx)", "xltx"},
    {"Documento de Excel habilitado para macros (*.xlsm)", "xlsm"},
    {"Plantilla de Excel habilitada para macros (*.xltm)", "xltm"},
    {"Documento de Excel 97-2003 (*.xls)", "xls"},
    {"Plantilla de Excel 97-2003 (*.xlt)", "xlt"},
}};

// Adds pairs of description and pattern, each ended by a null character: the description, a null,
// "*.docx", a null. The nulls are appended as QChar(0) because a C string would end at them.
template <std::size_t N> void anadirFormatos(QString& filtro, const std::array<Formato, N>& formatos) {
    for (const Formato& formato : formatos) {
        filtro += QString::fromUtf8(formato.descripcion) + QChar(0) + QStringLiteral("*.") +
                  QLatin1String(formato.extension) + QChar(0);
    }
}

const QByteArray kCabeceraZip = QByteArrayLiteral("PK\x03\x04");

// An OpenDocument file begins with its uncompressed entry "mimetype", whose text follows the entry's
// 30-byte header and its name.
bool esOpenDocument(const QByteArray& contenido) {
    // The name "mimetype" has 8 letters, so it fills bytes 30 to 37 and its text begins at 38.
    return contenido.mid(30, 8) == "mimetype" &&
           contenido.mid(38, 39).startsWith("application/vnd.oasis.opendocument.");
}

} // namespace

// Goes by the extension alone, in either case: "Lista.XLSX" gives "E". An unknown or missing
// extension gives "W".
QString TipoPlantillaDeFichero(const QString& nombreFichero) {
    const QString extension = QFileInfo(nombreFichero).suffix().toLower();
    for (const Formato& formato : kFormatosExcel) {
        if (extension == QLatin1String(formato.extension)) {
            return QStringLiteral("E");
        }
    }
    return QStringLiteral("W");
}

// The formats of the tab come first, so that they head the list; every known format is offered in
// both cases.
QString FiltroPlantillas(const QString& tipoPestana) {
    QString filtro;
    if (tipoPestana == QLatin1String("W")) {
        anadirFormatos(filtro, kFormatosWord);
        anadirFormatos(filtro, kFormatosExcel);
    } else {
        anadirFormatos(filtro, kFormatosExcel);
        anadirFormatos(filtro, kFormatosWord);
    }
    return filtro + QStringLiteral("Todos los archivos (*.*)") + QChar(0) + QStringLiteral("*.*") + QChar(0);
}

QString FiltroLibrosExcel() {
    QString filtro;
    anadirFormatos(filtro, kFormatosExcel);
    return filtro;
}

QString ExtensionCopia(const QString& tipo, const QByteArray& contenido) {
    const bool excel = tipo == QLatin1String("E");
    if (contenido.startsWith(kCabeceraZip)) {
        // An OpenDocument file is a ZIP too, so it must be told apart before the ZIP formats
        // below.
        if (esOpenDocument(contenido)) {
            return excel ? QStringLiteral("ods") : QStringLiteral("odt");
        }
        if (!excel) {
            return QStringLiteral("docx");
        }
        // The workbook is opened only to learn whether it has macros, which calls for another
        // extension. If it cannot be opened, "xlsx" is used.
        auto libro = spreadsheet::Workbook::openData(contenido);
        return libro.ok() && libro->hasMacros() ? QStringLiteral("xlsm") : QStringLiteral("xlsx");
    }
    // 97-2003 files, and anything the programs recognise by its content.
    return excel ? QStringLiteral("xls") : QStringLiteral("doc");
}

bool EsExcelAntiguo(const QString& tipo, const QByteArray& contenido) {
    return tipo == QLatin1String("E") && spreadsheet::isCompoundDocument(contenido);
}

// Makes a name fit for a file: "..a/b:" loses the slash and the colon, then the leading dots, and
// becomes "ab". A name with nothing left becomes "Plantilla", so the result is never empty.
QString NombreFicheroLimpio(const QString& nombre) {
    static const QString prohibidos = QStringLiteral("/\\:*?\"<>|");
    QString limpio = nombre;
    limpio.removeIf(
        [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F || prohibidos.contains(c); });
    limpio = limpio.trimmed();
    while (limpio.startsWith(u'.')) {
        limpio.remove(0, 1);
    }
    // File systems count bytes: 120 leave room for the number, the extension and an office lock file's
    // prefix within the usual limit of 255.
    while (limpio.toUtf8().size() > 120) {
        // A character outside the basic plane takes two QChars, and cutting only one would leave
        // half of it. With 61 letters "ñ", of two bytes each, 122 bytes become 120 after one cut.
        limpio.chop(limpio.back().isLowSurrogate() ? 2 : 1);
    }
    // Removing dots or cutting the end may have left a space at either side.
    limpio = limpio.trimmed();
    return limpio.isEmpty() ? QStringLiteral("Plantilla") : limpio;
}

// Template 12 named "Factura", with a ZIP text document inside, gives "12Factura.docx".
QString NombreCopia(qint32 numero, const QString& nombreBase, const QString& tipo,
                    const QByteArray& contenido) {
    return QString::number(numero) + NombreFicheroLimpio(nombreBase) + u'.' + ExtensionCopia(tipo, contenido);
}

} // namespace dovra::reports
