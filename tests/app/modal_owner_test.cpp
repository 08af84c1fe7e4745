// A window closed from outside while a modal window of its own is open: the close waits for the modal
// window, which goes on to its user's answer, and the program goes on, up to a normal end.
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

// A command for the hook and the line the program writes once it has run it (none when empty). A close
// that must be refused is followed by kRefused: the window is still there once the program has run it.
// With no command, the line names the windows on the screen, in the order they came, once the program has
// run every command before.
using Step = std::pair<const char*, const char*>;
constexpr const char* kRefused = "refused";

struct Road {
    const char* name;
    std::vector<Step> steps;
    QStringList gone; // windows that must have gone by the end
};

void PrintTo(const Road& road, std::ostream* out) {
    *out << road.name;
}

class ModalOwnerClosed : public FirstRun, public testing::WithParamInterface<Road> {};

TEST_P(ModalOwnerClosed, TheOwnerWaitsForItsModalWindowAndTheProgramGoesOn) {
    ASSERT_NO_FATAL_FAILURE(startLoggedInOnSample(QStringLiteral("admin"), QStringLiteral("admin")));
    ASSERT_TRUE(settled()) << seen();

    for (const auto& [command, line] : GetParam().steps) {
        if (*command == '\0') {
            ASSERT_TRUE(settled()) << seen();
            ASSERT_EQ(shownWindows(seen_), QString::fromUtf8(line).split(u' ')) << seen();
            continue;
        }
        const qsizetype from = seen_.size();
        send(QString::fromUtf8(command));
        if (line == kRefused) {
            ASSERT_TRUE(settled()) << seen();
            const QString window = QString::fromUtf8(command).section(QLatin1Char(' '), 1, 1);
            EXPECT_FALSE(seen_.mid(from).contains(QStringLiteral("hidden ") + window))
                << command << ": " << seen();
        } else if (*line != '\0') {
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
        // The new annotation waits for its repetition, then asks its question before it closes, answered No.
        Road{"NewAnnotationWithItsRepetitionOpen",
             {{"trigger Principal AGE_NUE", "shown DetalleAnotacion"},
              {"click DetalleAnotacion botPeriodicidad", "shown PeriodicidadAnotacion"},
              {"close DetalleAnotacion", kRefused},
              {"close PeriodicidadAnotacion", "hidden PeriodicidadAnotacion"},
              {"close DetalleAnotacion", "shown Pregunta"},
              {"click Pregunta BotNo", "hidden DetalleAnotacion"}},
             {QStringLiteral("PeriodicidadAnotacion"), QStringLiteral("DetalleAnotacion")}},
        Road{"CourseWithAnAttendeeCardOpen",
             attendeeCardOpen({{"close DetalleCurso", kRefused},
                               {"click FichaAlumno BotCancelar", "hidden FichaAlumno"},
                               {"close DetalleCurso", "hidden DetalleCurso"}}),
             {QStringLiteral("FichaAlumno"), QStringLiteral("DetalleCurso")}},
        // The card's own picker open over it: the course waits for both.
        Road{"CourseWithAPickerOverItsAttendeeCard",
             attendeeCardOpen({{"press FichaAlumno imgEvaluador", "shown UsuariosSel"},
                               {"close DetalleCurso", kRefused},
                               {"close FichaAlumno", kRefused},
                               {"close UsuariosSel", "hidden UsuariosSel"},
                               {"click FichaAlumno BotCancelar", "hidden FichaAlumno"},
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
