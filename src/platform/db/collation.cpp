#include <db/collation.h>

#include <QCollator>
#include <QLocale>
#include <QString>
#include <sqlite3.h>

namespace dovra::db {
namespace {

QCollator& spanishCollator() {
    // QCollator is not safe to share between threads; one per thread keeps connections independent.
    thread_local QCollator collator = [] {
        QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        c.setNumericMode(false);
        c.setIgnorePunctuation(false);
        return c;
    }();
    return collator;
}

// Codes and names made only of ASCII letters, digits and blanks are the common case when sorting
// large registers; for them the collator's order is the case-folded byte order, and asking ICU
// for every comparison would dominate the sort.
bool isPlainAscii(const unsigned char* text, int length) {
    for (int i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        const bool plain =
            c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!plain) {
            return false;
        }
    }
    return true;
}

int compareFoldedAscii(const unsigned char* left, int leftLength, const unsigned char* right,
                       int rightLength) {
    const int common = std::min(leftLength, rightLength);
    for (int i = 0; i < common; ++i) {
        unsigned char a = left[i];
        unsigned char b = right[i];
        if (a >= 'a' && a <= 'z') {
            a = static_cast<unsigned char>(a - 'a' + 'A');
        }
        if (b >= 'a' && b <= 'z') {
            b = static_cast<unsigned char>(b - 'a' + 'A');
        }
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    return leftLength == rightLength ? 0 : (leftLength < rightLength ? -1 : 1);
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

int collateUtf8(void*, int leftLength, const void* left, int rightLength, const void* right) {
    const auto* l = static_cast<const unsigned char*>(left);
    const auto* r = static_cast<const unsigned char*>(right);
    if (isPlainAscii(l, leftLength) && isPlainAscii(r, rightLength)) {
        return compareFoldedAscii(l, leftLength, r, rightLength);
    }
    return compareText(QString::fromUtf8(static_cast<const char*>(left), leftLength),
                       QString::fromUtf8(static_cast<const char*>(right), rightLength));
}

} // namespace

int compareText(QStringView left, QStringView right) {
    return sign(spanishCollator().compare(left, right));
}

QCollatorSortKey textSortKey(const QString& text) {
    return spanishCollator().sortKey(text);
}

void prepareTextComparison() {
    static_cast<void>(spanishCollator().compare(u"a_", u"a"));
}

bool textEquals(QStringView left, QStringView right) {
    return compareText(left, right) == 0;
}

bool registerTextCollation(sqlite3* db) {
    return sqlite3_create_collation_v2(db, kTextCollation, SQLITE_UTF8, nullptr, &collateUtf8, nullptr) ==
           SQLITE_OK;
}

} // namespace dovra::db
