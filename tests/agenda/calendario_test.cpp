/*
 * Drives the holiday calendar window through its own buttons and month grids and checks what
 * reaches the AGEFES table, the message responder and the registered view openers. The fixture's
 * openers write each view they are asked for into one list, and its teardown removes the window
 * and the openers so that nothing carries over to the next test. A parameterised suite repeats the
 * requests for views while a write is held on the database. The last tests go through the
 * dispatcher's registered functions and compare the help pages with the message texts.
 */
#include "agenda_fixture.h"

#include <agenda/calendario.h>
#include <agenda/funcionalidades_agenda.h>

#include <foundation/database_texts.h>
#include <foundation/funcionalidades.h>
#include <support/ayuda_registrada.h>
#include <support/held_write.h>
#include <support/help_pages.h>

#include <QCalendarWidget>
#include <QPushButton>
#include <QTest>
#include <QTextCharFormat>
#include <functional>

namespace dovra::test {
namespace {

using Agenda::Calendario;
using Agenda::TipoVista;

class CalendarioTest : public AgendaTest {
protected:
    // The order matters. The window is closed and its deferred deletion is run first; then the
    // three openers are replaced by empty ones, because the lambdas set in registrarVistas capture
    // this fixture and would dangle after it. The base teardown comes last, once no calendar of
    // this test is left.
    void TearDown() override {
        if (Calendario* abierto = openWindow<Calendario>()) {
            abierto->close();
        }
        flushDeferredDeletes();
        for (const TipoVista tipo : {TipoVista::Diaria, TipoVista::Semanal, TipoVista::Mensual}) {
            Agenda::registrarAbridorVista(tipo, {});
        }
        AgendaTest::TearDown();
    }

