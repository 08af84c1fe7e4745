/*
 * Makes workbooks out of rows of values, and lines of text out of workbooks, by having LibreOffice
 * convert files. workbook() writes the rows as a flat OpenDocument sheet and converts it;
 * csvLines() converts a workbook and reads back the text. Both go through convert(), which tries
 * the shared office first, falls back to an office of its own, and believes neither until the
 * converted files exist. The client of the shared office and the office itself both run through
 * runToItsEnd(), which leaves no process of theirs behind when time runs out or the test process
 * dies.
 */
#include <support/libreoffice.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace dovra::test {
namespace {

// How long a conversion may take before it is given up: an office that starts slowly on a loaded machine
// still makes it.
constexpr int kGiveUpMs = 240000;

// The ampersand goes first: replaced last, it would spoil the entities the other two put in, and
// "a<b" would come out as "a&amp;lt;b" instead of "a&lt;b".
QString escaped(QString text) {
    return text.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'"', QStringLiteral("&quot;"));
}

// The variant's own type picks the kind of cell, not what its text looks like: an int 5 becomes a
// number, the string "5" a text. A type not named here, a 64-bit integer for one, is written as
// text too.
QString cell(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        // The style named "date" is declared in writeFlatSheet() and has to keep that name. The
        // value is stored in ISO form and shown by the style: 2024-03-05 appears as 05/03/2024.
        return QStringLiteral("<table:table-cell table:style-name=\"date\" office:value-type=\"date\" "
                              "office:date-value=\"%1\"/>")
            .arg(value.toDate().toString(Qt::ISODate));
    case QMetaType::Int:
    case QMetaType::Double:
        return QStringLiteral("<table:table-cell office:value-type=\"float\" office:value=\"%1\"/>")
            .arg(value.toString());
    default:
        // An empty value still takes up a cell, or the values after it would move one column to
        // the left.
        if (value.toString().isEmpty()) {
            return QStringLiteral("<table:table-cell/>");
        }
        return QStringLiteral(
                   "<table:table-cell office:value-type=\"string\"><text:p>%1</text:p></table:table-cell>")
            .arg(escaped(value.toString()));
    }
}

// The test run's shared LibreOffice (libreoffice_server), when it was started and still runs: it may still
// be starting, so the client waits for it a while. False when it is missing or the conversion failed.
bool convertedBySharedOffice(const QStringList& files, const QString& filter, const QString& folder) {
    QFile pidFile(QStringLiteral(DOVRA_LIBREOFFICE_FOLDER "/pid"));
    if (!pidFile.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QString pid = QString::fromLatin1(pidFile.readAll().trimmed());
    // The file can outlive the process it names, so the process is looked up too. An empty pid is
    // ruled out first, because "/proc/" by itself exists.
    if (pid.isEmpty() || !QFileInfo::exists(QStringLiteral("/proc/") + pid)) {
        return false;
    }
    return runToItsEnd(QStringLiteral("/usr/bin/python3"),
                       QStringList{QStringLiteral(DOVRA_LIBREOFFICE_CLIENT),
                                   QStringLiteral(DOVRA_LIBREOFFICE_PIPE), QStringLiteral("120"), filter,
                                   folder} +
                           files,
                       kGiveUpMs);
}

} // namespace

