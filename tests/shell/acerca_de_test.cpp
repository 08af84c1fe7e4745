/*
 * Checks the texts that the about box takes from the ACCPAR table and from Recursos, whether they
 * can be read on its picture, and how it opens and closes. The box reads the table while it is
 * built, so each test changes ACCPAR with run() before it creates an AcercaDe. Messages and modal
 * dialogs end up in the responder of the session fixture, where the tests count or answer them.
 */
#include <foundation/funcionalidades.h>
#include <foundation/recursos.h>
#include <shell/acerca_de.h>
#include <shell/funcionalidades_ayuda.h>
#include <support/session_fixture.h>

#include <QImage>
#include <QLabel>
#include <QTest>

using namespace dovra;

namespace {

// One case: the values written to ACCPAR, then the full label texts expected for them, in UTF-8.
struct ParameterRow {
    const char* name;
    QVariant version;
    QVariant letter;
    QVariant product;
    const char* versionShown;
    const char* letterShown;
    const char* productShown;
};

// googletest finds this function through the namespace of ParameterRow and prints the name of the
// case instead of its bytes.
void PrintTo(const ParameterRow& row, std::ostream* out) {
    *out << row.name;
}

using AboutBoxWindow = test::SessionTest;

// The parameterized suite needs a name of its own, as googletest does not let tests of different
// fixture classes share one suite.
class AboutBox : public test::SessionTest, public testing::WithParamInterface<ParameterRow> {};

TEST_P(AboutBox, ShowsTheParameterRowAndTheProgramsVersion) {
    run(QStringLiteral("UPDATE ACCPAR SET PARCVBD = ?, PARCLEC = ?, PARCNOM = ?"),
        {GetParam().version, GetParam().letter, GetParam().product});
    AcercaDe box(session);

    EXPECT_EQ(box.windowTitle(), QStringLiteral("Acerca de ..."));
    EXPECT_EQ(box.labNombre->text(), QString::fromUtf8(GetParam().productShown));
    EXPECT_EQ(box.labVersionBD->text(), QString::fromUtf8(GetParam().versionShown));
    EXPECT_EQ(box.labLetra->text(), QString::fromUtf8(GetParam().letterShown));
    EXPECT_EQ(box.labVersion->text(),
              QStringLiteral("Versión de la aplicación: ") + Recursos::instancia().Version);
    // Null columns are valid content, so neither case may bring up a message.
    EXPECT_TRUE(responder.shown().isEmpty());
}

// A null column leaves the caption followed by its blank and nothing else. Without any row the
// caption stays as designed, with no blank after the colon.
INSTANTIATE_TEST_SUITE_P(
    Rows, AboutBox,
    testing::Values(ParameterRow{"Template", QStringLiteral("1.00"), QStringLiteral("A"),
                                 QStringLiteral("Dovra"), "Versión de la base de datos: 1.00",
                                 "Letra de compatibilidad: A", "Dovra"},
                    ParameterRow{"Nulls", QVariant(), QVariant(), QVariant(),
                                 "Versión de la base de datos: ", "Letra de compatibilidad: ", ""}),
    [](const testing::TestParamInfo<ParameterRow>& row) { return std::string(row.param.name); });

// The labels write in black, and the picture is light wherever they stand, so that they can be read.
TEST_F(AboutBoxWindow, TheLabelsWriteInBlackOnALightGround) {
    AcercaDe box(session);
    const QImage picture = box.imgPresentacion->pixmap().toImage();
    ASSERT_FALSE(picture.isNull());
    // Pixels of the picture for each pixel on screen: a picture 800 wide shown 400 wide gives 2,
    // so the point x = 10 is looked up at 20.
    const double scaleX = double(picture.width()) / box.imgPresentacion->width();
    const double scaleY = double(picture.height()) / box.imgPresentacion->height();
    for (const QLabel* label : {box.labNombre, box.labVersionBD, box.labLetra, box.labVersion}) {
        EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black))
            << label->objectName().toStdString();
        const QRect place = label->geometry();
        // Every fourth point in each direction is sampled, which covers the label without visiting
        // each pixel.
        for (int x = place.left(); x <= place.right(); x += 4) {
            for (int y = place.top(); y <= place.bottom(); y += 4) {
                const QColor ground = picture.pixelColor(int(x * scaleX), int(y * scaleY));
                // Lightness goes from 0 to 255. ASSERT ends the test at the first dark point
                // instead of reporting one failure for each.
                ASSERT_GT(ground.lightness(), 200)
                    << label->objectName().toStdString() << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(AboutBoxWindow, WithoutAParameterRowKeepsItsCaptions) {
    run(QStringLiteral("DELETE FROM ACCPAR"));
    AcercaDe box(session);

    EXPECT_EQ(box.labNombre->text(), QString());
    EXPECT_EQ(box.labVersionBD->text(), QStringLiteral("Versión de la base de datos:"));
    EXPECT_EQ(box.labLetra->text(), QStringLiteral("Letra de compatibilidad:"));
    EXPECT_EQ(box.labVersion->text(),
              QStringLiteral("Versión de la aplicación: ") + Recursos::instancia().Version);
}

TEST_F(AboutBoxWindow, ThatCannotReadTheDatabaseSaysSo) {
    run(QStringLiteral("DROP TABLE ACCPAR"));
    AcercaDe box(session);

    // A missing row is accepted in silence, but a missing table is reported once, and the box is
    // still built with its design captions.
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("Error inesperado. Se ha producido un error al cargar el formulario."));
    EXPECT_TRUE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_EQ(box.labVersionBD->text(), QStringLiteral("Versión de la base de datos:"));
}

TEST_F(AboutBoxWindow, OpensModallyForItsCodeAndEnterOrEscCloseIt) {
    // The code is looked up among the registered functionalities, so registration has to come
    // first.
    registrarAyuda();
    const FunctionalityAction* abrir = funcionalidadRegistrada(QStringLiteral("AYU_ACE"));
    ASSERT_NE(abrir, nullptr);
    QStringList versions;
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        // The answer is queued before the box opens, because the modal call returns only after the
        // dialog closes. The lambda reads the label and then presses the key from inside that
        // call.
        responder.answer([&versions, key](QDialog& dialog) {
            EXPECT_TRUE(dialog.isModal());
            versions << static_cast<AcercaDe&>(dialog).labVersionBD->text();
            QTest::keyClick(&dialog, key);
        });
        (*abrir)(session);
    }

    EXPECT_EQ(responder.leftOpen(), 0);
    EXPECT_EQ(versions, QStringList(2, QStringLiteral("Versión de la base de datos: 1.00")))
        << "each opening starts from the design captions";
}

} // namespace
