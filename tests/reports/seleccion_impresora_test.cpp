/*
 * Exercises the printer choice dialog from opening to result, against PDF printers and a real user
 * row. Most tests queue an action in the responder, show the dialog modally and then check three
 * things: the returned PrintChoice, the fields written to Imprimir, and the USUBLOG and USUCCAL
 * columns. Answers are taken in the order they were queued, so each must be in place before the
 * dialog it serves opens. The last tests go through ImprimirConSeleccion, which adds the report
 * run and the preview window.
 */
#include "impresoras_pdf.h"
#include "informe_prueba.h"
#include <foundation/ficheros.h>
#include <reports/imprimir.h>
#include <reports/seleccion_impresora.h>
#include <reports/vista_preliminar.h>
#include <support/ayuda_registrada.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/session_fixture.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace dovra;
using namespace dovra::reports;
using test::control;

namespace {

using Accion = ScriptedResponder::Action;

// The cast is unchecked, so it holds only inside an answer given to the choice dialog, not to a
// message shown over it.
SeleccionImpresora& Dialogo(QDialog& dialogo) {
    return static_cast<SeleccionImpresora&>(dialogo);
}

// Matches the whole name and gives null when no printer has it; with equal names the first item
// wins.
QListWidgetItem* Elemento(SeleccionImpresora& dialogo, const QString& nombre) {
    const QList<QListWidgetItem*> encontrados = dialogo.lvwVista->findItems(nombre, Qt::MatchExactly);
    return encontrados.isEmpty() ? nullptr : encontrados.first();
}

// Sends a real mouse event to the viewport, because visualItemRect gives viewport coordinates. A
// failed ASSERT_NE leaves only this function, so the calling test goes on.
void Pulsar(SeleccionImpresora& dialogo, const QString& nombre, Qt::MouseButton boton = Qt::LeftButton) {
    QListWidgetItem* item = Elemento(dialogo, nombre);
    ASSERT_NE(item, nullptr) << nombre.toStdString();
    QTest::mouseClick(dialogo.lvwVista->viewport(), boton, {},
                      dialogo.lvwVista->visualItemRect(item).center());
}

class SeleccionImpresoraTest : public test::SessionTest {
protected:
    SeleccionImpresoraTest() {
        // 7 is a marker for "not written": the tests expect printer indexes 0 to 2, qualities 0,
        // -1 and -3, and page 1, so a field still at 7 was left alone.
        imp.intImpresora = 7;
        imp.intCalidad = 7;
        imp.intPaginaMostrar = 7;
    }

    // Queues the action before the dialog exists and reads the choice once showModal returns. It
    // can be called again in one test, with each call building a new dialog on the same imp and
    // user.
    PrintChoice Elegir(Accion accion) {
        responder.answer(std::move(accion));
        SeleccionImpresora dialogo(session, imp);
        showModal(dialogo);
        return dialogo.choice();
    }

    // The values are bound rather than written into the text, so an invalid QVariant stores NULL.
    void Guardar(const QVariant& logo, const QVariant& calidad) {
        run(QStringLiteral("UPDATE ACCUSU SET USUBLOG = ?, USUCCAL = ? WHERE USU1COD = 'mgarcia'"),
            {logo, calidad});
    }
    // A column name cannot be a bound parameter, so it goes in through arg(); pass only literal
    // names. NULL reads back as an empty string.
    QString Guardado(const char* columna) {
        return valueOf(QStringLiteral("SELECT %1 FROM ACCUSU WHERE USU1COD = 'mgarcia'")
                           .arg(QLatin1String(columna)))
            .toString();
    }

