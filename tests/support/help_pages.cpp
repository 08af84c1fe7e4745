/*
 * Reads the help page of a key as plain text; a failed read fails the running test and gives an
 * empty string.
 */
#include <support/help_pages.h>

#include <rtf/rtf_reader.h>

#include <gtest/gtest.h>

#include <QTextDocument>

namespace dovra::test {

QString helpPage(const char* clave) {
    QTextDocument documento;
    const rtf::Status estado =
        rtf::readFile(QStringLiteral(DOVRA_HELP_SOURCES "/%1.rtf").arg(QLatin1String(clave)), documento);
    EXPECT_TRUE(estado.ok()) << clave;
    return estado.ok() ? documento.toPlainText() : QString();
}

} // namespace dovra::test
