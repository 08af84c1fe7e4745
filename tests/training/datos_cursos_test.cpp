#include "formacion_fixture.h"

#include <training/datos_cursos.h>
#include <training/lista_cursos.h>

#include <db/connection.h>

#include <algorithm>

using namespace dovra;

namespace {

class DatosCursosTest : public test::FormacionTest {};

// The plan list read straight into its rows: every course by planned date then code, each cell as the
// list shows it; stored dates in other forms read by the date they begin with, or as none.
TEST_F(DatosCursosTest, ThePlanIsReadIntoItsRows) {
    std::vector<ListRow> filas;
    ASSERT_TRUE(ListaCursos::CargarFilas(session.cnnConexion, {}, QDate::currentDate(), filas).ok());
    ASSERT_EQ(filas.size(), 6u);
    EXPECT_EQ(filas.front().code, QStringLiteral("6")) << "2024 comes first";
    const ListRow& auditorias = filas[2];
    EXPECT_EQ(auditorias.code, QStringLiteral("2"));
    EXPECT_EQ(auditorias.image, QStringLiteral("R"));
    EXPECT_EQ(auditorias.cells.at(ListaCursos::kDescripcion),
              QStringLiteral("Auditorías internas ISO 9001:2015"));
    EXPECT_EQ(auditorias.cells.at(ListaCursos::kHoras), QStringLiteral("      16,5"));
    EXPECT_EQ(auditorias.cells.at(ListaCursos::kTipo), QStringLiteral("Externa"));

    run(QStringLiteral("UPDATE ACCCUR SET CURDPRE = '2026-04-17 10:30:00', CURDINI = '17/04/2026', "
                       "CURDFIN = NULL WHERE CUR1COD = 2"));
    ASSERT_TRUE(ListaCursos::CargarFilas(session.cnnConexion, {}, QDate::currentDate(), filas).ok());
    const auto fila = std::find_if(filas.cbegin(), filas.cend(),
                                   [](const ListRow& leida) { return leida.code == QLatin1String("2"); });
    ASSERT_NE(fila, filas.cend());
    EXPECT_EQ(fila->cells.at(ListaCursos::kPrevista), QStringLiteral("2026-04-17"));
    EXPECT_EQ(fila->cells.at(ListaCursos::kInicio), QString());
    EXPECT_EQ(fila->cells.at(ListaCursos::kFin), QString());
}

// The employee filters ask the courses of the employee's code, each in its own role; a failed read leaves
// no rows.
TEST_F(DatosCursosTest, TheEmployeeFiltersReadTheirCourses) {
    const struct {
        const char* caso;
        QString FiltroCursos::*empleado;
        QStringList codigos;
    } casos[] = {{"teacher", &FiltroCursos::impartido, {"1", "3", "4"}},
                 {"attendee", &FiltroCursos::recibido, {"2", "6"}},
                 {"evaluator", &FiltroCursos::evaluado, {"1", "2"}}};
    for (const auto& caso : casos) {
        FiltroCursos filtro;
        filtro.*caso.empleado = QStringLiteral("mgarcia");
        std::vector<ListRow> filas;
        ASSERT_TRUE(ListaCursos::CargarFilas(session.cnnConexion, filtro, QDate::currentDate(), filas).ok());
        QStringList codigos;
        for (const ListRow& fila : filas) {
            codigos << fila.code;
        }
        codigos.sort();
        EXPECT_EQ(codigos, caso.codigos) << caso.caso;
    }
    run(QStringLiteral("ALTER TABLE ACCALU RENAME TO ACCALU_FUERA"));
    FiltroCursos filtro;
    filtro.recibido = QStringLiteral("mgarcia");
    std::vector<ListRow> filas{ListRow{}};
    EXPECT_FALSE(ListaCursos::CargarFilas(session.cnnConexion, filtro, QDate::currentDate(), filas).ok());
    EXPECT_TRUE(filas.empty());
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
    evaluado.nota = QStringLiteral("4");
    evaluado.fecha = QDate(2026, 5, 2);
    evaluado.evaluador = QStringLiteral("mgarcia");
    evaluado.comentario = QStringLiteral("=1+1");
    evaluado.evidencia = true;
    Alumno ausente;
    ausente.codigo = QStringLiteral("asanz");
    ausente.nota = QStringLiteral("3");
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
    EXPECT_EQ(alumnos[0].nota, QStringLiteral("4"));
    EXPECT_EQ(alumnos[0].fecha, QDate(2026, 5, 2));
    EXPECT_EQ(alumnos[0].nombreEvaluador, QStringLiteral("María García Pérez"));
    EXPECT_EQ(alumnos[0].comentario, QStringLiteral("=1+1"));
    EXPECT_TRUE(alumnos[0].evidencia);
    EXPECT_TRUE(alumnos[1].ausente);
    EXPECT_EQ(alumnos[1].nota, QString());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM ACCALU WHERE ALUNEVA > 0 AND ALUBNAS = 'T'")), 0);
}

// The database keeps a score as a number, no score as 0: the card's blank score is written as 0, and a row
// whose score is 0, empty, blank or missing is read back as no score.
TEST_F(DatosCursosTest, NoScoreIsStoredAsZeroAndReadAsEmpty) {
    Alumno blanco;
    blanco.codigo = QStringLiteral("jlopez");
    blanco.nota = QStringLiteral(" ");
    ASSERT_TRUE(DatosCursos::GrabarDependientes(session.cnnConexion, 3, {}, {blanco}).ok());
    EXPECT_EQ(
        valueOf(QStringLiteral("SELECT typeof(ALUNEVA) || ' ' || ALUNEVA FROM ACCALU WHERE CUR3COD = 3"))
            .toString(),
        QStringLiteral("integer 0"));
    const struct {
        const char* guardada;
        QString leida;
    } casos[] = {{"0", {}}, {"''", {}}, {"' '", {}}, {"NULL", {}}, {"5", QStringLiteral("5")}};
    for (const auto& caso : casos) {
        run(QStringLiteral("UPDATE ACCALU SET ALUNEVA = %1 WHERE CUR3COD = 3")
                .arg(QLatin1String(caso.guardada)));
        std::vector<Alumno> alumnos;
        ASSERT_TRUE(DatosCursos::LeerAlumnos(session.cnnConexion, 3, alumnos).ok());
        ASSERT_EQ(alumnos.size(), 1u);
        EXPECT_EQ(alumnos[0].nota, caso.leida) << caso.guardada;
    }
}

} // namespace