    // Declaration order matters: members are built from top to bottom, so the folder exists before
    // the printers that take its path, and the printers before imp, which is built on them.
    // Destruction runs the other way.
    QTemporaryDir carpeta;
    test::ImpresorasPdf impresoras{
        carpeta.path(),
        {QStringLiteral("Oficina"), QStringLiteral("Calidad"), QStringLiteral("Almacén")},
        QStringLiteral("Calidad")};
    Imprimir imp{impresoras};
};

TEST_F(SeleccionImpresoraTest, ListaLasImpresorasYPreseleccionaLaActual) {
    const PrintChoice eleccion = Elegir([&](QDialog& d) {
        SeleccionImpresora& dialogo = Dialogo(d);
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Imprimir"));
        EXPECT_EQ(dialogo.labTitulo->text(), QStringLiteral("Selección de impresora"));
        // Inside the lambda an ASSERT returns from the lambda only. The dialog is then still open
        // and the rest of the test still runs.
        ASSERT_EQ(dialogo.lvwVista->count(), 3);
        QStringList nombres;
        QStringList iconos;
        for (int i = 0; i < dialogo.lvwVista->count(); ++i) {
            nombres << dialogo.lvwVista->item(i)->text();
            iconos << dialogo.lvwVista->item(i)->data(SeleccionImpresora::kClaveIcono).toString();
        }
        EXPECT_EQ(nombres, impresoras.nombres());
        // The icon key "P" marks the current printer and "N" the others; Calidad is at index 1,
        // hence the middle position.
        EXPECT_EQ(iconos, QStringList({"N", "P", "N"}));
        ASSERT_EQ(dialogo.lvwVista->selectedItems().size(), 1);
        EXPECT_EQ(dialogo.lvwVista->selectedItems().first()->text(), QStringLiteral("Calidad"));
        EXPECT_EQ(dialogo.labNombre->text(), QStringLiteral("Calidad"));
        EXPECT_EQ(dialogo.labUbicacion->text(), impresoras.ubicacion(1));
        EXPECT_TRUE(dialogo.BotImprimir->isEnabled());
        EXPECT_TRUE(dialogo.mnuImprimir->isEnabled());
        // The choice reads Cancel until a button decides otherwise, so every way of closing that
        // decides nothing counts as a cancellation.
        EXPECT_EQ(dialogo.choice(), PrintChoice::Cancel);
        dialogo.BotImprimir->click();
    });
    EXPECT_EQ(eleccion, PrintChoice::Printer);
    EXPECT_FALSE(imp.booVistaPreliminar);
    EXPECT_EQ(imp.intImpresora, 1);
    EXPECT_FALSE(imp.booImprimirLogo);
    EXPECT_EQ(imp.intCalidad, -3) << "a user who never chose prints in medium quality";
    EXPECT_EQ(imp.intPaginaMostrar, 7) << "only the preview starts at page 1";
    // Accepting stores what the controls show even when the user touched none of them, here an
    // unticked logo and the default quality.
    EXPECT_EQ(Guardado("USUBLOG"), QStringLiteral("F"));
    EXPECT_EQ(Guardado("USUCCAL"), QStringLiteral("Media"));
}

TEST_F(SeleccionImpresoraTest, LaVistaPreliminarGuardaLaEleccionYEmpiezaEnLaPrimeraPagina) {
    const PrintChoice eleccion = Elegir([&](QDialog& d) {
        SeleccionImpresora& dialogo = Dialogo(d);
        // Almacén is third in the fixture's list, so the click must end as intImpresora 2, not the
        // preselected 1.
        Pulsar(dialogo, QStringLiteral("Almacén"));
        EXPECT_TRUE(dialogo.booElementoPulsado);
        EXPECT_EQ(dialogo.labNombre->text(), QStringLiteral("Almacén"));
        EXPECT_EQ(dialogo.labUbicacion->text(), impresoras.ubicacion(2));
        dialogo.chkLogo->setChecked(true);
        dialogo.cmbCalidad->setCurrentText(QStringLiteral("Borrador"));
        dialogo.botVista->click();
    });
    EXPECT_EQ(eleccion, PrintChoice::Preview);
    EXPECT_TRUE(imp.booVistaPreliminar);
    EXPECT_EQ(imp.intImpresora, 2);
    EXPECT_TRUE(imp.booImprimirLogo);
    // Quality is handed over as a negative number: Borrador gives -1 here, and Media gives -3 in
    // the test above.
    EXPECT_EQ(imp.intCalidad, -1);
    EXPECT_EQ(imp.intPaginaMostrar, 1);
    EXPECT_EQ(Guardado("USUBLOG"), QStringLiteral("T"));
    EXPECT_EQ(Guardado("USUCCAL"), QStringLiteral("Borrador"));

    // The next report of the same user opens with the stored choice.
    Elegir([](QDialog& d) {
        SeleccionImpresora& dialogo = Dialogo(d);
        EXPECT_TRUE(dialogo.chkLogo->isChecked());
        EXPECT_EQ(dialogo.cmbCalidad->currentText(), QStringLiteral("Borrador"));
        dialogo.BotCancelar->click();
    });
}

// One row of the table: the two values stored for the user, with null allowed, and what the dialog
// must show when it opens on them.
struct EleccionGuardada {
    const char* nombre;
    QVariant logo;
    QVariant calidad;
    bool marcado;
    const char* calidadMostrada;
};

// GoogleTest finds this by argument lookup and prints the case name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const EleccionGuardada& caso, std::ostream* salida) {
    *salida << caso.nombre;
}

