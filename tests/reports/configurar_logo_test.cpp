/*
 * Drives the window that sets the printed logo and the two page margins, from opening to storing,
 * cancelling and printing a test page. Dialogs are answered by a script that has to be filled
 * before the click that opens them. Values live in three places, and the tests check which of them
 * each action changes: the window's controls, the running engine behind motor(), and the parameter
 * row ACCPAR. Printing goes to PDF files, which are read back to check where the text landed.
 */
#include "impresoras_pdf.h"
#include "texto_pdf.h"
#include <foundation/funcionalidades.h>
#include <foundation/parametros.h>
#include <foundation/program.h>
#include <reports/configurar_logo.h>
#include <reports/funcionalidades.h>
#include <reports/imprimir.h>
#include <reports/motor.h>
#include <reports/vista_preliminar.h>
#include <support/ayuda_registrada.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/session_fixture.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>

using namespace dovra;
using namespace dovra::reports;

namespace {

// How far a position read back from a PDF may be from the computed one, in the same units as the
// margins.
constexpr double kTolerancia = 3;
// Height of one line of the test page; vertical positions below are counted in multiples of it.
constexpr int kAltoLinea = 230;

// One message serves both for a file in an unreadable format and for a file that does not exist.
const QString kFormatoNoValido = QStringLiteral(
    "El formato del archivo de imagen no es válido o no ha sido posible abrir el archivo seleccionado");

QString Imagen(const QString& nombre) {
    return QStringLiteral(DOVRA_REPORTS_IMAGES "/") + nombre;
}

// Lines of the body between a header height and a bottom margin, as the engine counts them.
int LineasCuerpo(int altura, int margen) {
    // A started line counts as a whole one. With a header of 2800 and a margin of 1500, 12340 /
    // 230 is 53.65, so 54 lines.
    return int(std::ceil((16640.0 - margen - altura) / kAltoLinea));
}

// The window on the sample database, logged in as the administrator, whose profile may change the logo;
// the program's engine prints to PDF files and its program folder is a folder of the test's own.
class ConfigurarLogoTest : public test::SessionTest {
protected:
    void SetUp() override {
        test::SessionTest::SetUp();
        // Set after the base SetUp, which prepares the session.
        session.strUsuario = QStringLiteral("admin");
    }
    void TearDown() override {
        // Runs while the engine and the window still exist, as the fixture's members are destroyed
        // only after TearDown. The flush then carries out deletions that Qt had put off to the
        // event loop.
        motor().CerrarVistaPreliminar();
        test::flushDeferredDeletes();
    }

    ConfigurarLogo& Abrir() {
        // The fixture owns the window, so the reference returned is good until ventana is reset or
        // Abrir is called again. The window takes its values on opening: engine values and user
        // have to be set before this call.
        ventana = std::make_unique<ConfigurarLogo>(session, motor());
        ventana->show();
        return *ventana;
    }

    QVariant Parametro(const char* columna) {
        // The column name is pasted into the SQL text, so it has to be a plain name written in the
        // test, not a value.
        return valueOf(QStringLiteral("SELECT %1 FROM ACCPAR").arg(QLatin1String(columna)));
    }

    // Chooses a picture file through Examinar.
    void Examinar(ConfigurarLogo& logo, const QString& fichero) {
        // Queued before the click, because the chooser opens and is answered during it. An empty
        // name stands for a chooser that was cancelled.
        responder.answerFile(fichero);
        logo.BotExaminar->click();
    }