// True only when the program started, ended by itself within giveUpMs and returned 0. The group is
// ended from either side: by this function when the time runs out, by the watcher when the
// lifeline closes.
bool runToItsEnd(const QString& program, const QStringList& arguments, int giveUpMs) {
    // The test process's end, however it comes, closes the only end this pipe is written from.
    int lifeline[2];
    // Close-on-exec keeps the writing end out of the started program: a copy held there would keep
    // the pipe open after the test process had gone, and the watcher would never wake.
    if (::pipe2(lifeline, O_CLOEXEC) != 0) {
        return false;
    }
    QProcess process;
    // A group of its own, which holds whatever the program starts (an office's launcher script starts the
    // office itself and waits for it) and nothing else; in it a watcher, a copy of the child that runs no
    // program, waits for the lifeline to close and then ends the whole group, itself included. Only calls
    // safe between a fork and an exec are made here.
    process.setChildProcessModifier([watched = lifeline[0]] {
        ::setpgid(0, 0);
        // The group is set before this fork, so the watcher is born into it. The child returns and
        // goes on to become the program; the watcher stays, keeps the reading end as descriptor 3
        // and closes all above it, its own copy of the writing end included.
        if (::fork() != 0) {
            return;
        }
        ::dup2(watched, 3);
        ::close_range(4, ~0U, 0);
        // The watcher drops the standard streams it shares with the program, so that it does not
        // hold their pipes open once the program has ended.
        const int nothing = ::open("/dev/null", O_RDWR);
        for (int standard = 0; standard < 3; ++standard) {
            ::dup2(nothing, standard);
        }
        // Nothing is written to the pipe, so the read sleeps until the last writing end closes and
        // then gives 0. A signal that interrupts it is not taken for that end.
        char byte = 0;
        ssize_t got = 0;
        do {
            got = ::read(3, &byte, 1);
        } while (got > 0 || (got < 0 && errno == EINTR));
        ::kill(0, SIGKILL);
        ::_exit(0);
    });
    process.start(program, arguments);
    ::close(lifeline[0]);
    bool ended = false;
    // A program that cannot be started leaves ended false; the watcher, forked before the program
    // was tried, goes when the lifeline is closed below.
    if (process.waitForStarted()) {
        ended = process.waitForFinished(giveUpMs);
        // The child leads its group, so the group's number is the child's process id, and the
        // negative number reaches everything in it.
        if (!ended) {
            ::kill(-static_cast<pid_t>(process.processId()), SIGKILL);
            // Collects the killed child. Its result is not kept in ended: a run that had to be
            // killed stays a failure.
            process.waitForFinished();
        }
    }
    // Whatever of the group is left (the watcher) ends with it.
    ::close(lifeline[1]);
    return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool writeFlatSheet(const QString& path, const QString& sheetName, const SheetRows& rows) {
    QString body;
    for (const QVariantList& row : rows) {
        body += QStringLiteral("<table:table-row>");
        // The format wants at least one cell in a row, so a blank row is written with an empty one
        // and the rows below keep their numbers.
        if (row.isEmpty()) {
            body += cell({});
        }
        for (const QVariant& value : row) {
            body += cell(value);
        }
        body += QStringLiteral("</table:table-row>\n");
    }
    // Both places are filled by one call of arg(): with two calls in a row, a "%2" inside the
    // sheet's name would be taken for the place of the body. The body is markup already and is not
    // escaped again.
    const QString document =
        QStringLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
            "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
            "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
            "office:version=\"1.2\" office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
            "<office:automatic-styles>"
            "<number:date-style style:name=\"dmy\"><number:day number:style=\"long\"/>"
            "<number:text>/</number:text><number:month number:style=\"long\"/><number:text>/</number:text>"
            "<number:year number:style=\"long\"/></number:date-style>"
            "<style:style style:name=\"date\" style:family=\"table-cell\" style:data-style-name=\"dmy\"/>"
            "</office:automatic-styles>"
            "<office:body><office:spreadsheet><table:table table:name=\"%1\">\n%2</table:table>"
            "</office:spreadsheet></office:body></office:document>\n")
            .arg(escaped(sheetName), body);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(document.toUtf8()) >= 0;
}

// Without soffice on the PATH this is empty, and a conversion that falls back to it fails as a
// program that does not start.
LibreOffice::LibreOffice() : program_(QStandardPaths::findExecutable(QStringLiteral("soffice"))) {}

// The result is judged by the files: for the filter "xls:MS Excel 97" the extension is "xls", and
// "sources/ventas.fods" has to have become "ventas.xls" in folder.
bool LibreOffice::convert(const QStringList& files, const QString& filter, const QString& folder) {
    const auto made = [&] {
        const QString extension = filter.section(u':', 0, 0);
        return std::all_of(files.begin(), files.end(), [&](const QString& file) {
            return QFileInfo::exists(
                QDir(folder).filePath(QFileInfo(file).completeBaseName() + u'.' + extension));
        });
    };
    if (convertedBySharedOffice(files, filter, folder) && made()) {
        return true;
    }
    // A profile of its own keeps this office apart from one already running for the user, which
    // would otherwise be handed the request.
    return runToItsEnd(
               program_,
               QStringList{QStringLiteral("-env:UserInstallation=") +
                               QUrl::fromLocalFile(folder_.filePath(QStringLiteral("profile"))).toString(),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"), filter,
                           QStringLiteral("--outdir"), folder} +
                   files,
               kGiveUpMs) &&
           made();
}

// The path returned ends in format, so format has to be "xls" or "xlsx", the extensions the two
// filters give. The name "ventas" goes through sources/ventas.fods to workbooks/ventas.xlsx.
std::optional<QString> LibreOffice::workbook(const QString& name, const SheetRows& rows,
                                             const QString& format, const QString& sheetName) {
    const QDir folder(folder_.path());
    if (!folder.mkpath(QStringLiteral("sources")) || !folder.mkpath(QStringLiteral("workbooks"))) {
        return std::nullopt;
    }
    const QString source = folder.filePath(QStringLiteral("sources/") + name + QStringLiteral(".fods"));
    const QString filter = format == QLatin1String("xls") ? QStringLiteral("xls:MS Excel 97")
                                                          : QStringLiteral("xlsx:Calc MS Excel 2007 XML");
    const QString made = folder.filePath(QStringLiteral("workbooks"));
    if (!writeFlatSheet(source, sheetName, rows) || !convert({source}, filter, made)) {
        return std::nullopt;
    }
    return QDir(made).filePath(name + u'.' + format);
}

std::optional<QStringList> LibreOffice::csvLines(const QString& workbook) {
    const QDir folder(folder_.path());
    if (!folder.mkpath(QStringLiteral("csv")) ||
        !convert({workbook}, QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
                 folder.filePath(QStringLiteral("csv")))) {
        return std::nullopt;
    }
    QFile csv(folder.filePath(QStringLiteral("csv/") + QFileInfo(workbook).completeBaseName() +
                              QStringLiteral(".csv")));
    if (!csv.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Empty lines are dropped, the one after the last line end among them, so an index here can
    // differ from the row's number in the sheet. A line break inside a quoted field also splits it
    // in two.
    return QString::fromUtf8(csv.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace dovra::test
