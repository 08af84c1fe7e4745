#include "views_fixture.h"

#include <agenda_views/agenda_diaria.h>
#include <agenda_views/agenda_mensual.h>
#include <agenda_views/agenda_semanal.h>
#include <agenda_views/rejilla_agenda.h>
#include <agenda_views/vista_rejilla.h>

#include <foundation/database_texts.h>
#include <support/held_write.h>
#include <support/patience.h>
#include <support/watched_show.h>

#include <QCoreApplication>
#include <QTest>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

namespace dovra::test {
namespace {

// A view and what it shows of its annotations: its rows or its grid's filled cells.
struct View {
    const char* name;
    std::function<std::unique_ptr<Agenda::VistaBase>(Session&)> make;
    std::function<int(Agenda::VistaBase&)> shown;
};

void PrintTo(const View& view, std::ostream* out) {
    *out << view.name;
}

template <class Vista> std::unique_ptr<Agenda::VistaBase> made(Session& session) {
    auto vista = std::make_unique<Vista>(session);
    if (!vista->Cargar()) {
        return nullptr;
    }
    vista->setDia(QDate(2030, 3, 4));
    return vista;
}

int filledCells(Agenda::VistaBase& vista) {
    const Agenda::RejillaAgenda& rejilla = static_cast<Agenda::VistaRejilla&>(vista).rejilla();
    int llenas = 0;
    for (int fila = 0; fila < rejilla.rowCount(); ++fila) {
        for (int columna = 0; columna < rejilla.columnCount(); ++columna) {
            llenas += rejilla.code(fila, columna) > 0;
        }
    }
    return llenas;
}

const View kViews[] = {
    {"Day", made<Agenda::AgendaDiaria>,
     [](Agenda::VistaBase& vista) { return static_cast<Agenda::AgendaDiaria&>(vista).lista().count(); }},
    {"Week", made<Agenda::AgendaSemanal>, filledCells},
    {"Month", made<Agenda::AgendaMensual>, filledCells},
};

// A view fills itself once its first show has been handled, never inside it: there the read would wait for
// another workstation's write and its failure's message would run a loop of its own inside the show. Under a
// write that keeps readers out the lock is told after the show, the view left empty and open; an ordinary
// write lets the fill in.
class FirstFillUnderAWrite : public ViewsTest,
                             public testing::WithParamInterface<std::tuple<View, WriteKind>> {
protected:
    void SetUp() override {
        ViewsTest::SetUp();
        anadir({1, "mgarcia", "2030-03-04 10:00:00", "Visita a Talleres Ebro"});
        // The file once reached over a share: every workstation on the rollback journal, where the exclusive
        // write keeps every reader out.
        db::ConnectionOptions options = database.options();
        options.busyTimeoutMs = 300;
        ASSERT_NO_FATAL_FAILURE(openAsReachedOverTheNetwork(options));
    }
};

TEST_P(FirstFillUnderAWrite, RunsOnceTheShowHasBeenHandled) {
    const auto& [view, kind] = GetParam();
    const bool keptOut = kind == WriteKind::Exclusive;
    const std::unique_ptr<Agenda::VistaBase> vista = view.make(session);
    ASSERT_NE(vista, nullptr);
    HeldWrite escritura(QStringLiteral(WRITE_HOLDER_WORKER), database.path(), kind);
    ASSERT_TRUE(escritura.held());

    const DuringShow during = showWatched(*vista, responder);

    EXPECT_EQ(during.waitsRunOut, 0) << "the show waited for no lock";
    EXPECT_EQ(during.windowsShown, 0) << "nothing told inside the show";
    if (keptOut) {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !responder.shown().isEmpty(); }, kPatienceMs));
        EXPECT_EQ(responder.messages(), QStringList{DatabaseTexts::lockConflict()});
        EXPECT_EQ(view.shown(*vista), 0);
    } else {
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.shown(*vista) == 1; }, kPatienceMs));
        EXPECT_TRUE(responder.shown().isEmpty());
    }
    EXPECT_TRUE(vista->isVisible()) << "the view stays";
    EXPECT_TRUE(escritura.ended());
}

INSTANTIATE_TEST_SUITE_P(Views, FirstFillUnderAWrite,
                         testing::Combine(testing::ValuesIn(kViews), testing::ValuesIn(kWriteKinds)),
                         [](const testing::TestParamInfo<std::tuple<View, WriteKind>>& info) {
                             return std::string(std::get<View>(info.param).name) +
                                    nameOf(std::get<WriteKind>(info.param));
                         });

} // namespace
} // namespace dovra::test