    // The order of these members matters, as they are destroyed in reverse: the window goes first,
    // then the engine it prints with, then the printers, and last the folders they write to.
    QTemporaryDir carpetaPrograma;
    program::ScopedLocation programa{carpetaPrograma.path(), QStringLiteral("DovraPrueba")};
    QTemporaryDir carpeta;
    test::ImpresorasPdf impresoras{carpeta.path(), {QStringLiteral("PDF")}, QStringLiteral("PDF")};
    MotorSustituto sustituto{impresoras};
    std::unique_ptr<ConfigurarLogo> ventana;
};

TEST_F(ConfigurarLogoTest, MuestraElLogoYLosMargenesDelPrograma) {
    motor().lonAlturaCabecera = 3100;
    motor().lonMargenInferior = 900;
    ConfigurarLogo& logo = Abrir();
    EXPECT_EQ(logo.windowTitle(), QStringLiteral("Configurar logotipo de impresión"));
    EXPECT_EQ(logo.labTitulo->text(), QStringLiteral("Configurar logotipo de impresión"));
    EXPECT_EQ(logo.sldAltura->value(), 3100);
    EXPECT_EQ(logo.sldInferior->value(), 900);
    EXPECT_EQ(logo.Logo().size(), QSize(770, 100)) << "the built-in logo";
    // Wider than its box, it is shown whole, as wide as the box, in its own proportions.
    const QSize caja = logo.ImgLogo->parentWidget()->size();
    // Measured in device-independent pixels, so the comparison with the box also holds on a screen
    // with a scale factor.
    const QSizeF mostrado = logo.ImgLogo->pixmap().deviceIndependentSize();
    EXPECT_EQ(qRound(mostrado.width()), caja.width());
    // The built-in logo is 770 by 100, a ratio of 7.7. The tolerance covers the rounding of the
    // scaled height to whole pixels.
    EXPECT_NEAR(mostrado.width() / mostrado.height(), 7.7, 0.1);
    EXPECT_TRUE(QRect(QPoint(), caja).contains(logo.ImgLogo->geometry()));
    // The casts give the braced list a single element type; it cannot be deduced from a mixture of
    // button and slider pointers.
    for (QWidget* control :
         {static_cast<QWidget*>(logo.BotAceptar), static_cast<QWidget*>(logo.BotExaminar),
          static_cast<QWidget*>(logo.botRestab), static_cast<QWidget*>(logo.sldAltura),
          static_cast<QWidget*>(logo.sldInferior), static_cast<QWidget*>(logo.BotImprimir)}) {
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    }
}

// The sliders run from 100 for the header up to 5720 for the bottom margin, so 50 shows as 100 and
// 9000 as 5720. Out-of-range values in the engine do not stop the window from opening.
TEST_F(ConfigurarLogoTest, LosValoresFueraDeLosLimitesSeMuestranEnElExtremoMasCercano) {
    motor().lonAlturaCabecera = 50;
    motor().lonMargenInferior = 9000;
    ConfigurarLogo& logo = Abrir();
    EXPECT_EQ(logo.sldAltura->value(), 100);
    EXPECT_EQ(logo.sldInferior->value(), 5720);
}

TEST_F(ConfigurarLogoTest, SinPermisoDeEscrituraSoloSeImprimeLaPruebaYSeCancela) {
    // A user whose profile may not change the logo. It replaces the administrator before the
    // window is opened.
    session.strUsuario = QStringLiteral("mgarcia");
    ConfigurarLogo& logo = Abrir();
    EXPECT_FALSE(logo.BotAceptar->isEnabled());
    EXPECT_FALSE(logo.BotExaminar->isEnabled());
    EXPECT_FALSE(logo.botRestab->isEnabled());
    EXPECT_FALSE(logo.sldAltura->isEnabled());
    EXPECT_FALSE(logo.sldInferior->isEnabled());
    EXPECT_TRUE(logo.BotImprimir->isEnabled());
    EXPECT_TRUE(logo.BotCancelar->isEnabled());
    QTest::keyClick(&logo, Qt::Key_Return);
    EXPECT_TRUE(logo.isVisible()) << "Enter does not store";
    // Zero here is the length of a logo never stored.
    EXPECT_EQ(Parametro("PARCLOL").toInt(), 0);
}

struct FormatoImagen {
    const char* fichero;
    bool admitido;
};

void PrintTo(const FormatoImagen& caso, std::ostream* salida) {
    *salida << caso.fichero;
}

class FormatoImagenTest : public ConfigurarLogoTest, public testing::WithParamInterface<FormatoImagen> {};

TEST_P(FormatoImagenTest, ExaminarAdmiteLoQueQtLeeYRechazaLoDemas) {
    ConfigurarLogo& logo = Abrir();
    // A QImage shares its data until one of the copies changes, so this keeps the earlier picture
    // even after the window takes another.
    const QImage anterior = logo.Logo();
    // Meant for the message of a rejected file. For an accepted one it stays unused, and the check
    // on the boxes shown makes sure of that.
    responder.answer(ScriptedResponder::closeBox());
    Examinar(logo, Imagen(QLatin1String(GetParam().fichero)));
    if (GetParam().admitido) {
        // The text after << is evaluated only if the check fails, so last() is not called when no
        // box was shown.
        EXPECT_TRUE(responder.shown().isEmpty())
            << responder.last().text(QStringLiteral("LabMensaje")).toStdString();
        EXPECT_NE(logo.Logo(), anterior);
        EXPECT_EQ(logo.ImgLogo->pixmap().deviceIndependentSize(), QSizeF(logo.Logo().size()))
            << "a picture that fits its box shows at its own size";
    } else {
        ASSERT_EQ(responder.shown().size(), 1);
        EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), kFormatoNoValido);
        EXPECT_EQ(logo.Logo(), anterior) << "the picture shown before stays";
    }
    // Checked for accepted and rejected files alike. Qt takes the filters as a single text with
    // ";;" between them, so the list has one element for the one chooser opened.
    EXPECT_EQ(responder.fileFilters(),
              QStringList({QStringLiteral(
                  "Todos los archivos (*.*);;Mapas de bits (*.bmp);;Archivos de iconos (*.ico);;"
                  "Archivos de cursor (*.cur);;Archivos de longitud codificada (*.rle);;Metarchivos (*.wmf);;"
                  "Metarchivos mejorados (*.emf);;Archivos GIF (*.gif);;Archivos JPEG (*.jpg)")}));
}

