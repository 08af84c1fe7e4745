/*
 * Builds small spreadsheets as flat OpenDocument XML and has LibreOffice convert them in a child
 * process. EscribirFods turns rows of cells into one document and returns its path; Convertir
 * leaves its result beside the source file; LineasCsv goes through Convertir to get plain lines to
 * compare. The functions share no state but the folder that holds book, profile and results.
 */
#include "libro_office.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace dovra::test {
namespace {

// The ampersand goes first, or the entities made by the later steps would be escaped a second
// time.
QString escapar(QString texto) {
    return texto.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'"', QStringLiteral("&quot;"));
}

QString celda(const CeldaOds& c) {
    switch (c.tipo) {
    case CeldaOds::Tipo::Vacia:
        return QStringLiteral("<table:table-cell/>");
    case CeldaOds::Tipo::Texto:
        return QStringLiteral(
                   "<table:table-cell office:value-type=\"string\"><text:p>%1</text:p></table:table-cell>")
            .arg(escapar(c.valor));
    // Numbers and dates enter their attribute unescaped, so valor must already be in the form
    // OpenDocument expects, such as 12.5.
    case CeldaOds::Tipo::Numero:
        return QStringLiteral("<table:table-cell office:value-type=\"float\" office:value=\"%1\"/>")
            .arg(c.valor);
    // The style name must match the one EscribirFods declares, which shows 2024-03-05 as
    // 05/03/2024.
    case CeldaOds::Tipo::Fecha:
        return QStringLiteral("<table:table-cell table:style-name=\"fecha\" office:value-type=\"date\" "
                              "office:date-value=\"%1\"/>")
            .arg(c.valor);
    }
    return {};
}

} // namespace

QString Soffice() {
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QString EscribirFods(const QString& carpeta, const QString& hoja, const QList<QList<CeldaOds>>& filas) {
    QString cuerpo;
    for (const QList<CeldaOds>& fila : filas) {
        cuerpo += QStringLiteral("<table:table-row>");
        // A row without cells still gets an empty one, so its element is not left childless and it
        // keeps its place.
        if (fila.isEmpty()) {
            cuerpo += celda({});
        }
        for (const CeldaOds& c : fila) {
            cuerpo += celda(c);
        }
        cuerpo += QStringLiteral("</table:table-row>\n");
    }
    // The two-argument arg fills both places in one pass; with chained calls, a sheet name
    // containing %2 would take in the rows.
    const QString documento =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
            "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
            "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
            "office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
            "<office:automatic-styles>"
            "<number:date-style style:name=\"d\"><number:day "
            "number:style=\"long\"/><number:text>/</number:text>"
            "<number:month number:style=\"long\"/><number:text>/</number:text><number:year "
            "number:style=\"long\"/>"
            "</number:date-style>"
            "<style:style style:name=\"fecha\" style:family=\"table-cell\" style:data-style-name=\"d\"/>"
            "</office:automatic-styles>"
            "<office:body><office:spreadsheet><table:table table:name=\"%1\">\n%2</table:table>"
            "</office:spreadsheet></office:body></office:document>\n")
            .arg(escapar(hoja), cuerpo);
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("libro.fods"));
    QFile fichero(ruta);
    if (fichero.open(QIODevice::WriteOnly)) {
        fichero.write(documento.toUtf8());
    }
    return ruta;
}

std::optional<QString> Convertir(const QString& fichero, const QString& formato) {
    const QFileInfo origen(fichero);
    QProcess proceso;
    // A profile of its own, so a running LibreOffice or another test does not interfere.
    proceso.start(Soffice(), {QStringLiteral("-env:UserInstallation=file://") + origen.absolutePath() +
                                  QStringLiteral("/perfil"),
                              QStringLiteral("--headless"), QStringLiteral("--convert-to"), formato,
                              QStringLiteral("--outdir"), origen.absolutePath(), fichero});
    // False from waitForFinished covers a program that did not start, as when Soffice() is empty,
    // and one still running after three minutes, which the QProcess destructor kills.
    if (!proceso.waitForFinished(180000) || proceso.exitCode() != 0) {
        return std::nullopt;
    }
    // What stands before the first colon is the extension: libro.fods with "csv:Text..." gives
    // libro.csv, and a plain "xlsx" gives libro.xlsx.
    const QString extension = formato.section(u':', 0, 0);
    const QString convertido =
        QDir(origen.absolutePath()).filePath(origen.completeBaseName() + u'.' + extension);
    if (!QFileInfo::exists(convertido)) {
        return std::nullopt;
    }
    return convertido;
}

std::optional<QStringList> LineasCsv(const QString& libro) {
    const std::optional<QString> csv =
        Convertir(libro, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"));
    if (!csv) {
        return std::nullopt;
    }
    QFile fichero(*csv);
    if (!fichero.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Blank lines are dropped, also the one after the last newline, so an index counts non-blank
    // lines, not sheet rows.
    return QString::fromUtf8(fichero.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace dovra::test
