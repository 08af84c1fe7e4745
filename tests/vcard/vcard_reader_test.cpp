/*
 * Checks how vCard text becomes a contact, at three levels: the parts of a single line, whole
 * cards held in memory, and card files on disk. Each level is a parameterised suite whose table
 * pairs an input with what must be read from it, and one plain test covers bytes that hold no
 * card. The expected contacts are built by small helpers that set the named fields and leave the
 * others as default constructed, so a value read into the wrong field also shows up in the
 * comparison. New behaviour is normally covered by adding a row to a table.
 */
#include <vcard/vcard.h>
#include <vcard/vcard_text.h>

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

using namespace dovra;
using VCD::DatosContacto;

namespace {

// One content line and the three parts expected from it. The strings are UTF-8 and are converted
// before they are compared.
struct LineCase {
    const char* line;
    // The name without a group prefix or parameters: "item1.ADR;type=WORK:..." gives "ADR".
    const char* property;
    // The types joined by commas in the order written, with their case kept and quotes removed;
    // empty when the line has none.
    const char* type;
    // The text after the colon, with quoted-printable and its charset decoded but backslash
    // escapes left as they are.
    const char* value;
};

// GoogleTest finds this by argument-dependent lookup and names the failing case with it; otherwise
// it would print the raw bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << '"' << c.line << '"';
}

class LineParts : public testing::TestWithParam<LineCase> {};

// The three functions take the same whole line independently, so none relies on another having
// been called first.
TEST_P(LineParts, NameTypeAndValue) {
    const QString line = QString::fromUtf8(GetParam().line);
    EXPECT_EQ(VCD::PropiedadVCard(line), QString::fromUtf8(GetParam().property));
    EXPECT_EQ(VCD::TipoVCard(line), QString::fromUtf8(GetParam().type));
    EXPECT_EQ(VCD::ValorVCard(line), QString::fromUtf8(GetParam().value));
}

// The value starts at the first colon outside quotes, so X-A="a:b;c" does not cut the line early,
// and later colons belong to the value. Types may come as one list, as repeated parameters or
// bare: "TEL;WORK;FAX" gives "WORK,FAX". A bare QUOTED-PRINTABLE is taken as the encoding and not
// as a type, so "a=3Db" reads "a=b". In ISO-8859-1 the byte F1 is "ñ", while "=XX" is not
// hexadecimal and stays as written. A line without a colon is all name.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineParts,
    testing::Values(LineCase{"FN:Ana", "FN", "", "Ana"},
                    LineCase{"TEL;TYPE=HOME,VOICE:976 1", "TEL", "HOME,VOICE", "976 1"},
                    LineCase{"TEL;type=CELL;type=VOICE;type=pref:+34", "TEL", "CELL,VOICE,pref", "+34"},
                    LineCase{"TEL;WORK;FAX:976", "TEL", "WORK,FAX", "976"},
                    LineCase{"TEL;VALUE=uri;TYPE=\"voice,home\":tel:+34-1", "TEL", "voice,home", "tel:+34-1"},
                    LineCase{"item1.ADR;type=WORK:;;Calle;Zaragoza", "ADR", "WORK", ";;Calle;Zaragoza"},
                    LineCase{"NOTE;X-A=\"a:b;c\":valor: con dos puntos", "NOTE", "", "valor: con dos puntos"},
                    LineCase{"URL:http\\://a", "URL", "", "http\\://a"},
                    LineCase{"END:vCard", "END", "", "vCard"},
                    LineCase{"sin dos puntos", "sin dos puntos", "", ""}, LineCase{"", "", "", ""},
                    LineCase{"FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Sof=C3=ADa", "FN", "", "Sofía"},
                    LineCase{"NOTE;ENCODING=QUOTED-PRINTABLE;CHARSET=ISO-8859-1:Espa=F1a=0D=0Ay =XX", "NOTE",
                             "", "España\r\ny =XX"},
                    LineCase{"NOTE;QUOTED-PRINTABLE:a=3Db", "NOTE", "", "a=b"}));

// Files as other programs and hand-made files write them, one card each unless said otherwise.
struct SnippetCase {
    const char* label;
    // A QByteArray and not a C string, because the UTF-16 case contains zero bytes.
    QByteArray bytes;
    DatosContacto expected;
};

void PrintTo(const SnippetCase& c, std::ostream* out) {
    *out << c.label;
}