    // A holiday is recognised by the bold format of its day. The grids are indexed from zero by
    // month, so 24 December is looked up in mvwCalendario[11].
    bool negrita(Calendario& calendario, const QDate& dia) {
        return calendario.mvwCalendario[std::size_t(dia.month() - 1)]->dateTextFormat(dia).fontWeight() ==
               QFont::Bold;
    }
    // Counts the rows instead of asking whether there is one, so a holiday stored twice would show
    // as 2.
    int festivos(const QDate& dia) {
        return valueOf(QStringLiteral("SELECT COUNT(*) FROM AGEFES WHERE FES1COD = ?"),
                       {dia.toString(Qt::ISODate)})
            .toInt();
    }
    // The views opened, as "kind day".
    QStringList abiertas;
    // Makes the three views openable: their function rows, the grants under PER3COD 3 that jlopez
    // relies on, and openers that only record the request. OR IGNORE leaves rows that already
    // exist as they are.
    void registrarVistas() {
        run(QStringLiteral(
            "INSERT OR IGNORE INTO ACCFUN (FUN1COD, FUNCDES, FUNNNIV, FUNNORD, FUNNMOD) VALUES "
            "('AGE_DIA', 'Agenda diaria', 2, 20, -1), ('AGE_SEM', 'Agenda semanal', 2, 30, -1), "
            "('AGE_MES', 'Agenda mensual', 2, 40, -1)"));
        run(QStringLiteral("INSERT OR IGNORE INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES "
                           "(3, 'AGE_DIA', 'F', 0), (3, 'AGE_SEM', 'F', 0), (3, 'AGE_MES', 'F', 0)"));
        for (const auto& [tipo, nombre] :
             {std::pair{TipoVista::Diaria, "diaria"}, std::pair{TipoVista::Semanal, "semanal"},
              std::pair{TipoVista::Mensual, "mensual"}}) {
            // The name is copied into the lambda because it runs long after the loop has ended.
            // Asking for the monthly view on the last day of 2025 appends "mensual 2025-12-31".
            Agenda::registrarAbridorVista(
                tipo, [this, nombre = QString::fromLatin1(nombre)](Session&, const QDate& dia) {
                    abiertas << nombre + QLatin1Char(' ') + dia.toString(Qt::ISODate);
                });
        }
    }
};

TEST_F(CalendarioTest, TogglesTheChosenDayAsAHoliday) {
    Calendario* calendario = Calendario::Mostrar(session);
    ASSERT_NE(calendario, nullptr);
    EXPECT_EQ(calendario->diaElegido(), QDate::currentDate());
    calendario->ElegirDia(QDate(2026, 12, 8));
    // This day is a holiday in the data before any click; its neighbour must stay plain, or bold
    // would prove nothing.
    EXPECT_TRUE(negrita(*calendario, QDate(2026, 12, 8)));
    EXPECT_FALSE(negrita(*calendario, QDate(2026, 12, 9)));
    const QDate dia(2026, 12, 24);
    calendario->ElegirDia(dia);
    // The first click stores the day and the second removes it; table and grid are compared after
    // each so that neither can drift from the other.
    calendario->botFestivos->click();
    EXPECT_EQ(festivos(dia), 1);
    EXPECT_TRUE(negrita(*calendario, dia));
    calendario->botFestivos->click();
    EXPECT_EQ(festivos(dia), 0);
    EXPECT_FALSE(negrita(*calendario, dia));

    // Another workstation marked the day meanwhile: the toggle takes the mark away, not doubles it.
    run(QStringLiteral("INSERT INTO AGEFES (FES1COD) VALUES ('2026-12-24')"));
    // The grid still shows the day as plain here, since the row was inserted past the window. The
    // click has to go by the table to end with no row.
    calendario->botFestivos->click();
    EXPECT_EQ(festivos(dia), 0);
    EXPECT_FALSE(negrita(*calendario, dia));
    EXPECT_TRUE(responder.shown().isEmpty());

    // Another year: its holidays show.
    calendario->ElegirDia(QDate(2027, 1, 6));
    EXPECT_TRUE(negrita(*calendario, QDate(2027, 1, 6)));
    EXPECT_FALSE(negrita(*calendario, QDate(2027, 1, 7)));
}

// Holidays that cannot be read are told at the opening rather than shown as working days; a failed change
// then shows its own message only.
TEST_F(CalendarioTest, HolidaysThatCannotBeReadAreReported) {
    const QString fallo = QStringLiteral(
        "Error de base de datos. Se ha producido un error al modificar el calendario de festivos.");
    // Renaming the table makes both reading and changing it fail but keeps its rows, so the same
    // holidays can be looked for once the name is back.
    run(QStringLiteral("ALTER TABLE AGEFES RENAME TO AGEFES_FUERA"));
    Calendario* calendario = Calendario::Mostrar(session);
    ASSERT_NE(calendario, nullptr);
    EXPECT_EQ(responder.messages(), QStringList{DatabaseTexts::tableAccessFailure()}) << "the opening";
    calendario->ElegirDia(QDate(2026, 12, 24));
    calendario->botFestivos->click();
    // The whole list is compared, so a failed change that also reported a failed reading again
    // would be caught as a third message.
    EXPECT_EQ(responder.messages(), (QStringList{DatabaseTexts::tableAccessFailure(), fallo}))
        << "a failed change";
    run(QStringLiteral("ALTER TABLE AGEFES_FUERA RENAME TO AGEFES"));
    // The old window must be gone before the next Mostrar, so that the holidays are read at an
    // opening again.
    calendario->close();
    flushDeferredDeletes();

    calendario = Calendario::Mostrar(session);
    ASSERT_NE(calendario, nullptr);
    EXPECT_TRUE(negrita(*calendario, QDate(2026, 12, 8))) << "the table back, its holidays show";
    // Still the two messages from before: the second opening added none.
    EXPECT_EQ(responder.messages().size(), 2);
}

TEST_F(CalendarioTest, AViewOpensOnlyForAUserGrantedIt) {
    registrarVistas();
    // jlopez may only look: no toggle; he holds the three views.
    session.strUsuario = QStringLiteral("jlopez");
    Calendario* calendario = Calendario::Mostrar(session);
    EXPECT_FALSE(calendario->botFestivos->isEnabled());
    EXPECT_TRUE(calendario->botDiaria->isEnabled());
    calendario->ElegirDia(QDate(2025, 12, 31));
    calendario->botMensual->click();
    calendario->botSemanal->click();
    // Activating a day opens the day view for that day, the 30th, while the two buttons before it
    // used the chosen 31st.
    emit calendario->mvwCalendario[11]->activated(QDate(2025, 12, 30));
    EXPECT_EQ(abiertas, (QStringList{"mensual 2025-12-31", "semanal 2025-12-31", "diaria 2025-12-30"}));
    calendario->close();
    flushDeferredDeletes();

    // Without the day view's grant neither its button nor a double click nor a key opens it.
    run(QStringLiteral("DELETE FROM ACCPYF WHERE PER3COD = 3 AND FUN3COD = 'AGE_DIA'"));
    abiertas.clear();
    calendario = Calendario::Mostrar(session);
    EXPECT_FALSE(calendario->botDiaria->isEnabled());
    EXPECT_TRUE(calendario->botSemanal->isEnabled());
    emit calendario->mvwCalendario[0]->activated(QDate(2026, 1, 2));
    QTest::keyClick(calendario->mvwCalendario[0], Qt::Key_Space);
    EXPECT_TRUE(abiertas.isEmpty());
}

// A view's grant that cannot be read while another workstation holds a long write that keeps readers out is
// told as the lock, without details, and opens nothing, however the view is asked for; once the write has
// ended it opens. An ordinary write lets the grant be read: the view opens at once.
class CalendarioBajoUnaEscritura : public CalendarioTest, public testing::WithParamInterface<WriteKind> {};

// An exclusive write must keep the view shut and be told as the lock; the other kind must let it
// open without a message. Both ways of asking for a view go through the same checks.
TEST_P(CalendarioBajoUnaEscritura, AGrantThatCannotBeReadIsToldAsTheLock) {
    const bool keptOut = GetParam() == WriteKind::Exclusive;
    db::ConnectionOptions options = database.options();
    // A refused request waits about this long for the lock, so the value also bounds how long the
    // test takes. It has to be set before the connection is opened.
    options.busyTimeoutMs = 300;
    // A fatal assertion inside a helper leaves only the helper, so the macro is needed to stop the
    // test here as well.
    ASSERT_NO_FATAL_FAILURE(openAsReachedOverTheNetwork(options));
    registrarVistas();
    session.strUsuario = QStringLiteral("jlopez");
    Calendario* calendario = Calendario::Mostrar(session);
    calendario->ElegirDia(QDate(2025, 12, 31));
    // The requests are kept as functions because the exclusive run makes them twice: under the
    // held write and again after it.
    const struct {
        const char* como;
        std::function<void()> pedir;
    } casos[] = {
        {"the button", [&] { calendario->botMensual->click(); }},
        {"a double click", [&] { emit calendario->mvwCalendario[11]->activated(QDate(2025, 12, 30)); }},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.como);
        // Messages add up over the cases, so each case looks only at those that come after this
        // count.
        const qsizetype dichos = responder.shown().size();
        {
            HeldWrite escritura(QStringLiteral(WRITE_HOLDER_WORKER), database.path(), GetParam());
            ASSERT_TRUE(escritura.held());
            caso.pedir();
            if (keptOut) {
                EXPECT_EQ(responder.messages().mid(dichos), QStringList{DatabaseTexts::lockConflict()});
                ASSERT_EQ(responder.shown().size(), dichos + 1);
                EXPECT_FALSE(responder.last().buttons.contains(QStringLiteral("BotDetalle")));
            } else {
                EXPECT_EQ(responder.shown().size(), dichos);
            }
            // The write has to be over before the next case holds its own and before the requests
            // at the end can succeed.
            EXPECT_TRUE(escritura.ended());
        }
        // In the run that lets readers in, the list is filled from the first case on, so this line
        // cannot tell whether the second view opened; the full comparison below does.
        EXPECT_EQ(abiertas.isEmpty(), keptOut);
    }
    if (!keptOut) {
        // Each opened for the day chosen when it was asked for.
        EXPECT_EQ(abiertas, (QStringList{"mensual 2025-12-31", "diaria 2025-12-30"}));
        return;
    }
    // The same window is asked again without being reopened, so a refusal must not leave a view
    // blocked.
    for (const auto& caso : casos) {
        caso.pedir();
    }
    // The monthly view now gets the 30th although only the button was clicked: activating that day
    // under the write had moved the chosen day, even though its view was refused. In the other run
    // the button came first and got the 31st.
    EXPECT_EQ(abiertas, (QStringList{"mensual 2025-12-30", "diaria 2025-12-30"}));
}

// Runs the test once for each write kind. The kind goes into the test's name, so nameOf must give
// names that are unique and valid for googletest, without spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Escrituras, CalendarioBajoUnaEscritura, testing::ValuesIn(kWriteKinds),
                         [](const testing::TestParamInfo<WriteKind>& info) {
                             return std::string(nameOf(info.param));
                         });

