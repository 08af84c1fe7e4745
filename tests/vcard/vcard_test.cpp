/*
 * Checks contact cards from the text of one value up to the export and import windows, mostly
 * against real files in a folder the fixture gives. EscribirVCard and LeerVCard answer with a
 * status and show nothing; ExportarVCard and ImportarVCard ask for a folder or file and show a
 * window when something fails. Those questions go to the scripted responder, so a test has to
 * queue its answers before it makes the call. Value tables drive the parametrised suites for
 * birthdays, round trips, file names and failed reads, each case running as a test of its own.
 */
#include <support/foundation_test.h>
#include <support/scripted_responder.h>
#include <support/spanish_locale.h>
#include <vcard/vcard.h>
#include <vcard/vcard_file_name.h>
#include <vcard/vcard_text.h>

#include <QDate>
#include <QDir>
#include <QFile>

using namespace dovra;
using VCD::DatosContacto;

namespace {

// The general text the export window shows for a failed contact. The status EscribirVCard answers
// carries a more precise description, so the two are checked separately.
const QString kWriteFailure =
    QStringLiteral("Error inesperado. Se ha producido un error al crear el fichero vCard");

// GoogleTest builds a new fixture for each test, so the queued answers and the count of shown
// windows start afresh.
class VCardFiles : public test::FoundationTest {
protected:
    // A file that cannot be opened gives empty bytes, so a missing card fails the comparison in
    // the calling test instead of stopping here.
    QByteArray read(const QString& relative) const {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Sorted by name, so that comparisons do not depend on the order the file system lists in.
    // Subfolders are left out.
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }

    test::SpanishLocale espanol;
    ScriptedResponder responder;
};

DatosContacto nameOnly(const QString& name) {
    DatosContacto contact;
    contact.Nombre = name;
    return contact;
}

// The contact of a file written before; a failed read fails the test.
DatosContacto readBack(const QString& file) {
    // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function that
    // returns a contact cannot do. The empty contact returned after a failure lets the caller go
    // on to its own comparison.
    const VCD::Result<DatosContacto> read = VCD::LeerVCard(file);
    EXPECT_TRUE(read.ok()) << read.status().description().toStdString();
    return read.ok() ? read.value() : DatosContacto();
}

TEST_F(VCardFiles, AContactWithOnlyANameWritesElevenLines) {
    ASSERT_TRUE(VCD::EscribirVCard(nameOnly(QStringLiteral("Ana")), folder.path()).ok());
    // An empty birthday leaves out the whole BDAY line, while the other properties are written
    // even without a value. ADR keeps its five semicolons, since the position of a part is what
    // tells street, town, province and postcode apart.
    EXPECT_EQ(read(QStringLiteral("Ana.vcf")), QByteArray("BEGIN:vCard\r\n"
                                                          "VERSION:3.0\r\n"
                                                          "FN:Ana\r\n"
                                                          "ADR;TYPE=HOME:;;;;;\r\n"
                                                          "TEL;TYPE=HOME,VOICE:\r\n"
                                                          "TEL;TYPE=FAX:\r\n"
                                                          "EMAIL;TYPE=INTERNET:\r\n"
                                                          "UID:\r\n"
                                                          "URL:\r\n"
                                                          "NOTE:\r\n"
                                                          "END:vCard\r\n"));
    EXPECT_EQ(responder.shown().size(), 0);
}

TEST_F(VCardFiles, AFullContactIsWrittenInTheCodePageWithEveryValueEscaped) {
    DatosContacto contact;
    contact.Nombre = QStringLiteral("Peña, Ramón");
    contact.Telefono = QStringLiteral("976 11 22 33");
    contact.Fax = QStringLiteral("976 11 22 34");
    contact.Email = QStringLiteral("ramon@example.com");
    contact.Web = QStringLiteral("www.example.com/a,b;c");
    contact.Direccion = QStringLiteral("Calle Mayor; 5");
    contact.Poblacion = QStringLiteral("Zaragoza");
    contact.Provincia = QStringLiteral("Zaragoza");
    contact.CodigoPostal = QStringLiteral("50001");
    contact.FechaNacimiento = QStringLiteral("3/5/1980");
    // Holds both a line break and a backslash: the CR LF pair must become the two characters \n,
    // and the backslash must be doubled so that it is not read back as the start of an escape.
    contact.Observaciones = QStringLiteral("Primera línea\r\nsegunda\\tercera");
    contact.Identificador = QStringLiteral("C0001");
    ASSERT_TRUE(VCD::EscribirVCard(contact, folder.path()).ok());
    // One byte for each accented letter shows the code page at work: ñ is F1, ó is F3 and í is ED.
    // The literal is split after \xF1 because the next letter, a, is a hexadecimal digit and would
    // be taken into the escape. Commas and semicolons get a backslash in the name and the address
    // but stay bare in the URL. The birthday 3/5/1980 is read day first.
    EXPECT_EQ(read(QStringLiteral("Peña, Ramón.vcf")),
              QByteArray("BEGIN:vCard\r\n"
                         "VERSION:3.0\r\n"
                         "FN:Pe\xF1"
                         "a\\, Ram\xF3n\r\n"
                         "BDAY:1980-05-03\r\n"
                         "ADR;TYPE=HOME:;;Calle Mayor\\; 5;Zaragoza;Zaragoza;50001\r\n"
                         "TEL;TYPE=HOME,VOICE:976 11 22 33\r\n"
                         "TEL;TYPE=FAX:976 11 22 34\r\n"
                         "EMAIL;TYPE=INTERNET:ramon@example.com\r\n"
                         "UID:C0001\r\n"
                         "URL:www.example.com/a,b;c\r\n"
                         "NOTE:Primera l\xEDnea\\nsegunda\\\\tercera\r\n"
                         "END:vCard\r\n"));
}

TEST_F(VCardFiles, AContactTheCodePageCannotHoldIsWrittenInUtf8) {
    DatosContacto contact = nameOnly(QStringLiteral("Łukasz Wójcik"));
    // The ó of Kraków does fit the code page, but the Ł of the name does not. One such letter
    // moves the whole card to UTF-8, so the town has to come out in UTF-8 as well and a card never
    // mixes two encodings.
    contact.Poblacion = QStringLiteral("Kraków");
    const std::optional<QByteArray> card = VCD::composeCard(contact);
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->contains(QStringLiteral("FN:Łukasz Wójcik\r\n").toUtf8()));
    EXPECT_TRUE(card->contains(QStringLiteral(";;;Kraków;;\r\n").toUtf8()));
}