// Builds an expected contact from one required field and, optionally, more pairs of field and
// UTF-8 text. Member pointers let a table row name its fields directly.
DatosContacto with(QString DatosContacto::*member, const char* value,
                   std::initializer_list<std::pair<QString DatosContacto::*, const char*>> others = {}) {
    DatosContacto contact;
    contact.*member = QString::fromUtf8(value);
    // Applied in order after the first field, so a field named twice keeps its last text.
    for (const auto& [other, text] : others) {
        contact.*other = QString::fromUtf8(text);
    }
    return contact;
}

// Wrats the body in a version 3.0 card, where backslash escapes apply; the 2.1 cases spell out
// their own card. The body must end with CRLF, or its last line would run into END:VCARD.
QByteArray card(const char* body) {
    return QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\n") + body + "END:VCARD\r\n";
}

class Snippet : public testing::TestWithParam<SnippetCase> {};

// The assertion on the result stops the test there, so the fields are compared only after a
// successful read.
TEST_P(Snippet, ReadsTheFirstCard) {
    DatosContacto read;
    ASSERT_TRUE(VCD::readCard(GetParam().bytes, read));
    EXPECT_EQ(read, GetParam().expected);
}

using C = DatosContacto;

// Unfolding works on bytes before decoding: C3 and A9, split by a fold, join again as "é". A fold
// drops one blank only, so a tab and a space before "dos" leave "uno dos". A quoted-printable soft
// break drops just the line end, and the space before "tres" stays. The UTF-16 text is 13 + 10 +
// 11 = 34 units, hence 34 * 2 bytes. The second address has three components, so it replaces the
// street and leaves the town, province and postcode of the first. In "\\x\\" the unknown escape
// loses its backslash and the final lone one is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, Snippet,
    testing::Values(
        SnippetCase{"lines ended by LF", "BEGIN:VCARD\nVERSION:3.0\nFN:Ana\nTEL:1\nEND:VCARD\n",
                    with(&C::Nombre, "Ana", {{&C::Telefono, "1"}})},
        SnippetCase{"lines ended by a lone CR", "BEGIN:VCARD\rFN:Ana\rEMAIL:a@b\rEND:VCARD\r",
                    with(&C::Nombre, "Ana", {{&C::Email, "a@b"}})},
        SnippetCase{"names in lower case", card("fn:Ana\r\nnote:hola\r\n"),
                    with(&C::Nombre, "Ana", {{&C::Observaciones, "hola"}})},
        SnippetCase{"a folded line, split inside a character",
                    card("FN:Jos\xC3\r\n \xA9 Ruiz\r\nNOTE:uno\r\n\t dos\r\n"),
                    with(&C::Nombre, "José Ruiz", {{&C::Observaciones, "uno dos"}})},
        SnippetCase{"a Windows-1252 line among UTF-8 ones",
                    card("FN:Ram\xF3n\r\nNOTE:Espa\xC3\xB1"
                         "a\r\n"),
                    with(&C::Nombre, "Ramón", {{&C::Observaciones, "España"}})},
        SnippetCase{"UTF-16 with its byte order mark",
                    QByteArray("\xFF\xFE") +
                        QByteArray(reinterpret_cast<const char*>(u"BEGIN:VCARD\r\nFN:Íñigo\r\nEND:VCARD\r\n"),
                                   34 * 2),
                    with(&C::Nombre, "Íñigo")},
        SnippetCase{"a UTF-8 byte order mark", "\xEF\xBB\xBF" + card("FN:Ana\r\n"), with(&C::Nombre, "Ana")},
        SnippetCase{"only the first of several cards",
                    card("FN:Ana\r\nTEL:1\r\n") + card("FN:Luis\r\nTEL:2\r\nEMAIL:l@x\r\n"),
                    with(&C::Nombre, "Ana", {{&C::Telefono, "1"}})},
        SnippetCase{"lines before the card are not read", "FN:Fuera\r\nTEL:9\r\n" + card("FN:Ana\r\n"),
                    with(&C::Nombre, "Ana")},
        SnippetCase{"telephones of one kind joined, empty ones left out",
                    card("TEL;TYPE=WORK,VOICE:1\r\nTEL;TYPE=CELL:\r\nTEL;FAX:3\r\nTEL;TYPE=HOME:2\r\n"
                         "TEL;type=fax:4\r\n"),
                    with(&C::Telefono, "1 - 2", {{&C::Fax, "3 - 4"}})},
        SnippetCase{"an address with street and locality only", card("ADR:;;Calle Mayor 1;Huesca\r\n"),
                    with(&C::Direccion, "Calle Mayor 1", {{&C::Poblacion, "Huesca"}})},
        SnippetCase{
            "a later address fills what it reaches",
            card("ADR:;;Calle 1;Huesca;Huesca;22001;España\r\nADR:;;Calle 2\r\n"),
            with(&C::Direccion, "Calle 2",
                 {{&C::Poblacion, "Huesca"}, {&C::Provincia, "Huesca"}, {&C::CodigoPostal, "22001"}})},
        SnippetCase{"a later single value replaces an earlier one",
                    card("EMAIL:a@x\r\nEMAIL:b@x\r\nURL:http\\://w\r\nBDAY:--0503\r\n"),
                    with(&C::Email, "b@x", {{&C::Web, "http://w"}, {&C::FechaNacimiento, "--0503"}})},
        SnippetCase{"escapes", card("FN:A\\, B\\; C\\\\D\\N\r\nNOTE:\\x\\\r\n"),
                    with(&C::Nombre, "A, B; C\\D\n", {{&C::Observaciones, "x\\"}})},
        SnippetCase{"vCard 2.1 keeps backslashes",
                    "BEGIN:VCARD\r\nVERSION:2.1\r\nNOTE:C:\\nuevo\\;x\r\n"
                    "ADR:;;a\\;b;c\r\nEND:VCARD\r\n",
                    with(&C::Observaciones, "C:\\nuevo;x", {{&C::Direccion, "a;b"}, {&C::Poblacion, "c"}})},
        SnippetCase{"a quoted-printable soft break",
                    "BEGIN:VCARD\r\nVERSION:2.1\r\n"
                    "NOTE;ENCODING=QUOTED-PRINTABLE:uno =\r\ndos=\r\n tres\r\n"
                    "FN:Ana\r\nEND:VCARD\r\n",
                    with(&C::Nombre, "Ana", {{&C::Observaciones, "uno dos tres"}})},
        SnippetCase{"unknown and grouped properties",
                    card("X-ABC;TYPE=FAX:9\r\nitem2.X-ABLabel:Nota\r\n"
                         "ORG:Acme\r\nN:Ruiz;Ana\r\nitem1.TEL:5\r\n"),
                    with(&C::Telefono, "5")},
        SnippetCase{"a line without a colon", card("FN\r\nFN:Ana\r\nTEL\r\n"), with(&C::Nombre, "Ana")},
        SnippetCase{"an unterminated card", "BEGIN:VCARD\r\nFN:Ana", with(&C::Nombre, "Ana")}));