// Relies on TearDown having emptied the openers of earlier tests in the same process; one left
// behind could turn a button on here.
TEST_F(CalendarioTest, WithoutRegisteredViewsTheirButtonsAreOff) {
    Calendario* calendario = Calendario::Mostrar(session);
    EXPECT_TRUE(calendario->botFestivos->isEnabled());
    EXPECT_FALSE(calendario->botDiaria->isEnabled());
    EXPECT_FALSE(calendario->botSemanal->isEnabled());
    EXPECT_FALSE(calendario->botMensual->isEnabled());
}

// The dispatcher: AGE_NUE opens a new editor each time, AGE_ANO the one calendar; F1 opens each page.
TEST_F(CalendarioTest, TheDispatcherOpensTheWindowsAndF1TheirPages) {
    AyudaRegistrada ayuda;
    Agenda::registrarAgenda();
    // Only visible windows count, because a closed one stays among the top-level widgets until it
    // is deleted.
    const auto contar = [](const char* nombre) {
        int abiertas = 0;
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            abiertas += ventana->objectName() == QLatin1String(nombre) && ventana->isVisible();
        }
        return abiertas;
    };
    // Asking twice tells the two behaviours apart: two editors, but a single calendar.
    for (int vez = 0; vez < 2; ++vez) {
        (*funcionalidadRegistrada(QStringLiteral("AGE_NUE")))(session);
        (*funcionalidadRegistrada(QStringLiteral("AGE_ANO")))(session);
    }
    EXPECT_EQ(contar("DetalleAnotacion"), 2);
    EXPECT_EQ(contar("Calendario"), 1);
    QTest::keyClick(openWindow<Calendario>(), Qt::Key_F1);
    // Closing an editor deletes its lists' popups, top-level windows too: pick the editors first.
    QList<QPointer<QWidget>> editores;
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        if (ventana->objectName() == QLatin1String("DetalleAnotacion") && ventana->isVisible()) {
            editores << ventana;
        }
    }
    // Closing happens in a loop of its own, and a QPointer turns null by itself should its window
    // be deleted, so no dangling pointer is followed.
    for (const QPointer<QWidget>& editor : editores) {
        QTest::keyClick(editor, Qt::Key_F1);
        // A new editor counts as modified and asks on closing, so the answer is queued before
        // cerrar.
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        cerrar(editor);
    }
    EXPECT_EQ(ayuda.claves, (QStringList{"AGE_ANO", "AGE_NUE", "AGE_NUE"}));
}

