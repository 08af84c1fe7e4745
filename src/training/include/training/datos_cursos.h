#pragma once

#include <training/curso.h>

#include <db/status.h>
#include <foundation/resultado.h>

#include <QDate>
#include <QList>
#include <QSet>
#include <utility>
#include <vector>

namespace dovra::db {
class Connection;
class Recordset;
} // namespace dovra::db

// The data of the training plan: every read and write of ACCCUR, ACCPRO and ACCALU. The windows hold no
// SQL; they hand their own connection in.
namespace dovra::DatosCursos {

// The functionality of the plan and its windows, and the key counter that numbers the courses.
QString Funcionalidad();
QString Contador();

// Every course the plan list offers to its filter, by planned date then code: CUR1COD, CURCDES, CURCEST,
// CURCOBS, CURDPRE, CURDINI, CURDFIN, CURNHOR, CURNDIA, CURBINT, CURBEXT, in this order.
QString ConsultaLista();
// The codes of the courses an employee attends, teaches or evaluates (one bound query).
enum class Papel { Alumno, Profesor, Evaluador };
db::Status CursosDe(db::Connection& connection, Papel papel, const QString& empleado, QSet<qint32>& cursos);
// The courses of these codes as stored now, with the names of their teachers and attendees joined
// ", " in the database's order (absent attendees included); one query per table.
struct CursoExportado {
    Curso curso;
    QString profesores;
    QString alumnos;
};
db::Status CargarExportacion(db::Connection& connection, QHash<qint32, CursoExportado>& cursos);

// The active employees in name order: code and name.
db::Status CargarEmpleados(db::Connection& connection, std::vector<std::pair<QString, QString>>& empleados);

// The course window's record, by code (one bound parameter).
QString ConsultaCurso();
Curso CursoDe(const db::Recordset& registro);
// Assigns the course's columns; a new row also gets its code. Every save counts itself (CURNVER), so a
// save over a course another window saved since it was read finds the row changed and writes nothing.
db::Status EscribirCurso(db::Recordset& registro, const Curso& curso, bool nuevo);

// The course's teachers and attendees as stored, names joined, in the database's order.
db::Status LeerDocentes(db::Connection& connection, qint32 curso, std::vector<Docente>& docentes);
db::Status LeerAlumnos(db::Connection& connection, qint32 curso, std::vector<Alumno>& alumnos);
// Replaces the course's teachers and attendees with these, in this order: one delete per table, one
// insert per row. An absent attendee is stored without a score.
db::Status GrabarDependientes(db::Connection& connection, qint32 curso, const std::vector<Docente>& docentes,
                              const std::vector<Alumno>& alumnos);

// Deletes a planned course with its teachers and attendees, inside the plan list's run over its selection:
// a course in another state stays (refused with the selection message); one deleted meanwhile counts as
// done, so that it leaves the list.
Resultado BorrarCurso(db::Connection& connection, qint32 curso);

} // namespace dovra::DatosCursos
