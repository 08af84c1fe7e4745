/*
 * Drives the catalogue of predefined annotations, its detail dialog and the agenda pickers through
 * their own widgets, then checks the lists and the AGENOP table. Dialogs are handled by giving the
 * responder an answer before the click, key or command that opens them, so that order must be
 * kept. Changes accepted in the detail stay pending in the catalogue window until its own
 * "BotAceptar" writes them, so the table is read after that window has been accepted or closed.
 */
#include "catalog_fixture.h"

#include <agenda/campo_hora.h>
#include <agenda/servicios_agenda.h>
#include <agenda_views/anotaciones_predefinidas.h>
#include <agenda_views/anotaciones_predefinidas_sel.h>
#include <agenda_views/iconos_sel.h>
#include <agenda_views/predefinida_detalle.h>
#include <foundation/picker_base.h>

#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace dovra::test {
namespace {

class CatalogoPredefinidas : public CatalogTest {
protected:
    // The reference is good only while the window is open: once it has closed and the deferred
    // deletes are flushed, cargado() gives null.
    AnotacionesPredefinidas& abrir() {
        lanzar("AGE_PRE");
        AnotacionesPredefinidas* ventana = AnotacionesPredefinidas::cargado();
        EXPECT_NE(ventana, nullptr);
        return *ventana;
    }
    // Sends the event straight to the field, so its leaving code runs without the window system
    // having to move the focus.
    static void salirDelCampo(QLineEdit& campo) {
        QFocusEvent salida(QEvent::FocusOut);
        QCoreApplication::sendEvent(&campo, &salida);
    }
    // The user's action on the detail: what editar does, then "Aceptar modificaciones".
    static ScriptedResponder::Action enDetalle(std::function<void(DetalleAnotacionPre&)> editar) {
        // The editing function is moved into the action because the action runs later, when the
        // dialog opens and enDetalle has already returned.
        return [editar = std::move(editar)](QDialog& dialogo) {
            // The cast is unchecked, so this answer may only be given just before something that
            // opens the detail.
            auto& detalle = static_cast<DetalleAnotacionPre&>(dialogo);
            editar(detalle);
            control<QPushButton>(&detalle, QStringLiteral("BotAceptar"))->click();
        };
    }
    // A column name cannot be bound as a parameter, so it goes into the SQL text; the code is
    // bound.
    QVariant columna(const char* nombre, int codigo) {
        return valueOf(QStringLiteral("SELECT %1 FROM AGENOP WHERE NOP1COD = ?").arg(QLatin1String(nombre)),
                       {codigo});
    }
};

// The time field: leaving it rewrites it as "H:MM" ("0:00" for no time) without counting as a change;
// the arrows step a quarter of an hour both ways round midnight and count; typing counts.
TEST_F(CatalogoPredefinidas, TheTimeField) {
    // The step adds 15 minutes without rounding to a quarter: 23:50 is minute 1430, plus 15 is
    // 1445, less the day's 1440 leaves 5, "0:05". Downwards, 0:10 less 15 is -5, which wraps to
    // 1435, "23:55". In the last case the arrows leave text that is no time alone.
    const struct {
        QString antes;
        std::function<void(QLineEdit&, Agenda::FlechasHora&)> accion;
        QString despues;
        bool modificado;
    } casos[] = {
        {QString(), [](QLineEdit& campo, Agenda::FlechasHora&) { salirDelCampo(campo); },
         QStringLiteral("0:00"), false},
        {QStringLiteral("9:30"),
         [](QLineEdit& campo, Agenda::FlechasHora&) {
             campo.clear();
             // The digit after the colon is read as 3 minutes, so it is padded to "7:03" and not
             // taken as 7:30.
             QTest::keyClicks(&campo, QStringLiteral("7:3"));
             salirDelCampo(campo);
         },
         QStringLiteral("7:03"), true},
        {QStringLiteral("9:30"),
         [](QLineEdit& campo, Agenda::FlechasHora&) {
             campo.clear();
             // Text that is no time becomes "0:00" on leaving, and still counts as a change
             // because it was typed.
             QTest::keyClicks(&campo, QStringLiteral("abc"));
             salirDelCampo(campo);
         },
         QStringLiteral("0:00"), true},
        {QStringLiteral("23:45"), [](QLineEdit&, Agenda::FlechasHora& flechas) { flechas.stepBy(1); },
         QStringLiteral("0:00"), true},
        {QStringLiteral("23:50"), [](QLineEdit&, Agenda::FlechasHora& flechas) { flechas.stepBy(1); },
         QStringLiteral("0:05"), true},
        {QStringLiteral("0:10"), [](QLineEdit&, Agenda::FlechasHora& flechas) { flechas.stepBy(-1); },
         QStringLiteral("23:55"), true},
        {QStringLiteral("abc"), [](QLineEdit&, Agenda::FlechasHora& flechas) { flechas.stepBy(1); },
         QStringLiteral("abc"), false},
    };
    for (const auto& caso : casos) {
        // A new detail for each case, so that booModificado() cannot carry over from the case
        // before.
        DetalleAnotacionPre detalle(session, session.cnnConexion, true, nullptr);
        Predefinidas::Predefinida fila;
        fila.codigo = 1;
        fila.hora = Agenda::LeerHora(caso.antes);
        detalle.MostrarFila(fila);
        auto* campo = control<QLineEdit>(&detalle, QStringLiteral("txtHora"));
        // Set after MostrarFila so that the field holds exactly the case's text, "abc" included.
        // Text set by code is not a change: the "abc" case expects booModificado() to stay false.
        campo->setText(caso.antes);
        detalle.show();
        caso.accion(*campo, *control<Agenda::FlechasHora>(&detalle, QStringLiteral("udnHora")));
        EXPECT_EQ(campo->text(), caso.despues) << caso.antes.toStdString();
        EXPECT_EQ(detalle.booModificado(), caso.modificado) << caso.antes.toStdString();
        detalle.hide();
    }
}

// A new one accepted unchanged writes nothing; one where only the up arrow was pressed is written with
// its defaults; a row stored without a time keeps no time when its description changes, and its state is
// kept by code even when another state has the same name.
TEST_F(CatalogoPredefinidas, WhatTheDetailWrites) {
    run(QStringLiteral("INSERT INTO AGEEST (EST1COD, ESTCDES) VALUES (5, 'Pendiente')"));
    // Annotation 3 now has the second "Pendiente", so finding its state again by name could give
    // the other code.
    run(QStringLiteral("UPDATE AGENOP SET EST2COD = 5 WHERE NOP1COD = 3"));
    AnotacionesPredefinidas& ventana = abrir();
    EXPECT_EQ(textos(ventana.lista()), (QStringList{QStringLiteral("Revisión de no conformidades abiertas"),
                                                    QStringLiteral("Llamar al laboratorio de calibración"),
                                                    QStringLiteral("Cita médica")}))
        << "only the user's own, by number";
    EXPECT_EQ(textos(ventana.lista(), 1),
              (QStringList{QStringLiteral("09:30"), QStringLiteral("12:00"), QString()}));

    responder.answer(ScriptedResponder::click(QStringLiteral("BotAceptar")));
    pulsar(ventana, "botNuevo");
    EXPECT_EQ(ventana.lista().count(), 3);
    EXPECT_FALSE(ventana.booModificado());

    responder.answer(enDetalle([](DetalleAnotacionPre& detalle) {
        control<Agenda::FlechasHora>(&detalle, QStringLiteral("udnHora"))->stepBy(1);
    }));
    pulsar(ventana, "botNuevo");
    // Must stop here on failure, since the next line reads the fourth row.
    ASSERT_EQ(ventana.lista().count(), 4);
    // Kept now because the window, and its list with it, is gone when the table is checked.
    const int nueva = ventana.lista().code(3).toInt();

    ventana.lista().select(2);
    responder.answer(enDetalle([](DetalleAnotacionPre& detalle) {
        // Checked inside the action, while the detail is open; a Null time shows as an empty
        // field, not as "0:00".
        EXPECT_TRUE(control<QLineEdit>(&detalle, QStringLiteral("txtHora"))->text().isEmpty());
        EXPECT_EQ(control<QComboBox>(&detalle, QStringLiteral("cmbEstado"))->currentData().toInt(), 5);
        control<QPlainTextEdit>(&detalle, QStringLiteral("txtDescripcion"))
            ->setPlainText(QStringLiteral("Dentista"));
    }));
    // Space opens the detail of the selected row, which takes the answer given above.
    QTest::keyClick(ventana.lista().activeView(), Qt::Key_Space);
    EXPECT_EQ(ventana.lista().text(2, 0), QStringLiteral("Dentista"));
    EXPECT_TRUE(ventana.lista().isSelected(2));
    pulsar(ventana, "BotAceptar");
    flushDeferredDeletes();
    EXPECT_EQ(AnotacionesPredefinidas::cargado(), nullptr);

    // One step up from no time gives 0:15, stored without the leading zero that the list adds to
    // its hours.
    EXPECT_EQ(columna("NOPTHOR", nueva).toString(), QStringLiteral("0:15"));
    EXPECT_EQ(columna("NOPCDES", nueva).toString(), QString());
    // toInt() gives 0 for Null as well, so this holds whichever way the absence of a state is
    // stored.
    EXPECT_EQ(columna("EST2COD", nueva).toInt(), 0);
    EXPECT_EQ(columna("CAT2COD", nueva).toInt(), 0);
    EXPECT_EQ(columna("NOPBPRI", nueva).toString(), QStringLiteral("F"));
    EXPECT_EQ(columna("NOPBALE", nueva).toString(), QStringLiteral("T"));
    EXPECT_EQ(columna("USU2COD", nueva).toString(), QStringLiteral("mgarcia"));
    // Asked with isNull() because toString() would give the same empty text for Null and for an
    // empty string.
    EXPECT_TRUE(columna("NOPTHOR", 3).isNull()) << "an empty time is stored Null";
    EXPECT_EQ(columna("NOPCDES", 3).toString(), QStringLiteral("Dentista"));
    EXPECT_EQ(columna("EST2COD", 3).toInt(), 5);
}

// The detail's closing question: "Cancelar" keeps it open with its change, "No" closes it writing
// nothing. The catalogue deletes without a question and "No" at its closing brings the rows back.
TEST_F(CatalogoPredefinidas, QuestionsAndDeletions) {
    AnotacionesPredefinidas& ventana = abrir();
    ventana.lista().select(0);
    responder.answer([this](QDialog& dialogo) {
        control<QPlainTextEdit>(&dialogo, QStringLiteral("txtNotas"))->setPlainText(QStringLiteral("Otra"));
        // Given from inside the running answer, because the detail's own "BotCancelar" opens the
        // question at once; the button named here is the question's.
        responder.answer(ScriptedResponder::click(QStringLiteral("BotCancelar")));
        control<QPushButton>(&dialogo, QStringLiteral("BotCancelar"))->click();
        EXPECT_TRUE(dialogo.isVisible()) << "Cancelar keeps the detail open";
        // Closing the detail asks a second time, so it needs an answer of its own.
        responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
        dialogo.close();
    });
    ventana.comandos().run(QStringLiteral("mnuModificar"));
    EXPECT_FALSE(ventana.booModificado());
    EXPECT_EQ(ventana.lista().text(0, 4), QStringLiteral("Llevar el listado impreso."));
    // The detail and its two questions make three.
    EXPECT_EQ(responder.shown().size(), 3);

    ventana.lista().selectAll();
    QTest::keyClick(ventana.lista().activeView(), Qt::Key_Delete);
    EXPECT_EQ(ventana.lista().count(), 0);
    EXPECT_EQ(responder.shown().size(), 3) << "no question";
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    EXPECT_TRUE(cerrar(&ventana));
    // The deletions were only pending in the window, so the table still has the user's three rows.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM AGENOP WHERE USU2COD = 'mgarcia'")), 3);
}

// Two workstations change one predefined annotation: the later "Aceptar" is told and its window stays
// open with the change.
TEST_F(CatalogoPredefinidas, TheLaterOfTwoChangesIsTold) {
    AnotacionesPredefinidas& ventana = abrir();
    // Row 1 is annotation 2, the one the other workstation changes below.
    ventana.lista().select(1);
    responder.answer(enDetalle([](DetalleAnotacionPre& detalle) {
        control<QPlainTextEdit>(&detalle, QStringLiteral("txtDescripcion"))
            ->setPlainText(QStringLiteral("Llamar hoy"));
    }));
    ventana.comandos().run(QStringLiteral("mnuModificar"));
    ASSERT_TRUE(ventana.booModificado());
    // Written after the window has read the row and before it saves, so the row no longer is what
    // the window loaded.
    otroPuesto(QStringLiteral("UPDATE AGENOP SET NOPCDES = ? WHERE NOP1COD = 2"),
               {QStringLiteral("Llamar antes")});
    responder.answer(ScriptedResponder::closeBox());
    pulsar(ventana, "BotAceptar");
    flushDeferredDeletes();
    // The same window after the flush shows that the refused save did not close it.
    ASSERT_EQ(AnotacionesPredefinidas::cargado(), &ventana);
    EXPECT_TRUE(mensajes().last().startsWith(QStringLiteral("Error de bloqueo.")));
    EXPECT_EQ(columna("NOPCDES", 2).toString(), QStringLiteral("Llamar antes"));
    // The change is still pending, so closing asks; "No" drops it.
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    EXPECT_TRUE(cerrar(&ventana));
}

// The picker lists the user's own and answers the number chosen; with none, accepting does nothing. The
// editor offers it once it is registered.
TEST_F(CatalogoPredefinidas, ThePickerAnswersTheNumber) {
    responder.answer([](QDialog& dialogo) {
        auto& selector = static_cast<AnotacionesPredefinidasSel&>(dialogo);
        EXPECT_EQ(textos(selector.lista(), 2),
                  (QStringList{QStringLiteral("Pendiente"), QStringLiteral("Pendiente"), QString()}));
        EXPECT_EQ(
            textos(selector.lista(), 3),
            (QStringList{QStringLiteral("Reunión"), QStringLiteral("Llamada"), QStringLiteral("Personal")}));
        selector.lista().select(1);
        control<QPushButton>(&selector, QStringLiteral("BotAceptar"))->click();
    });
    // Null would mean that no picker is registered; the next line dereferences it.
    ASSERT_NE(Agenda::selectorPredefinidas(), nullptr);
    EXPECT_EQ((*Agenda::selectorPredefinidas())(session, nullptr), std::optional<qint32>(2));

    // This user has no predefined annotations, which gives the empty list.
    session.strUsuario = QStringLiteral("jlopez");
    responder.answer([](QDialog& dialogo) {
        control<QPushButton>(&dialogo, QStringLiteral("BotAceptar"))->click();
        EXPECT_TRUE(dialogo.isVisible()) << "an empty list stays open";
        dialogo.close();
    });
    EXPECT_EQ(AnotacionesPredefinidasSel::Elegir(session, nullptr), std::nullopt);
}

// Either agenda picker accepted with no row chosen, by its button or by Enter, closes answering nothing and
// tells nothing: the caller goes on as if it had been cancelled.
TEST_F(CatalogoPredefinidas, ThePickersAcceptedWithNothingChosenAnswerNothing) {
    const struct {
        const char* selector;
        std::function<bool()> responde; // shows the picker; whether it answered
    } selectores[] = {
        {"AnotacionesPredefinidasSel",
         [this] { return AnotacionesPredefinidasSel::Elegir(session, nullptr).has_value(); }},
        {"IconosSel", [] { return IconosSel::Elegir(nullptr).has_value(); }},
    };
    for (const auto& selector : selectores) {
        for (const bool conIntro : {false, true}) {
            SCOPED_TRACE(std::string(selector.selector) + (conIntro ? " by Enter" : " by Aceptar"));
            // Starts true so that an answer that never runs, or returns early at its ASSERT, fails
            // the check below.
            bool abierto = true;
            responder.answer([conIntro, &abierto](QDialog& dialogo) {
                // Both pickers derive from PickerBase, so one action serves for the two.
                RegisterList& lista = static_cast<PickerBase&>(dialogo).lista();
                // With an empty list accepting keeps the picker open, which is another case.
                ASSERT_GT(lista.count(), 0);
                // Clears every row so that no selection made at opening counts as a choice.
                for (int fila = 0; fila < lista.count(); ++fila) {
                    lista.setSelected(fila, false);
                }
                if (conIntro) {
                    QTest::keyClick(lista.activeView(), Qt::Key_Return);
                } else {
                    control<QPushButton>(&dialogo, QStringLiteral("BotAceptar"))->click();
                }
                abierto = dialogo.isVisible();
            });
            // The responder's record grows through the loop, so only the difference counts: one
            // more, the picker itself.
            const qsizetype antes = responder.shown().size();
            EXPECT_FALSE(selector.responde());
            EXPECT_FALSE(abierto);
            EXPECT_EQ(responder.shown().size(), antes + 1) << "no message over the picker";
        }
    }
}

} // namespace
} // namespace dovra::test