// The pages quote the windows' own messages, word for word.
TEST(AyudaAgenda, ThePagesQuoteTheMessages) {
    // Pairs each page's key with the messages it has to contain. The texts are literals, so a
    // message that is reworded must be changed here and in its page too.
    const QList<std::pair<const char*, QStringList>> paginas{
        {"AGE_NUE",
         {"Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?",
          "Error de base de datos. Se ha producido un error al intentar grabar en la base de datos. "
          "Compruebe la "
          "conexión con la base datos.",
          "Error de base de datos. Se ha producido un error al leer el registro de la base de datos.",
          "La anotación se borrará definitivamente. ¿Está seguro de que desea borrar la anotación?",
          "Es una anotación periódica: se borrarán todas sus repeticiones.",
          "Error de base de datos. Se ha producido un error al intentar borrar el registro.",
          "Acceso denegado. La anotación es privada y sólo puede abrirla su propietario.",
          "Error de impresión. Se ha producido un error al imprimir el detalle de la anotación.",
          "Error inesperado. Se ha producido un error al cargar el formulario de selección de anotaciones "
          "predefinidas.",
          "Se han detectado modificaciones, ¿desea aceptar los cambios?",
          "Error de formato. La fecha de aviso debe ser igual o anterior a la fecha de anotación.",
          "Error de formato. La fecha/hora de aviso debe ser anterior a la fecha/hora de anotación",
          "Error inesperado. Se ha producido un error al validar el aviso.",
          "Error de formato. Una periodicidad semanal debe repetirse al menos un día de la semana.",
          "Error de formato. La fecha de finalización no puede ser anterior a la fecha de inicio.",
          "Error de bloqueo. El registro que se intenta modificar está siendo modificado por otro usuario. "
          "Inténtelo más tarde.",
          "Error de grabación. No se ha encontrado ningún dispositivo de audio para grabar el mensaje de "
          "voz. La "
          "anotación puede grabarse igualmente."}},
        {"AGE_ANO",
         {"Error de base de datos. Se ha producido un error al modificar el calendario de festivos."}},
    };
    for (const auto& [clave, mensajes] : paginas) {
        // Line breaks and runs of spaces collapse to single spaces on both sides, so a message
        // wrapped over several lines of the page still matches.
        const QString texto = helpPage(clave).simplified();
        for (const QString& mensaje : mensajes) {
            EXPECT_TRUE(texto.contains(mensaje.simplified())) << clave << ": " << mensaje.toStdString();
        }
    }
}

} // namespace
} // namespace dovra::test