TEST(CardReader, BytesWithoutACardAreNotACard) {
    // Filled beforehand so that the next check proves a failed read empties the contact instead of
    // leaving old data in it.
    DatosContacto read = with(&C::Nombre, "antes");
    EXPECT_FALSE(VCD::readCard(QByteArray(), read));
    EXPECT_EQ(read, DatosContacto());
    // Properties alone are not enough without a BEGIN:VCARD line, and the BEGIN of another kind of
    // object does not count as one.
    EXPECT_FALSE(VCD::readCard("FN:Ana\r\nTEL:1\r\n", read));
    EXPECT_FALSE(VCD::readCard("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n", read));
}

// Cards exported by other address books, kept as they wrote them.
struct FixtureCase {
    // Name of the file inside the fixtures folder; it also labels the case in the test output.
    const char* file;
    DatosContacto expected;
};

void PrintTo(const FixtureCase& c, std::ostream* out) {
    *out << c.file;
}

class OtherPrograms : public testing::TestWithParam<FixtureCase> {};

// Goes through LeerVCard, which takes a path and returns a Result, so opening the file is tested
// along with the parsing. DOVRA_VCARD_FIXTURES must be defined by the build as a string literal,
// since QStringLiteral accepts nothing else.
TEST_P(OtherPrograms, TheirCardsRead) {
    const VCD::Result<DatosContacto> read =
        VCD::LeerVCard(QDir(QStringLiteral(DOVRA_VCARD_FIXTURES)).filePath(GetParam().file));
    // Stops before value() is asked of a failed result, and prints the status description to tell
    // why the read failed.
    ASSERT_TRUE(read.ok()) << read.status().description().toStdString();
    EXPECT_EQ(read.value(), GetParam().expected);
}

// Like the helper for the snippets but with no required first field, which suits cards that fill
// many fields. Fields not listed stay as default constructed, so a card that gives no fax must
// read without one.
DatosContacto fixture(std::initializer_list<std::pair<QString DatosContacto::*, const char*>> fields) {
    DatosContacto contact;
    for (const auto& [member, text] : fields) {
        contact.*member = QString::fromUtf8(text);
    }
    return contact;
}