INSTANTIATE_TEST_SUITE_P(Ficheros, FormatoImagenTest,
                         testing::Values(FormatoImagen{"logo.bmp", true}, FormatoImagen{"logo.ico", true},
                                         FormatoImagen{"logo.cur", true}, FormatoImagen{"logo.gif", true},
                                         FormatoImagen{"logo.jpg", true}, FormatoImagen{"logo.png", true},
                                         // A run-length file is a compressed Windows bitmap, which Qt reads.
                                         FormatoImagen{"logo.rle", true}, FormatoImagen{"logo.wmf", false},
                                         FormatoImagen{"logo.emf", false},
                                         FormatoImagen{"no_existe.bmp", false}),
                         [](const testing::TestParamInfo<FormatoImagen>& caso) {
                             // Test names cannot hold a dot, so "logo.bmp" becomes "logo_bmp".
                             return QString::fromLatin1(caso.param.fichero)
                                 .replace(QLatin1Char('.'), QLatin1Char('_'))
                                 .toStdString();
                         });

TEST_F(ConfigurarLogoTest, CancelarLaEleccionDeFicheroNoCambiaNada) {
    ConfigurarLogo& logo = Abrir();
    const QImage anterior = logo.Logo();
    Examinar(logo, QString());
    EXPECT_EQ(logo.Logo(), anterior);
    // Cancelling must not bring up a message that the script had no answer for.
    EXPECT_EQ(responder.unanswered(), 0);
}

