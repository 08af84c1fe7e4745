#include "formacion_fixture.h"

#include <training/datos_cursos.h>

#include <db/connection.h>

using namespace dovra;

namespace {

class DatosCursosTest : public test::FormacionTest {};

// The sample plan read in one go: courses by planned date, and per course its teachers, attendees and
// evaluators by code.
TEST_F(DatosCursosTest, ThePlanIsReadWithItsPeople) {
    PlanCursos plan;
    ASSERT_TRUE(DatosCursos::CargarPlan(session.cnnConexion, plan).ok());
    ASSERT_EQ(plan.cursos.size(), 6u);
    EXPECT_EQ(plan.cursos.front().codigo, 6) << "2024 comes first";
    const Curso& auditorias = plan.cursos[2];
    EXPECT_EQ(auditorias.codigo, 2);
    EXPECT_DOUBLE_EQ(auditorias.horas, 16.5);
    EXPECT_TRUE(auditorias.externa);
    EXPECT_EQ(auditorias.centro, QStringLiteral("Centro de Formación Aragón Calidad"));
    EXPECT_EQ(plan.profesores.value(1), QSet<QString>{QStringLiteral("mgarcia")});
    EXPECT_EQ(plan.alumnos.value(2), (QSet<QString>{QStringLiteral("admin"), QStringLiteral("mgarcia")}));
    EXPECT_EQ(plan.evaluadores.value(2), QSet<QString>{QStringLiteral("mgarcia")})
        << "no evaluator is no code";
}

// Deleting: a planned course goes with its teachers and attendees; one in another state stays with the
// selection message; one gone already leaves the list quietly.
TEST_F(DatosCursosTest, OnlyPlannedCoursesAreDeleted) {
    Resultado resultado = DatosCursos::BorrarCurso(session.cnnConexion, 3);
    EXPECT_TRUE(resultado.ok()) << resultado.status.description().toStdString();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCCUR WHERE CUR1COD = 3")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCPRO WHERE CUR3COD = 3")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCALU WHERE CUR3COD = 3")), 0);

    resultado = DatosCursos::BorrarCurso(session.cnnConexion, 1);
    ASSERT_TRUE(resultado.rechazado());
    EXPECT_TRUE(
        resultado.mensaje.startsWith(QStringLiteral("Error de selección. Sólo se permite el borrado")));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCALU WHERE CUR3COD = 1")), 1);

    resultado = DatosCursos::BorrarCurso(session.cnnConexion, 99);
    EXPECT_TRUE(resultado.ok()) << "a course gone already leaves the list quietly";
}

// The dependent rows are written back as given, in order; an absent attendee is stored without a score
// whatever he had, so he never counts as trained.
TEST_F(DatosCursosTest, DependentRowsRoundTrip) {
    Alumno evaluado;
    evaluado.codigo = QStringLiteral("jlopez");
    evaluado.nota = 4;
    evaluado.fecha = QDate(2026, 5, 2);
    evaluado.evaluador = QStringLiteral("mgarcia");
    evaluado.comentario = QStringLiteral("=1+1");
    evaluado.evidencia = true;
    Alumno ausente;
    ausente.codigo = QStringLiteral("asanz");
    ausente.nota = 3;
    ausente.ausente = true;
    ASSERT_TRUE(DatosCursos::GrabarDependientes(session.cnnConexion, 3, {{QStringLiteral("admin"), {}}},
                                                {evaluado, ausente})
                    .ok());
    std::vector<Docente> docentes;
    std::vector<Alumno> alumnos;
    ASSERT_TRUE(DatosCursos::LeerDocentes(session.cnnConexion, 3, docentes).ok());
    ASSERT_TRUE(DatosCursos::LeerAlumnos(session.cnnConexion, 3, alumnos).ok());
    ASSERT_EQ(docentes.size(), 1u);
    EXPECT_EQ(docentes[0].nombre, QStringLiteral("Administrador del sistema"));
    ASSERT_EQ(alumnos.size(), 2u);
    EXPECT_EQ(alumnos[0].codigo, QStringLiteral("jlopez"));
    EXPECT_EQ(alumnos[0].nota, 4);
    EXPECT_EQ(alumnos[0].fecha, QDate(2026, 5, 2));
    EXPECT_EQ(alumnos[0].nombreEvaluador, QStringLiteral("María García Pérez"));
    EXPECT_EQ(alumnos[0].comentario, QStringLiteral("=1+1"));
    EXPECT_TRUE(alumnos[0].evidencia);
    EXPECT_TRUE(alumnos[1].ausente);
    EXPECT_EQ(alumnos[1].nota, 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCALU WHERE ALUNEVA > 0 AND ALUBNAS = 'T'")), 0);
}

} // namespace
