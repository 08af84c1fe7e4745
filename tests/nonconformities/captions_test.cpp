/*
 * Opens four windows in turn and reports the captions cut short in each, under that window's name.
 * Each table entry knows how to open its own window and passes it to a callback supplied by the
 * loop, which checks the captions and notes that it ran.
 */
#include "editor_fixture.h"

#include <nonconformities/ficha_realizacion.h>
#include <nonconformities/no_conformidades.h>
#include <nonconformities/no_conformidades_a.h>

#include <foundation/write_grant.h>
#include <support/captions.h>

#include <QDialog>
#include <functional>
#include <utility>

using namespace dovra;

namespace {

using CaptionsTest = test::EditorTest;

// With the default font every caption, list head and date of the list, the corrective-action editor (both
// tabs), its realisation card and the audit entry is read whole.
TEST_F(CaptionsTest, EveryCaptionIsReadWhole) {
    // Gives profile 90 write access to the audit entry, the last window opened.
    run(QStringLiteral(
        "INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (90, 'RCA_NAU', 'T', 0)"));
    using Examen = std::function<void(QWidget&)>;
    const std::pair<const char*, std::function<void(const Examen&)>> ventanas[] = {
        {"list",
         [this](const Examen& examinar) {
             NoConformidades::Mostrar(session);
             ASSERT_NE(NoConformidades::cargado(), nullptr);
             examinar(*NoConformidades::cargado());
             NoConformidades::cargado()->close();
         }},
        {"editor",
         [this](const Examen& examinar) {
             QPointer<AccionCorrectiva> editor = AccionCorrectiva::Abrir(session, 901, nullptr);
             ASSERT_TRUE(editor);
             examinar(*editor);
         }},
        {"card",
         [this](const Examen& examinar) {
             // The answer is registered before Editar() because the card is a dialog: the
             // responder examines it when it appears, and reject() then ends it without saving.
             responder.answer([&examinar](QDialog& ficha) {
                 examinar(ficha);
                 ficha.reject();
             });
             FichaRealizacion::Editar(session, session.cnnConexion, nullptr,
                                      writeGrantFor(session, QStringLiteral("RCA_NAC")), true, std::nullopt,
                                      [](const DatosRealizacion&) {});
         }},
        {"audit entry",
         [this](const Examen& examinar) {
             QPointer<NoConformidadesA> entrada = NoConformidadesA::Abrir(session);
             ASSERT_TRUE(entrada);
             examinar(*entrada);
             entrada->close();
         }},
    };
    for (const auto& [nombre, abrir] : ventanas) {
        bool examinada = false;
        abrir([&examinada, nombre = nombre](QWidget& ventana) {
            examinada = true;
            const QStringList cortados = test::cutCaptions(ventana);
            EXPECT_TRUE(cortados.isEmpty())
                << nombre << ": " << cortados.join(QStringLiteral("; ")).toStdString();
        });
        // A failed ASSERT inside an opener leaves only that lambda, and the loop goes on. This
        // check reports by name a window that was never examined.
        EXPECT_TRUE(examinada) << nombre;
        // Finishes pending deletions before the next window opens.
        test::flushDeferredDeletes();
    }
}

} // namespace