// The chooser opens beside the database until a picture is read, then where that picture was; a file that
// is no picture leaves the logo, and so its folder, as it was.
TEST_F(ConfigurarLogoTest, ExaminarAbreDondeEstaElLogoOJuntoALaBaseDeDatos) {
    Parametros::strRutaBD = database.path();
    QTemporaryDir otra;
    // A second copy of the same picture in another folder, so that only the folder can tell the
    // two choices apart.
    QFile::copy(Imagen(QStringLiteral("logo.png")), otra.filePath(QStringLiteral("logo.png")));
    ASSERT_TRUE(QDir(otra.path()).mkdir(QStringLiteral("notas")));
    // Placed in a subfolder of its own: if the folder of a rejected file were remembered, the last
    // chooser would open in "notas".
    QFile texto(otra.filePath(QStringLiteral("notas/nota.txt")));
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("no es una imagen");
    // Closed here so that the text is on disk before the window tries to read it.
    texto.close();
    ConfigurarLogo& logo = Abrir();
    Examinar(logo, QString());
    Examinar(logo, Imagen(QStringLiteral("logo.png")));
    Examinar(logo, otra.filePath(QStringLiteral("logo.png")));
    Examinar(logo, texto.fileName());
    Examinar(logo, QString());
    // One folder for each of the five choosers. The first is cancelled, so the second opens at the
    // database too; the third opens where the second found its picture, and the fourth where the
    // third did. The fourth picks the text file, which is rejected, so the fifth opens in the same
    // folder.
    EXPECT_EQ(responder.fileFolders(),
              QStringList({database.folder(), database.folder(), QStringLiteral(DOVRA_REPORTS_IMAGES),
                           otra.path(), otra.path()}));
    EXPECT_EQ(responder.messages(), QStringList{kFormatoNoValido});
}

TEST_F(ConfigurarLogoTest, AceptarSinElegirGuardaElLogoMostradoComoMapaDeBits) {
    ConfigurarLogo& logo = Abrir();
    logo.sldAltura->setValue(3300);
    logo.sldInferior->setValue(1200);
    logo.BotAceptar->click();
    EXPECT_FALSE(logo.isVisible());
    EXPECT_TRUE(responder.shown().isEmpty());

    const QByteArray guardado = Parametro("PARCLOG").toByteArray();
    // "BM" are the first two bytes of a Windows bitmap.
    EXPECT_TRUE(guardado.startsWith("BM"));
    // PARCLOL holds the length in bytes of the picture in PARCLOG, so the two have to be stored
    // together.
    EXPECT_EQ(Parametro("PARCLOL").toLongLong(), guardado.size());
    const QImage leido = QImage::fromData(guardado);
    EXPECT_EQ(leido.size(), QSize(770, 100));
    EXPECT_EQ(leido.pixelColor(400, 5), QColor(Qt::white));
    EXPECT_EQ(Parametro("PARNALC").toInt(), 3300);
    EXPECT_EQ(Parametro("PARNMIN").toInt(), 1200);
    EXPECT_EQ(motor().lonAlturaCabecera, 3300);
    EXPECT_EQ(motor().lonMargenInferior, 1200);
    // Images in different pixel formats do not compare equal even with the same colours, so both
    // are brought to one format first.
    EXPECT_EQ(motor().imgLogo.imagen().convertToFormat(QImage::Format_RGB32),
              leido.convertToFormat(QImage::Format_RGB32));
    EXPECT_TRUE(QDir(carpetaPrograma.path()).isEmpty()) << "nothing passes through a file beside the program";
}

struct LogoGuardado {
    const char* fichero;
    const char* cabecera; // the first bytes of what the parameter row keeps, in hexadecimal
};

void PrintTo(const LogoGuardado& caso, std::ostream* salida) {
    *salida << caso.fichero;
}

class LogoGuardadoTest : public ConfigurarLogoTest, public testing::WithParamInterface<LogoGuardado> {};

TEST_P(LogoGuardadoTest, LosIconosSeGuardanComoIconoYLoDemasComoMapaDeBits) {
    ConfigurarLogo& logo = Abrir();
    Examinar(logo, Imagen(QLatin1String(GetParam().fichero)));
    // Taken before accepting, as the expected picture is the one the window shows, not the file it
    // came from.
    const QImage elegido = logo.Logo().convertToFormat(QImage::Format_RGB32);
    logo.BotAceptar->click();
    const QByteArray guardado = Parametro("PARCLOG").toByteArray();
    const QByteArray cabecera(GetParam().cabecera);
    // Two hexadecimal digits make a byte, so "424d" checks 2 bytes and "00000100" checks 4. toHex
    // writes small letters, and the expected values have to as well. The cursor file is expected
    // under the same header as the icon.
    EXPECT_EQ(guardado.left(cabecera.size() / 2).toHex(), cabecera);
    EXPECT_EQ(Parametro("PARCLOL").toLongLong(), guardado.size());
    const QImage leido = QImage::fromData(guardado).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(leido.size(), elegido.size());
    // A point a quarter of the way across and halfway down. Blue may differ by 8 out of 255 to
    // allow for changes of format.
    const QPoint centro(leido.width() / 4, leido.height() / 2);
    EXPECT_NEAR(leido.pixelColor(centro).blue(), elegido.pixelColor(centro).blue(), 8);
    EXPECT_EQ(motor().imgLogo.imagen().size(), elegido.size())
        << "the running program prints the new logo at once";
}

