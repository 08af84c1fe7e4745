/*
 * Exercises the print preview window of a report through its buttons, menu and keys, and compares
 * what it shows with the page state kept in Imprimir. A test builds an InformePrueba on an
 * Imprimir in preview mode, runs it, and takes the window from Vista(). Whatever gets printed
 * lands in the documentos() list of ImpresorasPdf, so an empty list proves that nothing was
 * printed. Closed windows go through deferred deletion, so the deferred deletes are flushed before
 * a test checks that a window is gone.
 */
#include "impresoras_pdf.h"
#include "informe_prueba.h"
#include "texto_pdf.h"
#include <foundation/twips.h>
#include <reports/imprimir.h>
#include <reports/vista_preliminar.h>
#include <support/ayuda_registrada.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace dovra;
using namespace dovra::reports;
using test::control;

namespace {

class VistaPreliminarTest : public testing::Test {
protected:
    VistaPreliminarTest() {
        imp.intImpresora = 0;
        imp.booVistaPreliminar = true;
        // Pages count from 1, so a preview starts on the first page unless a test asks for
        // another.
        imp.intPaginaMostrar = 1;
    }
    // The body runs before the members are destroyed, so a preview left open by a test is closed
    // and deleted while imp and its printers still exist.
    ~VistaPreliminarTest() override {
        imp.CerrarVistaPreliminar();
        test::flushDeferredDeletes();
    }

    // The number of rows decides the number of pages: with this description 120 rows fill three
    // pages and 3 rows fit on one.
    static test::ContenidoPrueba Contenido(int filas,
                                           const QString& titulo = QStringLiteral("INFORME DE PRUEBA")) {
        test::ContenidoPrueba contenido;
        contenido.titulo = titulo;
        contenido.descripcion = test::DescripcionLarga(40);
        contenido.nombres = test::NombresFilas(filas);
        return contenido;
    }

    // The preview of a report of three pages, on its first page.
    VistaPreliminar* Previsualizar(test::InformePrueba& informe) {
        informe.ImprimirInforme();
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return nothing.
        // After a failed run the function goes on and returns whatever Vista() holds.
        EXPECT_TRUE(informe.resultado.ok()) << informe.resultado.description().toStdString();
        return imp.Vista();
    }

    // grab() draws the whole window with its controls, so two images are equal only if both the
    // page and the state of the buttons look the same.
    QImage Pagina(VistaPreliminar* vista) { return vista->grab().toImage(); }
    // The click is sent as a mouse event and not as a call to a slot, so a disabled button ignores
    // it as it would for a user.
    void Pulsar(VistaPreliminar* vista, const char* boton) {
        QTest::mouseClick(control<QToolButton>(vista, QLatin1String(boton)), Qt::LeftButton);
    }
    bool Activo(VistaPreliminar* vista, const char* boton) {
        return control<QToolButton>(vista, QLatin1String(boton))->isEnabled();
    }