class EleccionGuardadaTest : public SeleccionImpresoraTest,
                             public testing::WithParamInterface<EleccionGuardada> {};

// The dialog is cancelled after the checks, so only opening is tested. The lambda needs no capture
// because GetParam() is static.
TEST_P(EleccionGuardadaTest, AbreConLaEleccionDelUsuario) {
    Guardar(GetParam().logo, GetParam().calidad);
    Elegir([](QDialog& d) {
        SeleccionImpresora& dialogo = Dialogo(d);
        EXPECT_EQ(dialogo.chkLogo->isChecked(), GetParam().marcado);
        EXPECT_EQ(dialogo.cmbCalidad->currentText(), QLatin1String(GetParam().calidadMostrada));
        dialogo.BotCancelar->click();
    });
    EXPECT_EQ(responder.unanswered(), 0) << "no error is shown";
}

// Only a capital "T" ticks the logo: "t" leaves it clear. A quality that is null, empty or not in
// the list falls back to Media without a message, as "Excelente" does. The last argument names
// each test from nombre, which must therefore be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, EleccionGuardadaTest,
    testing::Values(EleccionGuardada{"LogoYCalidadAlta", "T", "Alta", true, "Alta"},
                    EleccionGuardada{"SinLogoYCalidadBaja", "F", "Baja", false, "Baja"},
                    EleccionGuardada{"Nulos", QVariant(), QVariant(), false, "Media"},
                    EleccionGuardada{"Vacios", "", "", false, "Media"},
                    EleccionGuardada{"LogoEnMinusculas", "t", "Borrador", false, "Borrador"},
                    EleccionGuardada{"CalidadDesconocida", "T", "Excelente", true, "Media"}),
    [](const testing::TestParamInfo<EleccionGuardada>& caso) { return std::string(caso.param.nombre); });

// One way of leaving the dialog without printing; the action is stored in the case and called on
// the open dialog.
struct Cancelacion {
    const char* nombre;
    Accion accion;
};

void PrintTo(const Cancelacion& caso, std::ostream* salida) {
    *salida << caso.nombre;
}

class CancelacionTest : public SeleccionImpresoraTest, public testing::WithParamInterface<Cancelacion> {};

