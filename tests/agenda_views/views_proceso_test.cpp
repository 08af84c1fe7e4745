#include "views_fixture.h"

#include <agenda_views/agenda_semanal.h>
#include <agenda_views/rejilla_agenda.h>

#include <support/workstations.h>

#include <QPushButton>
#include <QTableView>

namespace dovra::test {
namespace {

// Another workstation: the database worker program running one statement on the same file.
class ViewsAndAnotherWorkstation : public ViewsTest {
protected:
    void otroPuesto(const QString& sql, const QStringList& valores = {}) {
        ASSERT_TRUE(Workstation(QStringLiteral(DOVRA_DB_WORKER),
                                QStringList{QStringLiteral("execute"), database.path(), sql} + valores)
                        .finish(120000));
    }
};

// A week view stays open while another workstation deletes one of its annotations and moves another: the
// deleted one, opened from its cell, is reported gone and the grid is rebuilt from what is stored now, the
// moved one at its new time; deleting a cell of an annotation already gone there deletes nothing else.
TEST_F(ViewsAndAnotherWorkstation, AViewOpenWhileAnotherDeletesAndChanges) {
    anadir({1, "mgarcia", "2026-06-02 09:00:00", "Borrada en otro puesto"});
    anadir({2, "mgarcia", "2026-06-03 09:00:00", "Movida en otro puesto"});
    anadir({3, "mgarcia", "2026-06-04 09:00:00", "Borrada después"});
    anadir({4, "mgarcia", "2026-06-05 09:00:00", "Se queda"});
    Agenda::AgendaSemanal* vista = Agenda::AgendaSemanal::Mostrar(session, QDate(2026, 6, 1));
    ASSERT_NE(vista, nullptr);
    QCoreApplication::processEvents();
    Agenda::RejillaAgenda& rejilla = vista->rejilla();
    ASSERT_EQ(rejilla.code(0, 1), 1);

    otroPuesto(QStringLiteral("DELETE FROM AGENOT WHERE NOT1COD = ?"), {QStringLiteral("1")});
    otroPuesto(QStringLiteral("UPDATE AGENOT SET NOTTDAT = ?, NOTCDES = ? WHERE NOT1COD = ?"),
               {QStringLiteral("2026-06-03 16:45:00"), QStringLiteral("Movida"), QStringLiteral("2")});
    vista->fxgVista->setCurrentIndex(rejilla.index(0, 1));
    vista->botDetalle->click();
    ASSERT_EQ(responder.shown().size(), 1);
    EXPECT_EQ(
        responder.last().text(QStringLiteral("LabMensaje")),
        QStringLiteral("Error de bloqueo. La anotación seleccionada ha sido borrada por otro usuario."));
    EXPECT_EQ(rejilla.rowCount(), 2);
    EXPECT_EQ(rejilla.code(0, 1), 0);
    EXPECT_EQ(rejilla.timeLabel(1), QStringLiteral("16:45"));
    EXPECT_EQ(rejilla.index(1, 2).data().toString(), QStringLiteral("Movida"));

    otroPuesto(QStringLiteral("DELETE FROM AGENOT WHERE NOT1COD = ?"), {QStringLiteral("3")});
    vista->fxgVista->setCurrentIndex(rejilla.index(0, 3));
    responder.answer(ScriptedResponder::click(QStringLiteral("BotSi")));
    vista->BotBorrar->click();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM AGENOT")), 2);
    EXPECT_EQ(rejilla.code(0, 3), 0);
    EXPECT_EQ(rejilla.code(0, 4), 4);
    vista->close();
    flushDeferredDeletes();
}

} // namespace
} // namespace dovra::test
