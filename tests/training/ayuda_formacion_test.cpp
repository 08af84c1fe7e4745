/*
 * Checks the help and the entry points of the training plan. One case presses F1 in the list and
 * in a course window and compares the recorded help keys; another goes through the registered
 * function twice and counts the list windows; the last searches the help page for the message
 * texts. The first two use the fixture's session and its course with code 1.
 */
#include "formacion_fixture.h"

#include <training/cursos.h>
#include <training/detalle_curso.h>
#include <training/funcionalidades_formacion.h>

#include <foundation/funcionalidades.h>
#include <support/ayuda_registrada.h>
#include <support/help_pages.h>

#include <QApplication>
#include <QTest>

using namespace dovra;

namespace {

using AyudaFormacionTest = test::FormacionTest;

// F1 opens the plan's page from the list and from a course window.
TEST_F(AyudaFormacionTest, F1OpensThePlansPage) {
    // Stands before the first key press, as its list of keys is what the test compares at the end.
    test::AyudaRegistrada ayuda;
    Cursos::Mostrar(session);
    QTest::keyClick(Cursos::cargado(), Qt::Key_F1);
    DetalleCurso* curso = DetalleCurso::Abrir(session, 1, QStringLiteral("Curso"), nullptr);
    // An assertion and not an expectation, because the key press that follows needs a window.
    ASSERT_NE(curso, nullptr);
    QTest::keyClick(curso, Qt::Key_F1);
    // Two entries, one per key press, in the order pressed; a window that did not answer F1 would
    // leave the list short.
    EXPECT_EQ(ayuda.claves, (QStringList{"GRH_PAF", "GRH_PAF"}));
}

// GRH_PAF opens the one plan list; each opening of a course is a window of its own.
TEST_F(AyudaFormacionTest, TheDispatcherOpensOnePlan) {
    // The registration has to come before the lookup, whose result is dereferenced at once.
    training::registrarFormacion();
    for (int vez = 0; vez < 2; ++vez) {
        (*funcionalidadRegistrada(QStringLiteral("GRH_PAF")))(session);
    }
    int planes = 0;
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        // The condition adds 1 or 0. Counting visible top-level windows by object name finds a
        // second list even when no pointer to it is at hand.
        planes += ventana->objectName() == QLatin1String("Cursos") && ventana->isVisible();
    }
    EXPECT_EQ(planes, 1);
    DetalleCurso* uno = DetalleCurso::Abrir(session, 1, QStringLiteral("Curso"), nullptr);
    // Same session and same course while the first window's pointer is still held, so equal
    // pointers would mean the window was reused.
    DetalleCurso* otro = DetalleCurso::Abrir(session, 1, QStringLiteral("Curso"), nullptr);
    EXPECT_NE(uno, otro);
}

// The page quotes every message the three windows can show.
TEST_F(AyudaFormacionTest, ThePageQuotesEveryMessage) {
    const QString texto = test::helpPage("GRH_PAF");
    // Adjacent literals join into one string, so an entry is a whole message however it is split.
    // The page must hold it to the letter, with accents, punctuation and single spaces.
    for (const char* mensaje : {
             "Los elementos seleccionados serán borrados definitivamente de la base de datos. ¿Está seguro "
             "de que "
             "desea continuar?",
             "Error de selección. Sólo se permite el borrado del los cursos en estado Previsto. Para poder "
             "borrar la "
             "formación seleccionada modifique primero su estado.",
             "Error de base de datos. Se ha producido un error al intentar acceder a la tabla. Compruebe que "
             "el "
             "formato de la tabla está correcto, o bien, que la conexión a la base de datos es posible.",
             "Error inesperado. Se ha producido un error al construir la lista de empleados.",
             "Error indefinido. Se ha producido un error al intentar borrar el registro.",
             "Error de impresión. Se ha producido un error al realizar la impresión del informe.",
             "Error de exportación. Se ha producido un error al exportar el plan de formacion a Excel.",
             "Error de exportación. Se ha producido un error al exportar el informe.",
             "Error de formato. La fecha de inicio es mayor que la fecha de finalización del curso. Por "
             "favor, "
             "introduzca el rango correcto.",
             "Error de formato. Alguna de las fechas de evaluación es menor que la fecha de finalización del "
             "curso. "
             "Por favor introduzca la fecha correcta.",
             "Error de base de datos. Se ha producido un error al leer la información del curso.",
             "Error de base de datos. Se ha producido un error al intentar grabar en la base de datos. "
             "Compruebe la "
             "conexión con la base datos.",
             "Error de impresión. Se ha producido un error al imprimir el informe. Compruebe que la "
             "impresora está "
             "conectada.",
             "Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?",
             "Se han detectado modificaciones, ¿desea aceptar los cambios?",
         }) {
        // An expectation lets the loop go on, so one run names all the messages the page lacks.
        EXPECT_TRUE(texto.contains(QString::fromUtf8(mensaje))) << mensaje;
    }
}

} // namespace