// The controls are moved away from the stored "T" and "Alta" before leaving, so a save made by
// mistake would show up as "F" and "Baja". The three fields at 7 prove in the same way that imp
// was not written.
TEST_P(CancelacionTest, NoCambiaNadaNiGuardaNada) {
    Guardar("T", "Alta");
    const PrintChoice eleccion = Elegir([](QDialog& d) {
        SeleccionImpresora& dialogo = Dialogo(d);
        dialogo.chkLogo->setChecked(false);
        dialogo.cmbCalidad->setCurrentText(QStringLiteral("Baja"));
        GetParam().accion(d);
    });
    EXPECT_EQ(eleccion, PrintChoice::Cancel);
    EXPECT_EQ(imp.intImpresora, 7);
    EXPECT_EQ(imp.intCalidad, 7);
    EXPECT_EQ(imp.intPaginaMostrar, 7);
    EXPECT_EQ(Guardado("USUBLOG"), QStringLiteral("T"));
    EXPECT_EQ(Guardado("USUCCAL"), QStringLiteral("Alta"));
    EXPECT_EQ(responder.leftOpen(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Formas, CancelacionTest,
    testing::Values(Cancelacion{"Boton", ScriptedResponder::click(QStringLiteral("BotCancelar"))},
                    Cancelacion{"Escape", ScriptedResponder::press(Qt::Key_Escape)},
                    Cancelacion{"Cierre", ScriptedResponder::closeBox()}),
    [](const testing::TestParamInfo<Cancelacion>& caso) { return std::string(caso.param.nombre); });

// The key and the click each ask for help once, so the recorder must hold the same key "IMP"
// twice, and the dialog must stay open through both.
TEST_F(SeleccionImpresoraTest, F1YLaImagenDeAyudaAbrenLaAyudaDeLaImpresion) {
    test::AyudaRegistrada ayuda;
    Elegir([](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_F1);
        QTest::mouseClick(Dialogo(d).imgAyuda, Qt::LeftButton);
        EXPECT_TRUE(d.isVisible());
        Dialogo(d).BotCancelar->click();
    });
    EXPECT_EQ(ayuda.claves, QStringList({QStringLiteral("IMP"), QStringLiteral("IMP")}));
}

// Nothing is selected by hand: Return acts on the preselected current printer, Calidad, at index
// 1.
TEST_F(SeleccionImpresoraTest, IntroImprimeEnLaImpresoraSeleccionada) {
    EXPECT_EQ(Elegir(ScriptedResponder::press(Qt::Key_Return)), PrintChoice::Printer);
    EXPECT_EQ(imp.intImpresora, 1);
}

TEST_F(SeleccionImpresoraTest, ElDobleClicSoloImprimeTrasPulsarUnaImpresora) {
    const PrintChoice eleccion = Elegir([](QDialog& d) {
        SeleccionImpresora& dialogo = Dialogo(d);
        // The signal is emitted directly because a real double click begins with a press, which
        // would already count as choosing a printer. Without that press the dialog must ignore it;
        // after Pulsar the same signal prints on index 0.
        emit dialogo.lvwVista->itemDoubleClicked(Elemento(dialogo, QStringLiteral("Oficina")));
        EXPECT_TRUE(dialogo.isVisible());
        EXPECT_EQ(dialogo.choice(), PrintChoice::Cancel);
        Pulsar(dialogo, QStringLiteral("Oficina"));
        emit dialogo.lvwVista->itemDoubleClicked(Elemento(dialogo, QStringLiteral("Oficina")));
    });
    EXPECT_EQ(eleccion, PrintChoice::Printer);
    EXPECT_EQ(imp.intImpresora, 0);
}

TEST_F(SeleccionImpresoraTest, ElMenuEstableceLaImpresoraActualDelProgramaSinCerrarse) {
    const PrintChoice eleccion = Elegir([&](QDialog& d) {
        SeleccionImpresora& dialogo = Dialogo(d);
        // The right click must also select the item under the pointer, since the menu's actions
        // work on the selection: Calidad was selected until now.
        Pulsar(dialogo, QStringLiteral("Almacén"), Qt::RightButton);
        EXPECT_TRUE(dialogo.mnuEdicion->isVisible());
        EXPECT_EQ(dialogo.mnuEdicion->defaultAction(), dialogo.mnuImprimir);
        EXPECT_EQ(dialogo.lvwVista->selectedItems(), QList<QListWidgetItem*>{Elemento(dialogo, "Almacén")});
        // trigger() runs an action without its popup, so the menu is closed first and does not
        // stay over the dialog.
        dialogo.mnuEdicion->hide();
        dialogo.mnuPredet->trigger();
        EXPECT_TRUE(dialogo.isVisible());
        EXPECT_EQ(impresoras.nombreActual(), QStringLiteral("Almacén"));
        // Changing the current printer must move the "P" in the open list as well: Almacén gains
        // it and Calidad goes back to "N", with the selection kept.
        EXPECT_EQ(Elemento(dialogo, "Almacén")->data(SeleccionImpresora::kClaveIcono), QStringLiteral("P"));
        EXPECT_EQ(Elemento(dialogo, "Calidad")->data(SeleccionImpresora::kClaveIcono), QStringLiteral("N"));
        EXPECT_TRUE(Elemento(dialogo, "Almacén")->isSelected());
        dialogo.mnuImprimir->trigger();
    });
    EXPECT_EQ(eleccion, PrintChoice::Printer);
    EXPECT_EQ(imp.intImpresora, 2);
    Elegir([](QDialog& d) {
        EXPECT_EQ(Dialogo(d).labNombre->text(), QStringLiteral("Almacén")) << "the next report preselects it";
        Dialogo(d).BotCancelar->click();
    });
}

TEST_F(SeleccionImpresoraTest, SinImpresoraActualImprimirPideElegirUna) {
    // Built without a current printer, unlike the fixture's own set, so the dialog has nothing to
    // preselect.
    test::ImpresorasPdf sinPredeterminada(carpeta.path(), {QStringLiteral("Oficina")});
    Imprimir otro(sinPredeterminada);
    responder.answer([&](QDialog& d) {
        SeleccionImpresora& dialogo = Dialogo(d);
        EXPECT_TRUE(dialogo.lvwVista->selectedItems().isEmpty());
        EXPECT_TRUE(dialogo.labNombre->text().isEmpty());
        dialogo.BotImprimir->click();
        EXPECT_TRUE(dialogo.isVisible());
        dialogo.BotCancelar->click();
    });
    // This second answer closes the error message that BotImprimir raises while the first answer
    // is still running. That makes the message the second dialog shown, index 1 below.
    responder.answer(ScriptedResponder::closeBox());
    SeleccionImpresora dialogo(session, otro);
    showModal(dialogo);
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(
        responder.shown().at(1).text(QStringLiteral("LabMensaje")),
        QStringLiteral("Error inesperado. Se ha producido un error al lanzar el proceso de impresión."));
    EXPECT_EQ(dialogo.choice(), PrintChoice::Cancel);
    EXPECT_EQ(otro.intImpresora, Imprimir::kSinImpresora);
}

TEST_F(SeleccionImpresoraTest, UnFalloAlLeerLaEleccionSeNotificaYElDialogoSigue) {
    // With the connection closed, reading the stored choice fails. The answer queued next goes to
    // the error message, which comes up before the action that Elegir queues gets its turn.
    session.cnnConexion.close();
    responder.answer(ScriptedResponder::closeBox());
    const PrintChoice eleccion = Elegir([](QDialog& d) { Dialogo(d).botVista->click(); });
    ASSERT_EQ(responder.shown().size(), 2);
    EXPECT_EQ(
        responder.shown().first().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Error de base de datos. Se ha producido un error al intentar obtener el estado de "
                       "impresión."));
    EXPECT_EQ(eleccion, PrintChoice::Preview);
    // The field was 7 before, so 0 shows that the dialog wrote it, with no quality to give.
    EXPECT_EQ(imp.intCalidad, 0) << "no quality chosen";
}