INSTANTIATE_TEST_SUITE_P(Ficheros, LogoGuardadoTest,
                         testing::Values(LogoGuardado{"logo.jpg", "424d"}, LogoGuardado{"logo.gif", "424d"},
                                         LogoGuardado{"logo.png", "424d"},
                                         LogoGuardado{"logo.cur", "00000100"},
                                         LogoGuardado{"logo.ico", "00000100"}),
                         [](const testing::TestParamInfo<LogoGuardado>& caso) {
                             return QString::fromLatin1(caso.param.fichero)
                                 .replace(QLatin1Char('.'), QLatin1Char('_'))
                                 .toStdString();
                         });

TEST_F(ConfigurarLogoTest, LoTransparenteQuedaBlancoComoElPapel) {
    QImage transparente(40, 20, QImage::Format_ARGB32);
    // Qt's transparent colour is black with no opacity, so simply dropping the transparency would
    // store a black picture. The one opaque pixel shows that real colours survive.
    transparente.fill(Qt::transparent);
    transparente.setPixelColor(5, 5, Qt::blue);
    const QString fichero = carpeta.filePath(QStringLiteral("transparente.png"));
    ASSERT_TRUE(transparente.save(fichero));
    ConfigurarLogo& logo = Abrir();
    Examinar(logo, fichero);
    logo.BotAceptar->click();
    const QImage leido = QImage::fromData(Parametro("PARCLOG").toByteArray());
    EXPECT_EQ(leido.pixelColor(30, 15), QColor(Qt::white));
    EXPECT_EQ(leido.pixelColor(5, 5), QColor(Qt::blue));
}

TEST_F(ConfigurarLogoTest, RestablecerYCancelarNoGuardanNada) {
    // Unlike the values that botRestab puts back, so that moving the sliders to 2800 and 1500 can
    // be seen.
    motor().lonAlturaCabecera = 4000;
    motor().lonMargenInferior = 3000;
    const QImage programa = motor().imgLogo;
    ConfigurarLogo& logo = Abrir();
    Examinar(logo, Imagen(QStringLiteral("logo.png")));
    logo.botRestab->click();
    EXPECT_EQ(logo.sldAltura->value(), 2800);
    EXPECT_EQ(logo.sldInferior->value(), 1500);
    // Escape has to drop both the picture chosen and the sliders just reset, leaving the parameter
    // row and the engine as they were.
    QTest::keyClick(&logo, Qt::Key_Escape);
    EXPECT_FALSE(logo.isVisible());
    EXPECT_EQ(Parametro("PARCLOL").toInt(), 0);
    EXPECT_TRUE(Parametro("PARCLOG").isNull());
    EXPECT_EQ(motor().lonAlturaCabecera, 4000);
    EXPECT_EQ(motor().lonMargenInferior, 3000);
    EXPECT_EQ(motor().imgLogo.imagen(), programa);
}

TEST_F(ConfigurarLogoTest, IntroAceptaYUnFalloAlGuardarSeNotificaConLaVentanaAbierta) {
    // With no parameter row left there is nothing to store the logo in, which makes saving fail.
    run(QStringLiteral("DELETE FROM ACCPAR"));
    responder.answer(ScriptedResponder::closeBox());
    ConfigurarLogo& logo = Abrir();
    logo.sldAltura->setValue(2000);
    // Sent to the slider, not the window, to show that Enter accepts from whichever of these
    // controls has the focus.
    QTest::keyClick(logo.sldAltura, Qt::Key_Return);
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Error inesperado. Se ha producido un error al guardar el logotipo seleccionado."));
    EXPECT_TRUE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
    EXPECT_TRUE(logo.isVisible());
    // A null override cursor means that no wait cursor was left behind by the failed save.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(motor().lonAlturaCabecera, 2000) << "the running program already uses the slider values";
}