// Birth dates are expected as the card writes them, not brought to one form: "1975-11-23" in one,
// "19680214" in another. Line breaks in notes are not unified either: the Google note has "\n" and
// the Outlook one "\r\n". Several telephones are joined by " - " in one field, with fax numbers
// kept apart. Only the Thunderbird card is expected to give an Identificador, and the Outlook and
// Android ones give no birth date. When a fixture file changes, its row here must change with it.
INSTANTIATE_TEST_SUITE_P(
    Files, OtherPrograms,
    testing::Values(
        FixtureCase{"google.vcf", fixture({{&C::Nombre, "María José Fernández-Núñez"},
                                           {&C::Telefono, "+34 600 123 456 - +34 91 555 12 34"},
                                           {&C::Fax, "+34 91 555 12 35"},
                                           {&C::Email, "mj.fernandez@aceros.example"},
                                           {&C::Web, "http://www.aceros.example"},
                                           {&C::Direccion, "Calle de Alcalá, 42, 3º B"},
                                           {&C::Poblacion, "Madrid"},
                                           {&C::Provincia, "Madrid"},
                                           {&C::CodigoPostal, "28014"},
                                           {&C::FechaNacimiento, "1975-11-23"},
                                           {&C::Observaciones, "Prefiere el correo.\nVisita anual en marzo; "
                                                               "llamar antes."}})},
        FixtureCase{
            "thunderbird.vcf",
            fixture({{&C::Nombre, "Jordi Puig i Ferrer"},
                     {&C::Telefono, "93 412 00 00"},
                     {&C::Fax, "93 412 00 01"},
                     {&C::Email, "jordi.puig@example.cat"},
                     {&C::Web, "https://www.example.cat"},
                     {&C::Direccion, "Passeig de Gràcia 100"},
                     {&C::Poblacion, "Barcelona"},
                     {&C::Provincia, "Barcelona"},
                     {&C::CodigoPostal, "08008"},
                     {&C::FechaNacimiento, "19680214"},
                     {&C::Observaciones, "Contacte per a les auditories de proveïdors. Una nota llarga "
                                         "que Thunderbird plega a setanta-cinc octets."},
                     {&C::Identificador, "4b6c0a6e-1f2d-4c1e-9e7b-2a3f8d9c0e11"}})},
        FixtureCase{"apple.vcf", fixture({{&C::Nombre, "Lucía Ibáñez"},
                                          {&C::Telefono, "+34 655 44 33 22"},
                                          {&C::Fax, "+34 976 00 11 22"},
                                          {&C::Email, "lucia@ibanez.example"},
                                          {&C::Web, "https://ibanez.example"},
                                          {&C::Direccion, "Avenida de Goya 7"},
                                          {&C::Poblacion, "Zaragoza"},
                                          {&C::Provincia, "Zaragoza"},
                                          {&C::CodigoPostal, "50006"},
                                          {&C::FechaNacimiento, "1982-07-09"},
                                          {&C::Observaciones, "Guardia: fines de semana, sólo urgencias"}})},
        FixtureCase{"outlook.vcf",
                    fixture({{&C::Nombre, "Ramón Gómez"},
                             {&C::Telefono, "976 11 22 33 - 976 44 55 66"},
                             {&C::Fax, "976 11 22 34"},
                             {&C::Email, "ramon@suministros.example"},
                             {&C::Web, "http://www.suministros.example"},
                             {&C::Direccion, "Polígono Malpica, nave 12"},
                             {&C::Poblacion, "Zaragoza"},
                             {&C::Provincia, "Zaragoza"},
                             {&C::CodigoPostal, "50016"},
                             {&C::Observaciones, "Proveedor de tornillería.\r\nPedidos antes de "
                                                 "las 12:00."}})},
        FixtureCase{"android.vcf", fixture({{&C::Nombre, "Sofía Álvarez"},
                                            {&C::Telefono, "+34 611 22 33 44 - +34 985 12 34 56"},
                                            {&C::Email, "sofia@example.com"},
                                            {&C::Direccion, "Calle Uría 5"},
                                            {&C::Poblacion, "Oviedo"},
                                            {&C::Provincia, "Asturias"},
                                            {&C::CodigoPostal, "33003"},
                                            {&C::Observaciones, "Llamar por la mañana. Una nota larga que "
                                                                "Android parte con un salto suave."}})}));

} // namespace