// No printer installed, as on a build machine: the list is empty, printing is off, the preview works.
class SinImpresorasTest : public SeleccionImpresoraTest {
protected:
    // Uses the folder of the base fixture, which is built first. The inherited imp still has three
    // printers, so these tests must work with sinImpresoras instead.
    test::ImpresorasPdf ninguna{carpeta.path(), {}};
    Imprimir sinImpresoras{ninguna};
};

// Having no printer must not stop the report: it runs with kSinImpresora, its result is ok and the
// preview opens, where the print button is disabled too.
TEST_F(SinImpresorasTest, ElDialogoLoDiceYLaVistaSigueSinPoderImprimir) {
    responder.answer([](QDialog& d) {
        SeleccionImpresora& dialogo = Dialogo(d);
        EXPECT_EQ(dialogo.lvwVista->count(), 0);
        EXPECT_TRUE(dialogo.labNombre->text().isEmpty());
        EXPECT_TRUE(dialogo.labUbicacion->text().isEmpty());
        EXPECT_FALSE(dialogo.BotImprimir->isEnabled());
        EXPECT_FALSE(dialogo.mnuImprimir->isEnabled());
        EXPECT_TRUE(dialogo.botVista->isEnabled());
        dialogo.botVista->click();
    });
    test::InformePrueba informe(sinImpresoras, {});
    ImprimirConSeleccion(session, sinImpresoras, informe, nullptr);
    EXPECT_EQ(sinImpresoras.intImpresora, Imprimir::kSinImpresora);
    ASSERT_TRUE(informe.resultado.ok()) << informe.resultado.description().toStdString();
    VistaPreliminar* vista = sinImpresoras.Vista();
    ASSERT_NE(vista, nullptr);
    EXPECT_TRUE(vista->isVisible());
    EXPECT_FALSE(control<QWidget>(vista, QStringLiteral("botImprimir"))->isEnabled());
    // The preview is closed and its pending deletion carried out here, while the report and the
    // printers it was built from still exist.
    sinImpresoras.CerrarVistaPreliminar();
    test::flushDeferredDeletes();
}

