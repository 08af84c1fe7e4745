// A window closed from outside while a modal window of its own is open: the modal window ends with it and
// the program goes on, up to a normal end.
#include "program_run.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using dovra::apptest::FirstRun;
using dovra::apptest::kPatienceMs;
using dovra::apptest::shownWindows;

// A command for the hook and the line the program writes once it has run it (none when empty). With no
// command, the line names the windows on the screen, in the order they came, once the program has run every
// command before.
using Step = std::pair<const char*, const char*>;

struct Road {
    const char* name;
    std::vector<Step> steps;
    QStringList gone; // windows that must have gone by the end
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

class ModalOwnerClosed : public FirstRun, public testing::WithParamInterface<Road> {};

TEST_P(ModalOwnerClosed, TheModalWindowEndsWithItsOwnerAndTheProgramGoesOn) {
    ASSERT_NO_FATAL_FAILURE(startLoggedInOnSample(QStringLiteral("admin"), QStringLiteral("admin")));
    ASSERT_TRUE(settled()) << seen();

    for (const auto& [command, line] : GetParam().steps) {
        if (*command == '\0') {
            ASSERT_TRUE(settled()) << seen();
            ASSERT_EQ(shownWindows(seen_), QString::fromUtf8(line).split(u' ')) << seen();
            continue;
        }
        send(QString::fromUtf8(command));
        if (*line != '\0') {
            ASSERT_TRUE(waitFor(QString::fromUtf8(line))) << command << ": " << seen();
        }
    }
    ASSERT_TRUE(settled()) << "the program died: " << seen();
    for (const QString& window : GetParam().gone) {
        EXPECT_TRUE(sawLine(QStringLiteral("hidden ") + window)) << seen();
    }

    send(QStringLiteral("trigger Principal SAL_APL"));
    ASSERT_TRUE(process_.waitForFinished(kPatienceMs)) << seen();
    EXPECT_EQ(process_.exitStatus(), QProcess::NormalExit) << seen();
    EXPECT_EQ(process_.exitCode(), 0);
}

// A course of the training plan open with the card of its first attendee. The plan's list goes first: what
// is tried here is the course and its card.
std::vector<Step> attendeeCardOpen(std::initializer_list<Step> then) {
    std::vector<Step> steps{{"press Principal imgModulo(1)", ""},
                            {"trigger Principal GRH_PAF", "shown Cursos"},
                            {"click Cursos BotBuscar", ""},
                            {"row Cursos lvwVistaInforme 0", ""},
                            {"click Cursos botDetalle", "shown DetalleCurso"},
                            {"close Cursos", "hidden Cursos"},
                            {"row DetalleCurso lvwRealizanInforme 0", ""},
                            {"click DetalleCurso botModificar", "shown FichaAlumno"}};
    steps.insert(steps.end(), then);
    return steps;
}

INSTANTIATE_TEST_SUITE_P(
    Owners, ModalOwnerClosed,
    testing::Values(
        // The new annotation's question before it closes is answered No while its repetition is open.
        Road{"NewAnnotationWithItsRepetitionOpen",
             {{"trigger Principal AGE_NUE", "shown DetalleAnotacion"},
              {"click DetalleAnotacion botPeriodicidad", "shown PeriodicidadAnotacion"},
              {"close DetalleAnotacion", "shown Pregunta"},
              {"click Pregunta BotNo", "hidden DetalleAnotacion"}},
             {QStringLiteral("PeriodicidadAnotacion"), QStringLiteral("DetalleAnotacion")}},
        Road{"CourseWithAnAttendeeCardOpen",
             attendeeCardOpen({{"close DetalleCurso", "hidden DetalleCurso"}}),
             {QStringLiteral("FichaAlumno"), QStringLiteral("DetalleCurso")}},
        // The card's own picker open over it: both end with the course.
        Road{"CourseWithAPickerOverItsAttendeeCard",
             attendeeCardOpen({{"press FichaAlumno imgEvaluador", "shown UsuariosSel"},
                               {"close DetalleCurso", "hidden DetalleCurso"}}),
             {QStringLiteral("UsuariosSel"), QStringLiteral("FichaAlumno"), QStringLiteral("DetalleCurso")}},
        // A log-off that reaches the main window while the card runs (a timer, the desktop) is refused: the
        // card goes on, and once it has closed the log-off closes the course; the next session goes on to the
        // end.
        Road{"LogOffWithAnAttendeeCardOpen",
             attendeeCardOpen({{"trigger Principal SAL_CER", ""},
                               {"", "Principal DetalleCurso FichaAlumno"},
                               {"click FichaAlumno BotCancelar", "hidden FichaAlumno"},
                               {"trigger Principal SAL_CER", "shown Login"},
                               {"set Login TxtUsuario admin", ""},
                               {"set Login TxtContra admin", ""},
                               {"click Login botAceptar", "shown Principal"}}),
             {QStringLiteral("FichaAlumno"), QStringLiteral("DetalleCurso")}}),
    [](const testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

} // namespace
