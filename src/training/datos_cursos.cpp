/*
 * Reads and writes courses with their teachers and students, translating between table columns and
 * the program's types. ACCCUR holds the course, ACCPRO its teachers and ACCALU its students with
 * their evaluation; the last two point to the course through CUR3COD. Functions that fill a
 * container empty it first and return the database status. Writes run as separate statements
 * without a transaction of their own, so the caller has to keep them together and undo them on
 * failure.
 */
#include <training/datos_cursos.h>

#include <access/empleados_activos.h>
#include <db/connection.h>
#include <db/recordset.h>
#include <db/row_reader.h>
#include <db/values.h>

// Every record set read here is read-only and holds its rows from its open on: a step from a current row
// cannot fail, so the walks below let the Status of moveNext go.
namespace dovra::DatosCursos {
namespace {

const QString kColumnasCurso = QStringLiteral("CUR1COD, CURCDES, CURCEST, CURDPRE, CURCOBS, CURDINI, "
                                              "CURDFIN, CURNHOR, CURNDIA, CURBINT, CURBEXT, CURCEXT");

const QString kNoPrevisto = QStringLiteral(
    "Error de selección. Sólo se permite el borrado del los cursos en estado Previsto. Para poder borrar la "
    "formación seleccionada modifique primero su estado.");

QVariant guardada(const QDate& dia) {
    // A missing date is stored as a null value, not as some agreed day.
    return dia.isValid() ? QVariant(db::toStoredDate(dia)) : QVariant();
}

QString marca(bool valor) {
    return valor ? QStringLiteral("T") : QStringLiteral("F");
}

bool marcado(const QVariant& valor) {
    // Anything other than "T", a null included, counts as false.
    return valor.toString() == QLatin1String("T");
}

// The names of one table's employees per course, joined ", " in the database's order.
db::Status nombres(db::Connection& connection, const QString& tabla, QHash<qint32, QStringList>& porCurso) {
    db::Recordset filas;
    // The inner join leaves out people who are not in ACCUSU; LeerDocentes and LeerAlumnos keep
    // them and show their code instead. The table name is put into the text because SQL cannot
    // bind it as a parameter, so it must be a fixed name from the code.
    const QString sql = QStringLiteral("SELECT CUR3COD, USUCNOM FROM %1 JOIN ACCUSU ON USU1COD = USU3COD "
                                       "ORDER BY CUR3COD, %1.rowid")
                            .arg(tabla);
    if (db::Status status = filas.open(connection, sql); !status.ok()) {
        return status;
    }
    for (; !filas.eof(); static_cast<void>(filas.moveNext())) {
        // operator[] creates the list at a course's first name, so courses without people get no
        // entry at all.
        porCurso[filas.value(0).toInt()].append(filas.value(1).toString());
    }
    return db::Status::success();
}

} // namespace

QString Funcionalidad() {
    return QStringLiteral("GRH_PAF");
}

QString Contador() {
    return QStringLiteral("ACCCUR");
}

// Reads the record's current row by column name, so the queries may order their columns as they
// like, but they must bring every column named here except CURCEXT.
Curso CursoDe(const db::Recordset& registro) {
    Curso curso;
    curso.codigo = registro.value(QStringLiteral("CUR1COD")).toInt();
    curso.descripcion = registro.value(QStringLiteral("CURCDES")).toString();
    curso.estado = registro.value(QStringLiteral("CURCEST")).toString();
    curso.observaciones = registro.value(QStringLiteral("CURCOBS")).toString();
    curso.prevista = db::fromStoredDate(registro.value(QStringLiteral("CURDPRE")));
    curso.inicio = db::fromStoredDate(registro.value(QStringLiteral("CURDINI")));
    curso.fin = db::fromStoredDate(registro.value(QStringLiteral("CURDFIN")));
    curso.horas = registro.value(QStringLiteral("CURNHOR")).toDouble();
    curso.dias = registro.value(QStringLiteral("CURNDIA")).toDouble();
    curso.interna = marcado(registro.value(QStringLiteral("CURBINT")));
    curso.externa = marcado(registro.value(QStringLiteral("CURBEXT")));
    // ConsultaLista does not select the centre, and for its rows curso.centro stays empty. An
    // empty centre from the list therefore does not mean that none is stored.
    if (registro.fieldIndex(QStringLiteral("CURCEXT")) >= 0) {
        curso.centro = registro.value(QStringLiteral("CURCEXT")).toString();
    }
    return curso;
}

QString ConsultaLista() {
    // The code settles the order among courses planned for the same day, so that the list comes
    // out the same on each read.
    return QStringLiteral("SELECT CUR1COD, CURCDES, CURCEST, CURCOBS, CURDPRE, CURDINI, CURDFIN, CURNHOR, "
                          "CURNDIA, CURBINT, CURBEXT FROM ACCCUR ORDER BY CURDPRE, CUR1COD");
}

db::Status CursosDe(db::Connection& connection, Papel papel, const QString& empleado, QSet<qint32>& cursos) {
    cursos.clear();
    const QString sql =
        papel == Papel::Profesor ? QStringLiteral("SELECT CUR3COD FROM ACCPRO WHERE USU3COD = ?")
        : papel == Papel::Alumno ? QStringLiteral("SELECT CUR3COD FROM ACCALU WHERE USU3COD = ?")
                                 : QStringLiteral("SELECT CUR3COD FROM ACCALU WHERE USU2COD = ?");
    return db::readRows(connection, sql, {empleado},
                        [&cursos](const db::StatementRow& fila) { cursos.insert(fila.value(0).toInt()); });
}

db::Status CargarExportacion(db::Connection& connection, QHash<qint32, CursoExportado>& cursos) {
    cursos.clear();
    db::Recordset filas;
    if (db::Status status =
            filas.open(connection, QStringLiteral("SELECT %1 FROM ACCCUR").arg(kColumnasCurso));
        !status.ok()) {
        return status;
    }
    for (; !filas.eof(); static_cast<void>(filas.moveNext())) {
        Curso curso = CursoDe(filas);
        cursos.insert(curso.codigo, {std::move(curso), {}, {}});
    }
    // Teachers and students are read apart and matched in memory. One join over both tables would
    // pair each teacher with each student: 2 teachers and 10 students would give 20 rows for a
    // course.
    QHash<qint32, QStringList> profesores;
    QHash<qint32, QStringList> alumnos;
    if (db::Status status = nombres(connection, QStringLiteral("ACCPRO"), profesores); !status.ok()) {
        return status;
    }
    if (db::Status status = nombres(connection, QStringLiteral("ACCALU"), alumnos); !status.ok()) {
        return status;
    }
    for (auto it = cursos.begin(); it != cursos.end(); ++it) {
        // value() gives an empty list for a course without an entry, so its text is empty. Names
        // that belong to no loaded course are passed over.
        it->profesores = profesores.value(it.key()).join(QStringLiteral(", "));
        it->alumnos = alumnos.value(it.key()).join(QStringLiteral(", "));
    }
    return db::Status::success();
}

db::Status CargarEmpleados(db::Connection& connection, std::vector<std::pair<QString, QString>>& empleados) {
    empleados.clear();
    db::Recordset filas;
    if (db::Status status =
            DatosUsuarios::AbrirEmpleadosActivos(connection, DatosUsuarios::OrdenEmpleados::Nombre, filas);
        !status.ok()) {
        return status;
    }
    for (; !filas.eof(); static_cast<void>(filas.moveNext())) {
        // Code first, name second: the filter combos show the second and keep the first as their
        // data.
        empleados.emplace_back(filas.value(0).toString(), filas.value(1).toString());
    }
    return db::Status::success();
}

QString ConsultaCurso() {
    // Adds CURNVER to the usual columns because EscribirCurso reads it to work out the next
    // version.
    return QStringLiteral("SELECT %1, CURNVER FROM ACCCUR WHERE CUR1COD = ?").arg(kColumnasCurso);
}

// Puts the course into the record's fields, and storing the row is left to the caller. For an
// existing course the record must stand on its row and include CURNVER, as ConsultaCurso provides.
// If a field fails, those before it are already set, so the caller should drop the record.
db::Status EscribirCurso(db::Recordset& registro, const Curso& curso, bool nuevo) {
    // The version starts at 0 for a new course, which is therefore stored with 1; a course read
    // with 4 is stored with 5.
    const qint64 guardados = nuevo ? 0 : registro.value(QStringLiteral("CURNVER")).toLongLong();
    QList<std::pair<const char*, QVariant>> columnas{
        {"CURCDES", curso.descripcion},
        {"CURDPRE", guardada(curso.prevista)},
        {"CURCOBS", curso.observaciones},
        {"CURDINI", guardada(curso.inicio)},
        {"CURDFIN", guardada(curso.fin)},
        {"CURNHOR", curso.horas},
        {"CURNDIA", curso.dias},
        {"CURBEXT", marca(curso.externa)},
        {"CURCEXT", curso.externa ? curso.centro : QString()},
        {"CURBINT", marca(curso.interna)},
        {"CURNVER", guardados + 1},
    };
    if (nuevo) {
        // The code is written only when the course is created; later writes leave the key alone.
        columnas.prepend({"CUR1COD", curso.codigo});
    }
    // A state that is none of the five leaves the stored one.
    if (EstadosCurso::Letras().contains(curso.estado)) {
        columnas.append({"CURCEST", curso.estado});
    }
    for (const auto& [columna, valor] : std::as_const(columnas)) {
        if (db::Status status = registro.setValue(QLatin1String(columna), valor); !status.ok()) {
            return status;
        }
    }
    return db::Status::success();
}

// The left join with COALESCE keeps a teacher who is no longer in ACCUSU and shows the code as the
// name, so that saving the list again does not lose that person.
db::Status LeerDocentes(db::Connection& connection, qint32 curso, std::vector<Docente>& docentes) {
    docentes.clear();
    db::Recordset filas;
    if (db::Status status =
            filas.open(connection,
                       QStringLiteral("SELECT USU3COD, COALESCE(USUCNOM, USU3COD) FROM ACCPRO "
                                      "LEFT JOIN ACCUSU ON USU1COD = USU3COD WHERE CUR3COD = ? "
                                      "ORDER BY ACCPRO.rowid"),
                       {curso});
        !status.ok()) {
        return status;
    }
    for (; !filas.eof(); static_cast<void>(filas.moveNext())) {
        docentes.push_back({filas.value(0).toString(), filas.value(1).toString()});
    }
    return db::Status::success();
}

db::Status LeerAlumnos(db::Connection& connection, qint32 curso, std::vector<Alumno>& alumnos) {
    alumnos.clear();
    db::Recordset filas;
    // ACCUSU is joined twice, as U for the student and as E for the evaluator. The evaluator's
    // name falls back to the code and then to an empty text, so a student without an evaluator
    // gives two empty texts.
    if (db::Status status = filas.open(
            connection,
            QStringLiteral(
                "SELECT A.USU3COD, COALESCE(U.USUCNOM, A.USU3COD), A.ALUNEVA, A.ALUDEVA, "
                "COALESCE(A.USU2COD, ''), COALESCE(E.USUCNOM, A.USU2COD, ''), A.ALUCCOM, A.ALUBADE, "
                "A.ALUBNAS FROM ACCALU A LEFT JOIN ACCUSU U ON U.USU1COD = A.USU3COD "
                "LEFT JOIN ACCUSU E ON E.USU1COD = A.USU2COD WHERE A.CUR3COD = ? ORDER BY A.rowid"),
            {curso});
        !status.ok()) {
        return status;
    }
    for (; !filas.eof(); static_cast<void>(filas.moveNext())) {
        Alumno alumno;
        alumno.codigo = filas.value(0).toString();
        alumno.nombre = filas.value(1).toString();
        // A score of 0, and one stored as an empty or blank text, is no score.
        if (const int nota = filas.value(2).toInt(); nota > 0) {
            alumno.nota = QString::number(nota);
        }
        alumno.fecha = db::fromStoredDate(filas.value(3));
        alumno.evaluador = filas.value(4).toString();
        alumno.nombreEvaluador = filas.value(5).toString();
        alumno.comentario = filas.value(6).toString();
        // Columns are read by position, so a change in the SELECT list has to be followed in these
        // indexes.
        alumno.evidencia = marcado(filas.value(7));
        alumno.ausente = marcado(filas.value(8));
        alumnos.push_back(std::move(alumno));
    }
    return db::Status::success();
}

db::Status GrabarDependientes(db::Connection& connection, qint32 curso, const std::vector<Docente>& docentes,
                              const std::vector<Alumno>& alumnos) {
    // Replaces the stored people instead of comparing them: all rows of the course go and the
    // given ones are inserted in vector order. Empty vectors therefore leave the course without
    // teachers or students. A failure halfway leaves the earlier statements carried out until the
    // caller rolls them back.
    for (const char* tabla : {"ACCPRO", "ACCALU"}) {
        if (db::Status status = connection.execute(
                QStringLiteral("DELETE FROM %1 WHERE CUR3COD = ?").arg(QLatin1String(tabla)), {curso});
            !status.ok()) {
            return status;
        }
    }
    for (const Docente& docente : docentes) {
        if (db::Status status =
                connection.execute(QStringLiteral("INSERT INTO ACCPRO (CUR3COD, USU3COD) VALUES (?, ?)"),
                                   {curso, docente.codigo});
            !status.ok()) {
            return status;
        }
    }
    for (const Alumno& alumno : alumnos) {
        // An absent student is stored with 0 whatever nota holds, and an empty score also becomes
        // 0. LeerAlumnos turns 0 back into an empty text, so "no score" survives saving and
        // reading.
        if (db::Status status = connection.execute(
                QStringLiteral("INSERT INTO ACCALU (CUR3COD, USU3COD, ALUNEVA, ALUDEVA, USU2COD, ALUCCOM, "
                               "ALUBADE, ALUBNAS) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                {curso, alumno.codigo, alumno.ausente ? 0 : ValorNota(alumno), guardada(alumno.fecha),
                 alumno.evaluador, alumno.comentario, marca(alumno.evidencia), marca(alumno.ausente)});
            !status.ok()) {
            return status;
        }
    }
    return db::Status::success();
}

// Has three outcomes: done, refused with a message for the user, or failed with the database's
// status. The state is read from the table and not taken from the list, which may have been loaded
// before somebody changed the course.
Resultado BorrarCurso(db::Connection& connection, qint32 curso) {
    db::Recordset estado;
    if (db::Status status =
            estado.open(connection, QStringLiteral("SELECT CURCEST FROM ACCCUR WHERE CUR1COD = ?"), {curso});
        !status.ok()) {
        return Resultado::fallo(status);
    }
    if (estado.eof()) {
        // A course that no longer exists counts as deleted, so the caller can drop its row.
        return Resultado::hecho();
    }
    // Only "P" lets the deletion go on; a null or unknown state is refused like the other four.
    if (estado.value(0).toString() != QLatin1String("P")) {
        return Resultado::rechazo(kNoPrevisto);
    }
    // The people go before the course, so that at no step do ACCPRO or ACCALU hold rows for a
    // course already gone.
    for (const char* sql : {"DELETE FROM ACCPRO WHERE CUR3COD = ?", "DELETE FROM ACCALU WHERE CUR3COD = ?",
                            "DELETE FROM ACCCUR WHERE CUR1COD = ?"}) {
        if (db::Status status = connection.execute(QLatin1String(sql), {curso}); !status.ok()) {
            return Resultado::fallo(status);
        }
    }
    return Resultado::hecho();
}

} // namespace dovra::DatosCursos