// Repeats the check with the system's own printer list, which makes sense only on a machine with
// none; elsewhere the test is skipped, not failed.
TEST_F(SinImpresorasTest, LasImpresorasDelSistemaDeEstaMaquina) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "this machine has printers";
    }
    ImpresorasSistema sistema;
    Imprimir real(sistema);
    responder.answer([](QDialog& d) {
        EXPECT_EQ(Dialogo(d).lvwVista->count(), 0);
        EXPECT_FALSE(Dialogo(d).BotImprimir->isEnabled());
        Dialogo(d).botVista->click();
    });
    test::InformePrueba informe(real, {});
    ImprimirConSeleccion(session, real, informe, nullptr);
    EXPECT_EQ(real.intImpresora, Imprimir::kSinImpresora);
    ASSERT_NE(real.Vista(), nullptr);
    EXPECT_FALSE(control<QWidget>(real.Vista(), QStringLiteral("botImprimir"))->isEnabled());
    real.CerrarVistaPreliminar();
    test::flushDeferredDeletes();
}

TEST_F(SeleccionImpresoraTest, LaOrdenDeImprimirCierraLaVistaAnteriorYLanzaElInforme) {
    test::InformePrueba anterior(imp, {});
    test::InformePrueba informe(imp, {});
    // These fields are what the dialog would fill in for a preview on the first printer; setting
    // them by hand opens one without a choice.
    imp.booVistaPreliminar = true;
    imp.intPaginaMostrar = 1;
    imp.intImpresora = 0;
    anterior.ImprimirInforme();
    // QPointer turns null by itself when the window is destroyed, so the test can see the deletion
    // without touching a dangling pointer.
    QPointer<VistaPreliminar> vista = imp.Vista();
    ASSERT_FALSE(vista.isNull());

    responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
    ImprimirConSeleccion(session, imp, informe, nullptr);
    EXPECT_EQ(informe.ejecuciones, 0);
    EXPECT_FALSE(vista.isNull()) << "a cancelled choice leaves the open preview alone";

    responder.answer(ScriptedResponder::click(QStringLiteral("BotImprimir")));
    ImprimirConSeleccion(session, imp, informe, nullptr);
    // The old preview goes away by deferred deletion, so the pointer is null only after the
    // pending deletes have run.
    test::flushDeferredDeletes();
    EXPECT_TRUE(vista.isNull());
    EXPECT_EQ(informe.ejecuciones, 1);
    EXPECT_TRUE(informe.resultado.ok());
    // The one document comes from the printed report; neither the earlier preview nor the
    // cancelled choice produced any.
    EXPECT_EQ(impresoras.documentos().size(), 1);
}

// A question answered in a window opened over the choice (a timer's message, say) does not answer the
// choice: cancelled, it prints nothing.
TEST_F(SeleccionImpresoraTest, UnaPreguntaRespondidaSobreLaEleccionNoLaResponde) {
    test::InformePrueba informe(imp, {});
    // The question opens inside this answer, so two modal windows are nested and the next queued
    // answer, BotSi, goes to the inner one. Only afterwards is the choice itself cancelled.
    responder.answer([](QDialog& d) {
        EXPECT_EQ(Ficheros::Preguntar(&d, QStringLiteral("¿Desea leer el mensaje recibido?")), Answer::Yes);
        Dialogo(d).BotCancelar->click();
    });
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    ImprimirConSeleccion(session, imp, informe, nullptr);
    EXPECT_EQ(informe.ejecuciones, 0);
    EXPECT_TRUE(impresoras.documentos().isEmpty());
}

} // namespace