    // The order of these three members matters: each one is built from the one before it, and they
    // are destroyed in reverse, so the folder outlives the printers and the printers outlive imp.
    QTemporaryDir carpeta;
    test::ImpresorasPdf impresoras{carpeta.path(), {QStringLiteral("PDF")}};
    Imprimir imp{impresoras};
};

TEST_F(VistaPreliminarTest, PasaLasPaginasDelInformeYActivaSoloLosBotonesQueSirven) {
    test::InformePrueba informe(imp, Contenido(120));
    VistaPreliminar* vista = Previsualizar(informe);
    ASSERT_NE(vista, nullptr);
    EXPECT_TRUE(vista->isVisible());
    EXPECT_EQ(vista->windowTitle(), QStringLiteral("Vista preliminar"));
    EXPECT_EQ(imp.TotalPaginas(), 3);
    EXPECT_FALSE(Activo(vista, "botAnterior"));
    EXPECT_TRUE(Activo(vista, "botSiguiente"));
    EXPECT_TRUE(Activo(vista, "botImprimir"));
    const QImage primera = Pagina(vista);

    Pulsar(vista, "botSiguiente");
    EXPECT_EQ(imp.intPaginaMostrar, 2);
    EXPECT_EQ(imp.PaginaActual(), 2);
    EXPECT_TRUE(Activo(vista, "botAnterior"));
    const QImage segunda = Pagina(vista);
    EXPECT_NE(segunda, primera);

    Pulsar(vista, "botSiguiente");
    EXPECT_EQ(imp.PaginaActual(), 3);
    EXPECT_FALSE(Activo(vista, "botSiguiente"));
    // The menu entry must follow the state of the button, or the menu could page past the end.
    EXPECT_FALSE(vista->findChild<QAction*>(QStringLiteral("mnuSiguiente"))->isEnabled());
    EXPECT_NE(Pagina(vista), segunda);

    Pulsar(vista, "botAnterior");
    EXPECT_EQ(imp.PaginaActual(), 2);
    // Page 2 of 3 has a neighbour on both sides, so both paging buttons are active on each visit
    // and the images of the whole window can be compared.
    EXPECT_EQ(Pagina(vista), segunda);
    EXPECT_EQ(imp.Vista(), vista) << "paging keeps the window";
    EXPECT_TRUE(impresoras.documentos().isEmpty());
}

TEST_F(VistaPreliminarTest, UnInformeDeUnaPaginaNoPasaPagina) {
    test::InformePrueba informe(imp, Contenido(3));
    VistaPreliminar* vista = Previsualizar(informe);
    EXPECT_FALSE(Activo(vista, "botAnterior"));
    EXPECT_FALSE(Activo(vista, "botSiguiente"));
}

TEST_F(VistaPreliminarTest, PedirUnaPaginaTrasLaUltimaMuestraLaUltima) {
    // Page 5 of a report of 3 is brought down to 3, and the corrected number is written back to
    // intPaginaMostrar, so paging goes on from a page that exists.
    imp.intPaginaMostrar = 5;
    test::InformePrueba informe(imp, Contenido(120));
    VistaPreliminar* vista = Previsualizar(informe);
    EXPECT_EQ(imp.intPaginaMostrar, 3);
    EXPECT_EQ(imp.PaginaActual(), 3);
    EXPECT_FALSE(Activo(vista, "botSiguiente"));
}

TEST_F(VistaPreliminarTest, ElZoomAlternaEntreDosTamanosSinCambiarDePagina) {
    test::InformePrueba informe(imp, Contenido(120));
    VistaPreliminar* vista = Previsualizar(informe);
    // Zooming starts from page 2, because a zoom that went back to page 1 would pass unnoticed on
    // the first page.
    Pulsar(vista, "botSiguiente");
    auto* pagina = control<QWidget>(vista, QStringLiteral("picOut"));
    auto* barra = control<QScrollBar>(vista, QStringLiteral("scrVert"));
    EXPECT_EQ(pagina->height(), twips(VistaPreliminar::kAlturaNormal));
    // The page keeps the proportion 1 to √2 of the A paper sizes: a height of 707 pixels gives a
    // width of 500.
    EXPECT_EQ(pagina->width(), qRound(pagina->height() / std::sqrt(2.0)));
    EXPECT_FALSE(barra->isVisible());

    Pulsar(vista, "botAumentar");
    EXPECT_EQ(pagina->height(), twips(VistaPreliminar::kAlturaZoom));
    EXPECT_EQ(imp.intPaginaMostrar, 2);
    EXPECT_EQ(imp.PaginaActual(), 2);
    // The offscreen screen is lower than the zoomed page: the window stops at the work area and scrolls.
    EXPECT_LE(vista->frameGeometry().height(), vista->screen()->availableGeometry().height());
    ASSERT_TRUE(barra->isVisible());
    // One step of the bar is 100 twips, so the value 3 moves the page up by 300 twips, converted
    // to pixels.
    barra->setValue(3);
    EXPECT_EQ(pagina->y(), -twips(300));

    // A left click on the page itself switches the zoom as well, and going back to the normal size
    // also takes the page back to the top.
    QTest::mouseClick(pagina, Qt::LeftButton);
    EXPECT_EQ(pagina->height(), twips(VistaPreliminar::kAlturaNormal));
    EXPECT_EQ(pagina->y(), 0);
    EXPECT_FALSE(barra->isVisible());
}

TEST_F(VistaPreliminarTest, ElBotonDerechoAbreElMenuConElZoomPorDefecto) {
    test::InformePrueba informe(imp, Contenido(120));
    VistaPreliminar* vista = Previsualizar(informe);
    QTest::mouseClick(control<QWidget>(vista, QStringLiteral("picOut")), Qt::RightButton);
    auto* menu = vista->findChild<QMenu*>(QStringLiteral("mnuEdicion"));
    ASSERT_NE(menu, nullptr);
    // The menu is still open once the click has returned, so the window must show it without
    // waiting for a choice.
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->defaultAction(), vista->findChild<QAction*>(QStringLiteral("mnuAumentar")));
    menu->hide();
    vista->findChild<QAction*>(QStringLiteral("mnuSiguiente"))->trigger();
    EXPECT_EQ(imp.PaginaActual(), 2);
}

TEST_F(VistaPreliminarTest, ImprimirDesdeLaVistaImprimeCadaPaginaUnaVezYLaCierra) {
    test::InformePrueba informe(imp, Contenido(120));
    // A QPointer turns null when the window is deleted, which lets the test look at it after the
    // window has closed itself.
    QPointer<VistaPreliminar> vista = Previsualizar(informe);
    // Printing starts from page 2 to show that the page on view does not limit what is printed.
    Pulsar(vista, "botSiguiente");
    Pulsar(vista, "botImprimir");
    test::flushDeferredDeletes();
    EXPECT_TRUE(vista.isNull());
    EXPECT_EQ(imp.Vista(), nullptr);
    // Printing from the preview also switches preview mode off, so the next run prints directly
    // unless the flag is set again.
    EXPECT_FALSE(imp.booVistaPreliminar);
    ASSERT_EQ(impresoras.documentos().size(), 1);
    // Only the check of the printed text needs the tool. The checks above have already run by the
    // time the test is skipped.
    if (!test::HayPdfToText()) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    const QList<test::PaginaPdf> paginas = test::LeerPdf(impresoras.documentos().first());
    ASSERT_EQ(paginas.size(), 3);
    for (int n = 1; n <= 3; ++n) {
        // The last line of each page carries its number, so a missing, repeated or misplaced page
        // shows up: paginas.at(0) must end in "Página 1 de 3".
        EXPECT_EQ(paginas.at(n - 1).lineas.last().texto(), QStringLiteral("Página %1 de 3").arg(n));
    }
}