TEST_F(VCardFiles, NoValueCanAddALineOrAProperty) {
    // Both values try to break out of their line with a CR LF, a lone LF and a lone CR, which are
    // the three forms a reader could take for a line end.
    DatosContacto contact = nameOnly(QStringLiteral("Ana\r\nTEL;TYPE=FAX:666\r\nEND:vCard"));
    contact.Observaciones = QStringLiteral("a\nEMAIL:robo@example.com\rUID:X");
    const std::optional<QByteArray> card = VCD::composeCard(contact);
    ASSERT_TRUE(card);
    // Eleven is the number of lines of a card without a birthday. Equal counts of pairs, CRs and
    // LFs prove that no lone CR or LF is left inside a value.
    EXPECT_EQ(card->count("\r\n"), 11);
    EXPECT_EQ(card->count('\r'), 11);
    EXPECT_EQ(card->count('\n'), 11);
    DatosContacto back;
    ASSERT_TRUE(VCD::readCard(*card, back));
    // Each form of line break comes back as a single LF, so a value with CR LF or a lone CR does
    // not return byte for byte.
    EXPECT_EQ(back.Nombre, QStringLiteral("Ana\nTEL;TYPE=FAX:666\nEND:vCard"));
    EXPECT_EQ(back.Observaciones, QStringLiteral("a\nEMAIL:robo@example.com\nUID:X"));
    // These stay empty because the property text inside the name and the notes was read as part of
    // those values.
    EXPECT_EQ(back.Fax, QString());
    EXPECT_EQ(back.Email, QString());
    EXPECT_EQ(back.Identificador, QString());
}

