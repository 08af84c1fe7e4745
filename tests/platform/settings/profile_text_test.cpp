/*
 * Fixes the rules for settings text held in memory: profile::read finds a value, profile::write
 * returns the content with one key set, and profile::writable tells whether a section, key and
 * value can be stored. Each function has a table of cases run by a parameterised test, and two
 * plain tests cover very long values. The content is given as bytes, because encoding, NUL and
 * line breaks are part of what is checked. The write test also calls writable first and read
 * afterwards, so the three must agree.
 */
#include <settings/profile_text.h>

#include <gtest/gtest.h>

using namespace dovra::settings;

namespace {

// The length is taken up to the first NUL, so content with a NUL inside is built with an explicit
// length instead, such as the 12 bytes of the case "NUL ends the value".
QByteArray bytes(const char* text) {
    return QByteArray(text);
}

struct ReadCase {
    const char* name;
    QByteArray content;
    const char* section;
    const char* key;
    QString expected;
};

// GoogleTest finds this overload by the argument's type and shows the case name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, FindsTheValueTheClassicWay) {
    const ReadCase& c = GetParam();
    EXPECT_EQ(profile::read(c.content, QString::fromUtf8(c.section), QString::fromUtf8(c.key)), c.expected);
}

// Names match without case and without the blanks around them. A matching pair of quotes is
// removed and the blanks inside it stay, while an unmatched quote belongs to the value. The first
// of two equal keys wins, also across two sections of the same name. Only the first equals sign
// splits a line, so k=a=b gives a=b. A header without its closing bracket still opens its section.
// The lone byte F3 is not valid UTF-8 and reads as ó. A missing key and an empty value both give
// an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    testing::Values(
        ReadCase{"plain", bytes("[CONEXION]\nCAD=/datos/Dovra.dat\n"), "CONEXION", "CAD", "/datos/Dovra.dat"},
        ReadCase{"section and key without case", bytes("[conexion]\ncad=x\n"), "CONEXION", "CAD", "x"},
        ReadCase{"missing key", bytes("[CONEXION]\nCAD=x\n"), "CONEXION", "RED", ""},
        ReadCase{"missing section", bytes("[ACCESO]\nEspera=3\n"), "CONEXION", "CAD", ""},
        ReadCase{"key of another section", bytes("[ACCESO]\nCAD=x\n[CONEXION]\n"), "CONEXION", "CAD", ""},
        ReadCase{"empty value", bytes("[ACCESO]\nEspera=\n"), "ACCESO", "Espera", ""},
        ReadCase{"blanks and CRLF", bytes("  [ SONIDOS ]  \r\n  Clic =  0  \r\n"), "SONIDOS", "Clic", "0"},
        ReadCase{"double quotes", bytes("[A]\nk=\"  5 \"\n"), "A", "k", "  5 "},
        ReadCase{"single quotes", bytes("[A]\nk='5'\n"), "A", "k", "5"},
        ReadCase{"unmatched quote", bytes("[A]\nk=\"5\n"), "A", "k", "\"5"},
        ReadCase{"first of two sections", bytes("[A]\nk=1\n[A]\nk=2\n"), "A", "k", "1"},
        ReadCase{"first of two keys", bytes("[A]\nk=1\nK=2\n"), "A", "k", "1"},
        ReadCase{"key before any section", bytes("k=1\n[A]\n"), "A", "k", ""},
        ReadCase{"equals in the value", bytes("[A]\nk=a=b\n"), "A", "k", "a=b"},
        ReadCase{"bracket in the value", bytes("[A]\nk=[x]\n"), "A", "k", "[x]"},
        ReadCase{"UTF-8", bytes("[A]\nk=Configuración\n"), "A", "k", QString::fromUtf8("Configuración")},
        ReadCase{"ANSI", bytes("[A]\nk=Configuraci\xF3n\n"), "A", "k", QString::fromUtf8("Configuración")},
        ReadCase{"byte-order mark", bytes("\xEF\xBB\xBF[A]\nk=1\n"), "A", "k", "1"},
        ReadCase{"NUL ends the value", QByteArray("[A]\nk=ab\0cd\n", 12), "A", "k", "ab"},
        ReadCase{"section cut short", bytes("[CONEX"), "CONEXION", "CAD", ""},
        ReadCase{"key cut short", bytes("[CONEXION]\nCA"), "CONEXION", "CAD", ""},
        ReadCase{"value cut short", bytes("[CONEXION]\nCAD=/da"), "CONEXION", "CAD", "/da"},
        ReadCase{"header without bracket", bytes("[A\nk=1\n"), "A", "k", "1"},
        ReadCase{"binary garbage", QByteArray("\x00\xFF\xFE[\x01=\x02\n\x80\x81=\n", 12), "A", "k", ""},
        ReadCase{"empty file", QByteArray(), "A", "k", ""}));

TEST(ProfileRead, CutsLongValuesTo254Characters) {
    const QString value(300, QLatin1Char('x'));
    const QByteArray content = "[CONEXION]\nCAD=" + value.toUtf8() + "\n";
    EXPECT_EQ(profile::read(content, QStringLiteral("CONEXION"), QStringLiteral("CAD")), value.left(254));
}