// The test page borrows the window's values for its run and gives the program's back.
class HojaPruebaTest : public ConfigurarLogoTest {
protected:
    void SetUp() override {
        ConfigurarLogoTest::SetUp();
        // Fixed values for ComprobarValoresDelPrograma to compare with. They equal those the
        // window resets to, so tests move the sliders elsewhere to tell the two apart.
        motor().lonAlturaCabecera = 2800;
        motor().lonMargenInferior = 1500;
        programa = motor().imgLogo;
    }

    // To be called after each print or redraw: the engine must hold its own header, margin and
    // logo again, whether or not the run went well.
    void ComprobarValoresDelPrograma() {
        EXPECT_EQ(motor().lonAlturaCabecera, 2800);
        EXPECT_EQ(motor().lonMargenInferior, 1500);
        EXPECT_EQ(motor().imgLogo.imagen(), programa);
    }

    QImage programa;
};

TEST_F(HojaPruebaTest, SeImprimeConLosValoresDeLaPantalla) {
    // The page can only be checked through its text, which needs that external program; without it
    // the test is skipped, not failed.
    if (!test::HayPdfToText()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    ConfigurarLogo& logo = Abrir();
    Examinar(logo, Imagen(QStringLiteral("logo.png")));
    logo.sldAltura->setValue(3800);
    logo.sldInferior->setValue(2500);
    // Answers the print dialog that the click opens: the logo box is ticked and printing is
    // started.
    responder.answer(
        ScriptedResponder::tickAndClick(QStringLiteral("chkLogo"), QStringLiteral("BotImprimir")));
    logo.BotImprimir->click();
    ASSERT_EQ(impresoras.documentos().size(), 1);
    // The one box shown is the print dialog itself.
    EXPECT_TRUE(responder.shown().size() == 1) << "no error";
    ComprobarValoresDelPrograma();
    EXPECT_EQ(Parametro("PARNALC").toInt(), 2800) << "nothing is stored";

    const QList<test::PaginaPdf> paginas = test::LeerPdf(impresoras.documentos().first());
    ASSERT_EQ(paginas.size(), 1);
    const test::PaginaPdf& pagina = paginas.first();
    const test::LineaPdf* titulo = pagina.buscar(QStringLiteral("HOJA DE PRUEBA"));
    // buscar gives a null pointer when the text is not found, so the test has to stop here before
    // using it.
    ASSERT_NE(titulo, nullptr);
    // The header is laid out upwards from the start of the body: the title sits two lines above
    // it, at 3800 - 460 = 3340, and the date three lines above, at 3110.
    EXPECT_NEAR(titulo->arriba(), 3800 - 2 * kAltoLinea, kTolerancia);
    const QDate hoy = QDate::currentDate();
    const test::LineaPdf* fecha = pagina.buscar(QString::number(hoy.year()));
    ASSERT_NE(fecha, nullptr);
    EXPECT_NEAR(fecha->arriba(), 3800 - 3 * kAltoLinea, kTolerancia);
    const test::LineaPdf* cuerpo = pagina.buscar(QStringLiteral("Aquí empieza el cuerpo del informe ..."));
    ASSERT_NE(cuerpo, nullptr);
    EXPECT_NEAR(cuerpo->arriba(), 3800, kTolerancia);
    EXPECT_NEAR(cuerpo->izquierda(), 0, kTolerancia);
    EXPECT_EQ(pagina.lineas.last().texto(), QStringLiteral("Página 1 de 1"));
    // The page number is placed from the foot of the body, three lines below where the margin
    // starts: 16640 - 2500 + 690 = 14830.
    EXPECT_NEAR(pagina.lineas.last().arriba(), 16640 - 2500 + 3 * kAltoLinea, kTolerancia);
}

TEST_F(HojaPruebaTest, LaVistaRedibujaConLosValoresDelMomentoYSeCierraConLaVentana) {
    ConfigurarLogo& logo = Abrir();
    responder.answer(ScriptedResponder::click(QStringLiteral("botVista")));
    logo.BotImprimir->click();
    // A QPointer turns null when its object is deleted, which is how the end of the test sees that
    // the preview has gone.
    QPointer<VistaPreliminar> vista = motor().Vista();
    ASSERT_FALSE(vista.isNull());
    EXPECT_EQ(motor().Propietario(), &logo);
    // 54 lines, from the engine's own 2800 and 1500, which the sliders still show.
    EXPECT_EQ(motor().LineasPagina(), LineasCuerpo(2800, 1500));
    ComprobarValoresDelPrograma();

    logo.sldAltura->setValue(5100);
    logo.sldInferior->setValue(5720);
    // Zooming makes the preview draw the page again, now with the sliders as they stand: (16640 -
    // 5720 - 5100) / 230 is 25.3, so 26 lines. The values have to be borrowed and given back once
    // more for this redraw.
    QTest::mouseClick(test::control<QWidget>(vista, QStringLiteral("botAumentar")), Qt::LeftButton);
    EXPECT_EQ(motor().LineasPagina(), LineasCuerpo(5100, 5720));
    ComprobarValoresDelPrograma();

    logo.close();
    // Closing only schedules the deletion, so the pointer is checked after the pending deletions
    // are carried out.
    test::flushDeferredDeletes();
    EXPECT_TRUE(vista.isNull());
}

TEST_F(HojaPruebaTest, UnFalloDeImpresionSeNotificaYDevuelveLosValores) {
    // The folder for the PDF files does not exist, so the print run fails when it has to write
    // one.
    test::ImpresorasPdf rota(QStringLiteral("/no/existe"), {QStringLiteral("PDF")}, QStringLiteral("PDF"));
    // Takes the place of the fixture's engine, so motor() gives this one from here on. The values
    // from SetUp went to the other, which is why they are set again below.
    MotorSustituto otro(rota);
    ConfigurarLogo& logo = Abrir();
    motor().lonAlturaCabecera = 2800;
    motor().lonMargenInferior = 1500;
    programa = motor().imgLogo;
    Examinar(logo, Imagen(QStringLiteral("logo.png")));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotImprimir")));
    responder.answer(ScriptedResponder::closeBox());
    logo.BotImprimir->click();
    // The print dialog and then the error message.
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
              QStringLiteral("Error de impresión. Se ha producido un error al imprimir la hoja de prueba."));
    ComprobarValoresDelPrograma();
    // The window was opened with the local engine, which ends with this test body, while the
    // fixture would keep the window until later. It has to go first.
    ventana.reset();
}