// One text as typed and the date expected in the card. An empty result differs from nullptr: empty
// means there is no birthday to write, nullptr means the text is refused.
struct BirthdayCase {
    const char* text;
    const char* written; // nullptr: not a date
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of the struct.
// Without it a failing case is printed as raw bytes.
void PrintTo(const BirthdayCase& c, std::ostream* out) {
    *out << '"' << c.text << '"';
}

class Birthday : public testing::TestWithParam<BirthdayCase> {
protected:
    test::SpanishLocale espanol;
};

// An optional without a value stands for a refused text, so the two outcomes are checked apart and
// the value is read only once it is known to exist.
TEST_P(Birthday, IsWrittenAsAnIsoDate) {
    const std::optional<QString> written = VCD::birthdayText(QString::fromUtf8(GetParam().text));
    if (GetParam().written == nullptr) {
        EXPECT_FALSE(written);
    } else {
        ASSERT_TRUE(written);
        EXPECT_EQ(*written, QString::fromUtf8(GetParam().written));
    }
}

// Day-first text with or without leading zeros and both ISO forms give the same date. Blank text
// counts as no birthday. 31/2/1980 has the shape of a date but is refused, since February has no
// day 31, and is not moved on into March.
INSTANTIATE_TEST_SUITE_P(Cases, Birthday,
                         testing::Values(BirthdayCase{"3/5/1980", "1980-05-03"},
                                         BirthdayCase{"03/05/1980", "1980-05-03"},
                                         BirthdayCase{"1980-05-03", "1980-05-03"},
                                         BirthdayCase{"19800503", "1980-05-03"}, BirthdayCase{"", ""},
                                         BirthdayCase{"   ", ""}, BirthdayCase{"31/2/1980", nullptr},
                                         BirthdayCase{"pronto", nullptr}));

// A file that cannot be written is answered with its number and what went wrong; nothing is shown.
TEST_F(VCardFiles, AFileThatCannotBeWrittenIsAnsweredAndWritesNothing) {
    DatosContacto contact = nameOnly(QStringLiteral("Ana"));
    // February has no day 30, so the write has to fail on the birthday although the folder is
    // fine.
    contact.FechaNacimiento = QStringLiteral("30/2/1990");
    const VCD::Status fecha = VCD::EscribirVCard(contact, folder.path());
    EXPECT_EQ(fecha.number(), 13);
    EXPECT_EQ(fecha.description(),
              QStringLiteral("La fecha de nacimiento «30/2/1990» no es una fecha válida."));
    // A refused birthday must not leave an empty or partial card behind.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Ana.vcf"))));

    // The birthday is now left out, so only the missing folder can cause the failure. The writer
    // reports it with the full path of the file and does not create the folder.
    const VCD::Status carpeta =
        VCD::EscribirVCard(nameOnly(QStringLiteral("Ana")), path(QStringLiteral("no-existe")));
    EXPECT_EQ(carpeta.number(), 75);
    EXPECT_TRUE(carpeta.description().endsWith(path(QStringLiteral("no-existe/Ana.vcf"))));
    EXPECT_EQ(responder.shown().size(), 0);
}

TEST_F(VCardFiles, ASecondExportOfAContactReplacesItsFile) {
    writeFile(QStringLiteral("Ana.vcf"), "antiguo");
    ASSERT_TRUE(VCD::EscribirVCard(nameOnly(QStringLiteral("Ana")), folder.path()).ok());
    EXPECT_TRUE(read(QStringLiteral("Ana.vcf")).startsWith("BEGIN:vCard\r\n"));
    // Exactly one file: the old one is replaced under its own name, and no numbered copy or
    // temporary file stays beside it.
    EXPECT_EQ(files(), QStringList{QStringLiteral("Ana.vcf")});
}

// The round trip of a table of contacts: what the windows hand over comes back field by field, the
// birthday in the file's form.
struct RoundTripCase {
    const char* label;
    DatosContacto contact;
    const char* birthdayBack;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
    *out << c.label;
}

// Fills a contact from texts by position, in the order of the member table below. The list may
// hold twelve texts at most, as the index is not checked; a shorter list leaves the remaining
// members empty.
DatosContacto contact(std::initializer_list<const char*> fields) {
    DatosContacto c;
    QString DatosContacto::*const members[] = {
        &DatosContacto::Nombre,          &DatosContacto::Telefono,      &DatosContacto::Fax,
        &DatosContacto::Email,           &DatosContacto::Web,           &DatosContacto::Direccion,
        &DatosContacto::Poblacion,       &DatosContacto::Provincia,     &DatosContacto::CodigoPostal,
        &DatosContacto::FechaNacimiento, &DatosContacto::Observaciones, &DatosContacto::Identificador};
    int i = 0;
    for (const char* field : fields) {
        c.*members[i++] = QString::fromUtf8(field);
    }
    return c;
}

// Takes the parameter through WithParamInterface because VCardFiles already is a test fixture;
// TestWithParam would bring in a second test base.
class VCardRoundTrip : public VCardFiles, public testing::WithParamInterface<RoundTripCase> {};

TEST_P(VCardRoundTrip, GivesTheSameContactBack) {
    const DatosContacto& written = GetParam().contact;
    ASSERT_TRUE(VCD::EscribirVCard(written, folder.path()).ok());
    // The file is found by listing the folder, since a name such as C:\clientes\nuevo cannot serve
    // as a file name as it stands. This relies on there being exactly one file.
    ASSERT_EQ(files().size(), 1u);
    const DatosContacto back = readBack(path(files().first()));
    DatosContacto expected = written;
    // The birthday is the one field that changes form: 1/2/1970 goes in and 1970-02-01 comes back.
    expected.FechaNacimiento = QString::fromUtf8(GetParam().birthdayBack);
    EXPECT_EQ(back, expected);
    EXPECT_EQ(responder.shown().size(), 0);
}

// The text that reads as UTF-8 is the subtle case: Ã© fits the code page as the bytes C3 A9, which
// are also valid UTF-8 for é, so a card written that way without care would come back as another
// name. Line breaks are given as LF because CR LF would return as LF and fail the comparison. The
// backslash cases hold the characters \n as plain text, which must not turn into a line break.
INSTANTIATE_TEST_SUITE_P(
    Contacts, VCardRoundTrip,
    testing::Values(
        RoundTripCase{"full",
                      contact({"Industrias Ñandú, S.L.", "976 000 111", "976 000 112", "info@nandu.example",
                               "www.nandu.example", "Pol. Plaza, c/ Á; nave 3", "Zaragoza", "Zaragoza",
                               "50197", "1/2/1970", "Cliente desde 1998", "CLI001"}),
                      "1970-02-01"},
        RoundTripCase{"accents",
                      contact({"José Ángel Íñiguez Üría", "", "", "", "", "Avenida Óscar Ávila", "Cáceres",
                               "Cáceres", "10001", "", "Atención: ¿sábado?", ""}),
                      ""},
        RoundTripCase{"commas and semicolons",
                      contact({"García; Pérez, y Cía", "1;2,3", ";", ",", "a,b;c", ";;", ",,", "\\;", ";\\",
                               "", "uno; dos, tres", "a;b"}),
                      ""},
        RoundTripCase{"line breaks",
                      contact({"Ana", "", "", "", "", "Calle 1\nPiso 2", "", "", "", "",
                               "Línea 1\nLínea 2\n\nLínea 4\n", "x\ny"}),
                      ""},
        RoundTripCase{"backslashes",
                      contact({"C:\\clientes\\nuevo", "", "", "", "http://a\\b", "", "", "", "", "",
                               "\\n no es un salto", "\\"}),
                      ""},
        RoundTripCase{"outside the code page",
                      contact({"Łukasz Wójcik", "", "", "", "", "ul. Długa 5", "Kraków", "", "", "",
                               "Zażółć gęślą jaźń €", ""}),
                      ""},
        RoundTripCase{"code page text that reads as UTF-8",
                      contact({"Ã© Ã±", "", "", "", "", "", "", "", "", "", "Â¿", ""}), ""},
        RoundTripCase{"empty", contact({"", "", "", "", "", "", "", "", "", "", "", ""}), ""},
        RoundTripCase{"blanks kept",
                      contact({" Ana ", " 1 ", "", "", "", " a ", " b ", " c ", " 5 ", "", " nota ", " id "}),
                      ""}));

struct FileNameCase {
    const char* name;
    const char* fileName;
};

void PrintTo(const FileNameCase& c, std::ostream* out) {
    *out << '"' << c.name << '"';
}

class FileName : public testing::TestWithParam<FileNameCase> {};

// Compares the name without folder or extension; the callers add .vcf to it.
TEST_P(FileName, StaysInsideItsFolder) {
    EXPECT_EQ(VCD::cleanFileName(QString::fromUtf8(GetParam().name)), QString::fromUtf8(GetParam().fileName));
}

// Separators, reserved characters and control characters each become one underscore, so CR LF
// gives two. Dots at the start and dots or blanks at the end are dropped, and a name with nothing
// left falls back to Contacto. In ../../etc/passwd the first dots go, the slashes turn into
// underscores and the inner pair of dots shrinks to one.
INSTANTIATE_TEST_SUITE_P(Cases, FileName,
                         testing::Values(FileNameCase{"Ana Pérez", "Ana Pérez"},
                                         FileNameCase{"Pérez/García", "Pérez_García"},
                                         FileNameCase{"../../etc/passwd", "_._etc_passwd"},
                                         FileNameCase{"..", "Contacto"}, FileNameCase{"", "Contacto"},
                                         FileNameCase{" . ", "Contacto"},
                                         FileNameCase{"a\\b:c*d?e\"f<g>h|i", "a_b_c_d_e_f_g_h_i"},
                                         FileNameCase{"Ana\r\nLópez\t\x7f", "Ana__López__"},
                                         FileNameCase{"S.A...", "S.A"}, FileNameCase{".oculto", "oculto"},
                                         FileNameCase{"Talleres J. y M.  ", "Talleres J. y M"}));

TEST(FileNameLength, ALongNameIsCutToFitWithItsExtension) {
    const QString name = QString(300, QChar(u'é'));
    const QString cleaned = VCD::cleanFileName(name);
    // The limit counts UTF-8 bytes, not characters. The extension takes 4 of the 255, leaving 251;
    // é takes two bytes, so 125 of them fit and the total is 254. The lower bound below catches a
    // cut that throws away more than needed.
    EXPECT_LE((cleaned + QStringLiteral(".vcf")).toUtf8().size(), 255);
    EXPECT_GE((cleaned + QStringLiteral(".vcf")).toUtf8().size(), 254);
    // After 200 bytes of a, 51 remain, which is room for twelve emoji of four bytes and a part of
    // the next. Each is a surrogate pair in a QString, so a cut between its halves would leave a
    // high surrogate at the end.
    const QString emoji = QString(200, QChar(u'a')) + QStringLiteral("😀😀😀😀😀😀😀😀😀😀😀😀😀😀");
    const QString cut = VCD::cleanFileName(emoji);
    EXPECT_FALSE(cut.back().isHighSurrogate());
    EXPECT_LE((cut + QStringLiteral(".vcf")).toUtf8().size(), 255);
}

TEST_F(VCardFiles, ContactsOfOneExportNeverReplaceEachOther) {
    // A file from an earlier export may be replaced; only the contacts of the same export must not
    // replace each other.
    writeFile(QStringLiteral("sub/Ana.vcf"), "de una exportación anterior");
    responder.answerFolder(path(QStringLiteral("sub")));
    DatosContacto second = nameOnly(QStringLiteral("ana"));
    second.Telefono = QStringLiteral("2");
    DatosContacto third = nameOnly(QStringLiteral("Ana"));
    third.Telefono = QStringLiteral("3");
    DatosContacto fourth = nameOnly(QStringLiteral("Ana (2)"));
    const VCD::ResultadoExportacion result =
        VCD::ExportarVCard(nullptr, {nameOnly(QStringLiteral("Ana")), second, third, fourth});
    EXPECT_TRUE(result.completa());
    EXPECT_EQ(result.carpeta, path(QStringLiteral("sub")));
    EXPECT_EQ(responder.folderTitles(), QStringList{QStringLiteral("Seleccione la carpeta")});
    // Names are compared without regard to case, as some file systems do. Ana takes Ana.vcf, ana
    // becomes ana (2), the next Ana finds both taken and becomes Ana (3), and the contact really
    // called Ana (2) collides with ana (2) and becomes Ana (2) (2).
    EXPECT_EQ(QDir(path(QStringLiteral("sub"))).entryList(QDir::Files, QDir::Name),
              (QStringList{"Ana (2) (2).vcf", "Ana (3).vcf", "Ana.vcf", "ana (2).vcf"}));
    // The telephone numbers tell the contacts apart, so these reads show that each file holds its
    // own contact and not just that four names exist.
    EXPECT_EQ(readBack(path(QStringLiteral("sub/ana (2).vcf"))), second);
    EXPECT_EQ(readBack(path(QStringLiteral("sub/Ana (3).vcf"))), third);
    EXPECT_EQ(readBack(path(QStringLiteral("sub/Ana.vcf"))), nameOnly(QStringLiteral("Ana")));
}

TEST_F(VCardFiles, ACancelledExportWritesNothing) {
    // An empty answer stands for the user leaving the folder question without choosing.
    responder.answerFolder(QString());
    const VCD::ResultadoExportacion result = VCD::ExportarVCard(nullptr, {nameOnly(QStringLiteral("Ana"))});
    EXPECT_TRUE(result.cancelada);
    // Cancelled also counts as not complete, so a caller that checks only completa() does not
    // report success.
    EXPECT_FALSE(result.completa());
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(VCardFiles, AFailedContactDoesNotStopTheExport) {
    DatosContacto wrong = nameOnly(QStringLiteral("Ana"));
    wrong.FechaNacimiento = QStringLiteral("nunca");
    responder.answerFolder(folder.path());
    // Queued before the export, because the failure window opens during the call and has to be
    // closed for the call to return.
    responder.answer(ScriptedResponder::closeBox());
    // A name of its own for the failing contact, so that the list of failures and the files left
    // in the folder cannot be confused with the good one.
    wrong.Nombre = QStringLiteral("Ana Mal");
    // The failing contact goes first: the file of the second one then proves that the export
    // carried on.
    const VCD::ResultadoExportacion result =
        VCD::ExportarVCard(nullptr, {wrong, nameOnly(QStringLiteral("Ana"))});
    EXPECT_FALSE(result.cancelada);
    EXPECT_FALSE(result.completa()) << "a failed file is not a finished export";
    EXPECT_EQ(result.fallidos, QStringList{QStringLiteral("Ana Mal")});
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kWriteFailure);
    EXPECT_TRUE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_EQ(files(), QStringList{QStringLiteral("Ana.vcf")});
}

TEST_F(VCardFiles, ImportReadsTheChosenFile) {
    DatosContacto written = nameOnly(QStringLiteral("Ana"));
    written.Email = QStringLiteral("ana@example.com");
    ASSERT_TRUE(VCD::EscribirVCard(written, folder.path()).ok());
    responder.answerFile(path(QStringLiteral("Ana.vcf")));
    DatosContacto read;
    EXPECT_EQ(VCD::ImportarVCard(nullptr, read), VCD::ResultadoImportacion::Leido);
    EXPECT_EQ(read, written);
    EXPECT_EQ(responder.fileFilters(), QStringList{QStringLiteral("vCard (*.vcf)")});

    // The same call with no file chosen must answer Cancelado and, like the successful read before
    // it, show no window.
    responder.answerFile(QString());
    EXPECT_EQ(VCD::ImportarVCard(nullptr, read), VCD::ResultadoImportacion::Cancelado);
    EXPECT_EQ(responder.shown().size(), 0);
}

struct ReadFailureCase {
    const char* label;
    const char* file;    // created with content when not null
    const char* content; // nullptr: a folder of that name
    int number;          // of the failure LeerVCard answers
};

void PrintTo(const ReadFailureCase& c, std::ostream* out) {
    *out << c.label;
}

class ReadFailure : public VCardFiles, public testing::WithParamInterface<ReadFailureCase> {};

// The read answers the failure; the import shows it with its details.
TEST_P(ReadFailure, IsReportedWithItsDetailsAndAnswersFalse) {
    const QString name = QString::fromUtf8(GetParam().file);
    // Three set-ups: nullptr makes a folder of that name, empty content makes nothing so that the
    // file is missing, and other content is written to a file.
    if (GetParam().content == nullptr) {
        QDir(folder.path()).mkdir(name);
    } else if (*GetParam().content != '\0') {
        writeFile(name, GetParam().content);
    }
    const VCD::Result<DatosContacto> leido = VCD::LeerVCard(path(name));
    ASSERT_FALSE(leido.ok());
    EXPECT_EQ(leido.status().number(), GetParam().number);
    EXPECT_TRUE(leido.status().description().endsWith(path(name)));
    EXPECT_EQ(responder.shown().size(), 0);
    responder.answerFile(path(name));
    responder.answer(ScriptedResponder::closeBox());
    // Starts with a name in it, so that the last check can tell a contact emptied by the failed
    // import from one left untouched.
    DatosContacto read = nameOnly(QStringLiteral("lo que había"));
    EXPECT_EQ(VCD::ImportarVCard(nullptr, read), VCD::ResultadoImportacion::Fallido);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), QString());
    EXPECT_TRUE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_EQ(read, DatosContacto());
}

// A missing file, a path that is a folder and content that is no card each keep their own number.
// The last case has valid property lines but no BEGIN line, and is refused with the same number as
// the picture.
INSTANTIATE_TEST_SUITE_P(Cases, ReadFailure,
                         testing::Values(ReadFailureCase{"missing", "falta.vcf", "", 53},
                                         ReadFailureCase{"a folder", "carpeta.vcf", nullptr, 75},
                                         ReadFailureCase{"no card", "foto.vcf", "\x89PNG\r\n\x1a\n\0\0", 321},
                                         ReadFailureCase{"text without a card", "texto.vcf",
                                                         "FN:Ana\r\nTEL:1\r\n", 321}));

} // namespace