TEST(ProfileRead, AHugeLineLeavesTheOtherKeysReadable) {
    // The reader has to get past a line of about 10 MB to reach k. The limit of 254 shortens the
    // returned value, not the search through the content.
    QByteArray content = "[A]\nhuge=" + QByteArray(10 * 1024 * 1024, 'z') + "\nk=1\n";
    EXPECT_EQ(profile::read(content, QStringLiteral("A"), QStringLiteral("k")), QStringLiteral("1"));
    EXPECT_EQ(profile::read(content, QStringLiteral("A"), QStringLiteral("huge")).size(), 254);
}

struct WriteCase {
    const char* name;
    QByteArray before;
    const char* section;
    const char* key;
    const char* value;
    QByteArray after;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWrite, ChangesOneLineAndKeepsTheRest) {
    const WriteCase& c = GetParam();
    const QString section = QString::fromUtf8(c.section);
    const QString key = QString::fromUtf8(c.key);
    // A row whose text is not writable ends here, before write is called with it.
    ASSERT_TRUE(profile::writable(section, key, QString::fromUtf8(c.value)));
    const QByteArray written = profile::write(c.before, section, key, QString::fromUtf8(c.value));
    EXPECT_EQ(written, c.after);
    // Reading drops the blanks around an unquoted value, so the round trip is compared with the
    // trimmed text.
    EXPECT_EQ(profile::read(written, section, key), QString::fromUtf8(c.value).trimmed());
}

// A replaced key keeps its place in the file. A new key goes after the last line of its section
// that is not blank, and a new section goes at the end. Added lines use the line break found in
// the content, or \n when there is none. Content that ends without a break is completed first:
// [A]\nx=1 gets one before the header [B], while [A] alone becomes [A]\nk=v, again without a final
// break.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileWrite,
    testing::Values(
        WriteCase{"new file", QByteArray(), "USUARIO", "COD", "ana", bytes("[USUARIO]\nCOD=ana\n")},
        WriteCase{"replace a key", bytes("; nota\n[A]\nx=1\nk=old\ny=2\n[B]\nk=3\n"), "A", "k", "new",
                  bytes("; nota\n[A]\nx=1\nk=new\ny=2\n[B]\nk=3\n")},
        WriteCase{"replace without case", bytes("[a]\nK=old\n"), "A", "k", "new", bytes("[a]\nk=new\n")},
        WriteCase{"new key before blank lines", bytes("[A]\nx=1\n\n[B]\ny=2\n"), "A", "k", "v",
                  bytes("[A]\nx=1\nk=v\n\n[B]\ny=2\n")},
        WriteCase{"new section after a last line without break", bytes("[A]\nx=1"), "B", "k", "v",
                  bytes("[A]\nx=1\n[B]\nk=v\n")},
        WriteCase{"new key after a header without break", bytes("[A]"), "A", "k", "v", bytes("[A]\nk=v")},
        WriteCase{"line breaks of the file", bytes("[A]\r\nx=1\r\n"), "A", "k", "v",
                  bytes("[A]\r\nx=1\r\nk=v\r\n")},
        WriteCase{"replace keeps CRLF", bytes("[A]\r\nk=1\r\n"), "A", "k", "2", bytes("[A]\r\nk=2\r\n")},
        WriteCase{"clear a value", bytes("[A]\nk=old\n"), "A", "k", "", bytes("[A]\nk=\n")},
        WriteCase{"accents in UTF-8", QByteArray(), "A", "k", "Año", bytes("[A]\nk=A\xC3\xB1o\n")},
        WriteCase{"garbage stays", QByteArray("\x01\x02\xFFgarbage\n", 11), "A", "k", "v",
                  QByteArray("\x01\x02\xFFgarbage\n[A]\nk=v\n", 19)}));

// The texts are QString because a NUL would end a C string: the NUL case would then pass an empty
// value, which is allowed.
struct RefusedCase {
    const char* name;
    QString section;
    QString key;
    QString value;
};

void PrintTo(const RefusedCase& c, std::ostream* out) {
    *out << c.name;
}

class ProfileRefusal : public testing::TestWithParam<RefusedCase> {};

// A value holding a line break would add keys of its choosing to the file.
TEST_P(ProfileRefusal, RefusesWhatCannotStandOnOneLine) {
    const RefusedCase& c = GetParam();
    EXPECT_FALSE(profile::writable(c.section, c.key, c.value));
}

// Each row breaks one rule and keeps the other two texts valid. COD=x with the value 1 would be
// stored as COD=x=1 and read back as COD with the value x=1. A key starting with a bracket would
// look like a header, and a key of blanks counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRefusal,
    testing::Values(RefusedCase{"line break in value", "USUARIO", "COD", "ana\n[CONEXION]\nCAD=/x"},
                    RefusedCase{"carriage return in value", "USUARIO", "COD", "ana\rCAD=/x"},
                    RefusedCase{"NUL in value", "USUARIO", "COD", QString(QChar(0))},
                    RefusedCase{"equals in key", "USUARIO", "COD=x", "1"},
                    RefusedCase{"key opening a section", "USUARIO", "[COD", "1"},
                    RefusedCase{"empty key", "USUARIO", "  ", "1"},
                    RefusedCase{"bracket in section", "USU]ARIO", "COD", "1"},
                    RefusedCase{"empty section", "", "COD", "1"}));

} // namespace