TEST_F(ConfigurarLogoTest, ElDespachadorAbreUnaSolaVentanaYLaAyudaEsLaSuya) {
    registrarFuncionalidades();
    const FunctionalityAction* abrir = funcionalidadRegistrada(QStringLiteral("CON_LOG"));
    // The registry gives a null pointer for a key it does not know, so this guards the two calls
    // below.
    ASSERT_NE(abrir, nullptr);
    (*abrir)(session);
    (*abrir)(session);
    QList<ConfigurarLogo*> abiertas;
    // The window belongs to the program here, not to ventana, so it has to be looked for among the
    // open top-level windows. Hidden ones are left out of the count.
    for (QWidget* ventanaAbierta : QApplication::topLevelWidgets()) {
        if (auto* logo = qobject_cast<ConfigurarLogo*>(ventanaAbierta); logo && logo->isVisible()) {
            abiertas << logo;
        }
    }
    ASSERT_EQ(abiertas.size(), 1);

    {
        test::AyudaRegistrada ayuda;
        QTest::keyClick(abiertas.first(), Qt::Key_F1);
        EXPECT_EQ(ayuda.claves, QStringList{QStringLiteral("CON_LOG")});
    }

    QPointer<ConfigurarLogo> unica = abiertas.first();
    // A window opened by the dispatcher has no owner in the test, so closing it must also lead to
    // its deletion.
    unica->close();
    test::flushDeferredDeletes();
    EXPECT_TRUE(unica.isNull());
}

} // namespace