TEST_F(VistaPreliminarTest, IntroImprimeYEscapeCierra) {
    test::InformePrueba informe(imp, Contenido(3));
    QPointer<VistaPreliminar> vista = Previsualizar(informe);
    QTest::keyClick(vista, Qt::Key_Return);
    EXPECT_EQ(impresoras.documentos().size(), 1);

    // Printing with Intro has cleared the flag. Without setting it again this second run would
    // print instead of opening a preview.
    imp.booVistaPreliminar = true;
    vista = Previsualizar(informe);
    QTest::keyClick(vista, Qt::Key_Escape);
    test::flushDeferredDeletes();
    EXPECT_TRUE(vista.isNull());
    // The count is still the 1 left by Intro, so Escape closed the window without printing.
    EXPECT_EQ(impresoras.documentos().size(), 1);
}

TEST_F(VistaPreliminarTest, F1AbreLaAyudaDeLaImpresion) {
    test::InformePrueba informe(imp, Contenido(3));
    VistaPreliminar* vista = Previsualizar(informe);
    test::AyudaRegistrada ayuda;
    QTest::keyClick(vista, Qt::Key_F1);
    EXPECT_EQ(ayuda.claves, QStringList{QStringLiteral("IMP")});
}

TEST_F(VistaPreliminarTest, SinImpresoraLaVistaFuncionaPeroNoImprime) {
    test::ImpresorasPdf ninguna(carpeta.path(), {});
    // This test needs its own Imprimir, as the one of the fixture has a printer. Previsualizar is
    // not used either, because it returns the window of imp.
    Imprimir sinImpresoras(ninguna);
    sinImpresoras.booVistaPreliminar = true;
    sinImpresoras.intImpresora = Imprimir::kSinImpresora;
    test::InformePrueba informe(sinImpresoras, Contenido(120));
    informe.ImprimirInforme();
    ASSERT_TRUE(informe.resultado.ok()) << informe.resultado.description().toStdString();
    VistaPreliminar* vista = sinImpresoras.Vista();
    ASSERT_NE(vista, nullptr);
    EXPECT_FALSE(Activo(vista, "botImprimir"));
    EXPECT_FALSE(vista->findChild<QAction*>(QStringLiteral("mnuImprimir"))->isEnabled());
    Pulsar(vista, "botSiguiente");
    EXPECT_EQ(sinImpresoras.PaginaActual(), 2);
    // Intro prints without going through the button, so it has to respect the lack of a printer by
    // itself: nothing is printed and the window stays.
    QTest::keyClick(vista, Qt::Key_Return);
    EXPECT_TRUE(ninguna.documentos().isEmpty());
    EXPECT_EQ(sinImpresoras.Vista(), vista);
    // The fixture closes only the preview of imp. This one must be closed and deleted before the
    // local objects it works with go out of scope.
    sinImpresoras.CerrarVistaPreliminar();
    test::flushDeferredDeletes();
}

TEST_F(VistaPreliminarTest, CadaVentanaPrevisualizaSuInformeYSoloLaSuyaCierraLaVista) {
    // The reports are held by pointer so that each can be destroyed in the middle of the test, as
    // when its window closes.
    auto primera = std::make_unique<test::InformePrueba>(imp, Contenido(120, QStringLiteral("PRIMERA")));
    auto segunda = std::make_unique<test::InformePrueba>(imp, Contenido(3, QStringLiteral("SEGUNDA")));
    Previsualizar(*primera);

    // A print command closes any preview before it runs its own report.
    imp.CerrarVistaPreliminar();
    QPointer<VistaPreliminar> vista = Previsualizar(*segunda);
    EXPECT_EQ(imp.Propietario(), segunda.get());
    EXPECT_EQ(imp.TotalPaginas(), 1);

    const int ejecucionesPrimera = primera->ejecuciones;
    Pulsar(vista, "botAumentar");
    // Zooming runs the report of the owner again: one run to open the preview and one for the zoom
    // make 2, while the count of the other report stays as it was.
    EXPECT_EQ(segunda->ejecuciones, 2);
    EXPECT_EQ(primera->ejecuciones, ejecucionesPrimera);

    // Destroying a report that does not own the preview must leave the window alone. Destroying
    // the owner, further down, closes it and clears Propietario().
    primera.reset();
    test::flushDeferredDeletes();
    EXPECT_FALSE(vista.isNull());
    EXPECT_EQ(imp.Vista(), vista.data());

    segunda.reset();
    test::flushDeferredDeletes();
    EXPECT_TRUE(vista.isNull());
    EXPECT_EQ(imp.Propietario(), nullptr);
}

} // namespace
