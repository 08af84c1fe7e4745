/*
 * Exercises the annotation search at three depths. Cumple is first checked as a plain function on
 * hand-built rows, with no window or database. The window is then driven through its own controls
 * on the sample data, to see whose annotations it finds, how it filters, opens and prints them.
 * Last, its first search is run while another process holds a write on the database. The window
 * tests share one fixture, and each closes its window, because the base fixture fails a test that
 * leaves one visible.
 */
#include "catalog_fixture.h"

#include <agenda_views/busqueda_anotaciones.h>
#include <agenda_views/busqueda_filtro.h>
#include <impresoras_pdf.h>
#include <texto_pdf.h>

#include <foundation/database_texts.h>
#include <foundation/optional_date_edit.h>
#include <reports/motor.h>
#include <support/held_write.h>
#include <support/patience.h>
#include <support/watched_show.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <string>

namespace dovra::test {
namespace {

using BusquedaAnotaciones::Cumple;
using BusquedaAnotaciones::Fila;
using BusquedaAnotaciones::Filtro;
using BusquedaAnotaciones::Presencia;

// One annotation against one filter at a time.
TEST(FiltroBusqueda, EachFilterOnItsOwn) {
    // The row sits on the edges the cases probe: its time is one minute before midnight, its
    // description has outer blanks and a line break, and its owner is in mixed case. State is 2
    // and category 3, so comparing either filter with the wrong field would fail its cases.
    const Fila base{7,
                    QStringLiteral("2026-12-15 23:59:00"),
                    QStringLiteral("2026-12-14 09:00:00"),
                    QStringLiteral("  Revisar el\r\ncontrato "),
                    QStringLiteral("Nota"),
                    0,
                    QStringLiteral("MGarcia"),
                    0,
                    2,
                    3};
    // Differs from base in the alert alone, so the outcome of its case can come only from the
    // missing alert.
    Fila sinAviso = base;
    sinAviso.aviso.clear();
    // Starts from a default filter, which lets everything through as the first case shows, and
    // sets one criterion, so each case tests that criterion by itself.
    const auto con = [](std::function<void(Filtro&)> poner) {
        Filtro filtro;
        poner(filtro);
        return filtro;
    };
    // For the text cases, the line break is dropped, not turned into a blank: the row reads
    // "Revisar elcontrato", which holds " elcontrato" but not "el contrato". Three blanks alone
    // must count as no text filter, since the row nowhere has three in a row. An alert bound, even
    // one as early as 2000, excludes a row without an alert.
    const struct {
        const char* caso;
        Fila fila;
        Filtro filtro;
        bool cumple;
    } casos[] = {
        {"no filter", base, {}, true},
        {"to includes its whole day", base, con([](Filtro& f) { f.fechaHasta = QDate(2026, 12, 15); }), true},
        {"to before the day", base, con([](Filtro& f) { f.fechaHasta = QDate(2026, 12, 14); }), false},
        {"from the same day", base, con([](Filtro& f) { f.fechaDesde = QDate(2026, 12, 15); }), true},
        {"from the next day", base, con([](Filtro& f) { f.fechaDesde = QDate(2026, 12, 16); }), false},
        {"alert bound, alert inside", base, con([](Filtro& f) { f.avisoHasta = QDate(2026, 12, 14); }), true},
        {"alert bound, no alert", sinAviso, con([](Filtro& f) { f.avisoDesde = QDate(2000, 1, 1); }), false},
        {"owner without regard to case", base,
         con([](Filtro& f) { f.propietario = QStringLiteral("mgarcia"); }), true},
        {"another owner", base, con([](Filtro& f) { f.propietario = QStringLiteral("jlopez"); }), false},
        {"category", base, con([](Filtro& f) { f.categoria = 3; }), true},
        {"other category", base, con([](Filtro& f) { f.categoria = 2; }), false},
        {"state", base, con([](Filtro& f) { f.estado = 2; }), true},
        {"other state", base, con([](Filtro& f) { f.estado = 3; }), false},
        {"text across a line break", base, con([](Filtro& f) { f.texto = QStringLiteral(" elcontrato"); }),
         true},
        {"text with a blank for the break", base,
         con([](Filtro& f) { f.texto = QStringLiteral("el contrato"); }), false},
        {"text in other case", base, con([](Filtro& f) { f.texto = QStringLiteral("REVISAR"); }), true},
        {"accents count", base, con([](Filtro& f) { f.texto = QStringLiteral("revisár"); }), false},
        {"blanks alone", base, con([](Filtro& f) { f.texto = QStringLiteral("   "); }), true},
        {"with notes", base, con([](Filtro& f) { f.notas = Presencia::Con; }), true},
        {"without notes", base, con([](Filtro& f) { f.notas = Presencia::Sin; }), false},
        {"without voice", base, con([](Filtro& f) { f.voz = Presencia::Sin; }), true},
        {"with voice", base, con([](Filtro& f) { f.voz = Presencia::Con; }), false},
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(Cumple(caso.fila, caso.filtro), caso.cumple) << caso.caso;
    }
}

class BusquedaAnotacionesTest : public CatalogTest {
protected:
    // Launches the window by its code, as a user would, and fetches the loaded instance. The
    // caller has to close it with cerrar before the test ends.
    BuscarAnotaciones& abrir() {
        lanzar("AGE_BUS");
        BuscarAnotaciones* ventana = BuscarAnotaciones::cargado();
        EXPECT_NE(ventana, nullptr);
        return *ventana;
    }
    // Rewrites the special privilege in the stored access row for AGE_BUS. It is set before abrir,
    // so that the window opens with the new value.
    void privilegio(int especial) {
        run(QStringLiteral("UPDATE ACCPYF SET ESP2COD = ? WHERE PER3COD = 2 AND FUN3COD = 'AGE_BUS'"),
            {especial});
    }
    // Sorts the codes by number, so that expectations do not depend on the order the list shows.
    // Sorted as text, "11" would come before "2".
    QStringList codigos(const RegisterList& lista) {
        QStringList todos;
        for (int at = 0; at < lista.count(); ++at) {
            todos << lista.code(at);
        }
        std::sort(todos.begin(), todos.end(),
                  [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
        return todos;
    }
};

// Without special privilege 1 a user finds his own annotations, private or not, and nobody else's; with
// it the other users' that are marked not private too. An annotation with no private mark at all shows
// to its owner only.
TEST_F(BusquedaAnotacionesTest, WhoseAnnotationsAreFound) {
    // Annotation 22 has its owner in capitals and must be found in every case, so ownership is
    // matched without regard to case. Annotations 20 and 21 must never appear, not even with
    // privilege 1: one is private and the other has no mark.
    run(QStringLiteral("INSERT INTO AGENOT (NOT1COD, NOTCDES, NOTBPRI, NOTTDAT, USU2COD) VALUES "
                       "(20, 'Privada de José', 'T', '2026-12-01 10:00:00', 'jlopez'), "
                       "(21, 'Sin marca de José', NULL, '2026-12-01 11:00:00', 'jlopez'), "
                       "(22, 'Sin marca mía', NULL, '2026-12-01 12:00:00', 'MGARCIA')"));
    // Value 2 gives the same result as 0, so the privilege is compared with 1 exactly and is not a
    // level that grows.
    const struct {
        int especial;
        QStringList codigos;
        bool propietarioLibre;
    } casos[] = {
        {0, {"1", "2", "4", "7", "9", "11", "22"}, false},
        {2, {"1", "2", "4", "7", "9", "11", "22"}, false},
        {1, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "22"}, true},
    };
    for (const auto& caso : casos) {
        privilegio(caso.especial);
        BuscarAnotaciones& ventana = abrir();
        EXPECT_EQ(codigos(ventana.lista()), caso.codigos) << caso.especial;
        auto* usuario = control<QComboBox>(&ventana, QStringLiteral("cmbUsuario"));
        EXPECT_EQ(usuario->isEnabled(), caso.propietarioLibre);
        EXPECT_EQ(usuario->currentText(),
                  caso.propietarioLibre ? QStringLiteral("Todos") : QStringLiteral("María García Pérez"));
        // With the owner free to choose, owner and text must both hold. The user is picked by the
        // code stored as item data, since the box displays full names.
        if (caso.propietarioLibre) {
            usuario->setCurrentIndex(usuario->findData(QStringLiteral("jlopez")));
            control<QLineEdit>(&ventana, QStringLiteral("txtDesc"))->setText(QStringLiteral("PARTE"));
            pulsar(ventana, "BotBuscar");
            EXPECT_EQ(codigos(ventana.lista()), QStringList{QStringLiteral("3")});
        }
        EXPECT_TRUE(cerrar(&ventana));
    }
}

// The filter is read when the search starts: date bounds, state and category by code.
TEST_F(BusquedaAnotacionesTest, SearchesWithTheFilterOfItsControls) {
    // Gives a second state the name state 1 already has, so a filter that compared names instead
    // of codes would find annotation 1 under state 5 as well.
    run(QStringLiteral("INSERT INTO AGEEST (EST1COD, ESTCDES) VALUES (5, 'Pendiente')"));
    BuscarAnotaciones& ventana = abrir();
    control<OptionalDateEdit>(&ventana, QStringLiteral("dtpFechaDesde"))->setDate(QDate(2026, 12, 1));
    control<OptionalDateEdit>(&ventana, QStringLiteral("dtpFechaHasta"))->setDate(QDate(2026, 12, 17));
    pulsar(ventana, "BotBuscar");
    EXPECT_EQ(codigos(ventana.lista()), (QStringList{"1", "9", "11"}));
    EXPECT_EQ(ventana.lista().text(ventana.lista().position(QStringLiteral("1")), 0),
              QStringLiteral("15/12/2026 10:00"))
        << "to the minute";
    // The date bounds set above stay in force for the searches that follow, so each state narrows
    // the three annotations already found.
    auto* estado = control<QComboBox>(&ventana, QStringLiteral("cmbEstado"));
    estado->setCurrentIndex(estado->findData(5));
    pulsar(ventana, "BotBuscar");
    EXPECT_TRUE(codigos(ventana.lista()).isEmpty()) << "the second state of that name, by its code";
    estado->setCurrentIndex(estado->findData(1));
    pulsar(ventana, "BotBuscar");
    // Only one row is left, which is why the next checks can read row 0 directly.
    EXPECT_EQ(codigos(ventana.lista()), QStringList{QStringLiteral("1")});
    EXPECT_EQ(ventana.lista().text(0, 2), QStringLiteral("Pendiente"));
    EXPECT_EQ(ventana.lista().text(0, 4), QStringLiteral("A")) << "its alert mark";
    EXPECT_TRUE(cerrar(&ventana));
}

// An annotation deleted at another workstation after the search is told and leaves the list; no editor
// opens.
TEST_F(BusquedaAnotacionesTest, OpeningOneDeletedMeanwhile) {
    BuscarAnotaciones& ventana = abrir();
    // Deleted after the search has filled the list, so row 11 is still there to be selected
    // although its record is gone.
    otroPuesto(QStringLiteral("DELETE FROM AGENOT WHERE NOT1COD = 11"));
    ventana.lista().select(ventana.lista().position(QStringLiteral("11")));
    // Queued before the key press, because the message box opens while the key is being handled
    // and needs its answer then.
    responder.answer(ScriptedResponder::closeBox());
    QTest::keyClick(ventana.lista().activeView(), Qt::Key_Space);
    EXPECT_EQ(mensajes(),
              QStringList{QStringLiteral(
                  "Error de bloqueo. La anotación seleccionada ha sido borrada por otro usuario.")});
    EXPECT_EQ(ventana.lista().position(QStringLiteral("11")), -1);
    for (QWidget* ventanaAbierta : QApplication::topLevelWidgets()) {
        EXPECT_NE(ventanaAbierta->objectName(), QStringLiteral("DetalleAnotacion"));
    }
    EXPECT_TRUE(cerrar(&ventana));
}

// "LISTADO DE ANOTACIONES" prints the list in its order, with its column heads and footer.
TEST_F(BusquedaAnotacionesTest, PrintsTheList) {
    // The printed PDF is read back through pdftotext, so without that program there is nothing to
    // compare.
    if (!HayPdfToText()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    // The folder is declared before the printers that write into it, and those before the engine
    // that uses them; destruction runs in reverse, so none outlives what it depends on.
    QTemporaryDir carpeta;
    ImpresorasPdf impresoras(carpeta.path(), {QStringLiteral("Oficina")}, QStringLiteral("Oficina"));
    reports::MotorSustituto motor(impresoras);
    BuscarAnotaciones& ventana = abrir();
    ventana.lista().sortByColumn(1);
    // Answers the dialog that printing opens. Its button has the same name as the window's own,
    // which the next line presses.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotImprimir")));
    pulsar(ventana, "BotImprimir");
    ASSERT_EQ(impresoras.documentos().size(), 1);
    const QList<PaginaPdf> paginas = LeerPdf(impresoras.documentos().first());
    ASSERT_EQ(paginas.size(), 1);
    const PaginaPdf& pagina = paginas.first();
    for (const char* texto : {"LISTADO DE ANOTACIONES", "Fecha/hora", "Descripción", "Estado",
                              "15/12/2026 10:00", "Auditoría interna del almacén", "Página 1 de 1"}) {
        EXPECT_NE(pagina.buscar(QString::fromUtf8(texto)), nullptr) << texto;
    }
    const LineaPdf* primera = pagina.buscar(QStringLiteral("Auditoría interna del almacén"));
    const LineaPdf* ultima = pagina.buscar(QStringLiteral("Revisar el correo de reclamaciones"));
    ASSERT_NE(primera, nullptr);
    ASSERT_NE(ultima, nullptr);
    // A smaller arriba means higher on the page. Sorted by description, "Auditoría" has to be
    // printed above "Revisar".
    EXPECT_LT(primera->arriba(), ultima->arriba()) << "in the list's order, by description";
    EXPECT_TRUE(cerrar(&ventana));
}

// The window's first search runs once its first show has been handled, never inside it: there the read would
// wait for another workstation's write and its failure's message would run a loop of its own inside the
// show. Under a write that keeps readers out the lock is told after the show, the list left empty; an
// ordinary write lets the search in.
class FirstSearchUnderAWrite : public BusquedaAnotacionesTest, public testing::WithParamInterface<WriteKind> {
protected:
    void SetUp() override {
        BusquedaAnotacionesTest::SetUp();
        // The file once reached over a share: every workstation on the rollback journal, where the exclusive
        // write keeps every reader out.
        db::ConnectionOptions options = database.options();
        // Short enough for a search that is kept out to give up and report the lock well within
        // the time the test waits.
        options.busyTimeoutMs = 300;
        // A fatal assertion inside a helper leaves only that helper; the wrapper makes SetUp stop
        // too, so the test body does not run on a database that failed to open.
        ASSERT_NO_FATAL_FAILURE(openAsReachedOverTheNetwork(options));
    }
};

TEST_P(FirstSearchUnderAWrite, RunsOnceTheShowHasBeenHandled) {
    const bool keptOut = GetParam() == WriteKind::Exclusive;
    // The window is created and loaded before the write begins, so whatever Cargar reads cannot
    // meet the lock; what remains to be tested is the show and the search after it.
    auto* ventana = new BuscarAnotaciones(session);
    ASSERT_TRUE(ventana->Cargar());
    HeldWrite escritura(QStringLiteral(WRITE_HOLDER_WORKER), database.path(), GetParam());
    ASSERT_TRUE(escritura.held());

    // Both counts must be zero for either kind of write: the show itself neither waits for a lock
    // nor opens a message.
    const DuringShow during = showWatched(*ventana, responder);

    EXPECT_EQ(during.waitsRunOut, 0) << "the show waited for no lock";
    EXPECT_EQ(during.windowsShown, 0) << "nothing told inside the show";
    if (keptOut) {
        // The search has not necessarily run when show returns, so the test keeps the event loop
        // going until its result appears, here the message and in the other branch the first rows.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !responder.shown().isEmpty(); }, kPatienceMs));
        EXPECT_EQ(mensajes(), QStringList{DatabaseTexts::lockConflict()});
        EXPECT_EQ(ventana->lista().count(), 0);
    } else {
        ASSERT_TRUE(QTest::qWaitFor([ventana] { return ventana->lista().count() > 0; }, kPatienceMs));
        EXPECT_TRUE(mensajes().isEmpty());
    }
    EXPECT_TRUE(ventana->isVisible()) << "the window stays";
    EXPECT_TRUE(escritura.ended());
    // The window was made with new and is not deleted here: cerrar answers true only if closing it
    // has also destroyed it.
    EXPECT_TRUE(cerrar(ventana));
}

// Runs the test once for each kind of write and names each run after its kind. GoogleTest needs
// these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Writes, FirstSearchUnderAWrite, testing::ValuesIn(kWriteKinds),
                         [](const testing::TestParamInfo<WriteKind>& info) {
                             return std::string(nameOf(info.param));
                         });

} // namespace
} // namespace dovra::test
