/*
 * Builds the rows of the plan list, either from a course in memory (Fila) or straight from the
 * database (CargarFilas). CargarFilas first collects the course codes of each employee named in
 * the filter, then makes one pass over the plan query. Each record is tested against the course's
 * own values and then against those code sets, and only a course that passes both becomes a row.
 * Both paths must fill the cells in the order of Columna, which is also the order of Columnas().
 */
#include <training/lista_cursos.h>

#include <training/datos_cursos.h>

#include <db/row_reader.h>
#include <db/values.h>

#include <QHash>
#include <QSet>

#include <array>

namespace dovra::ListaCursos {
namespace {

// The fields of DatosCursos::ConsultaLista, by position.
enum Campo {
    // The order must follow the SELECT list of ConsultaLista exactly, since fields are read by
    // position; a column moved there has to move here too.
    kCodigo,
    kDescripcionLeida,
    kEstado,
    kObservacionesLeidas,
    kPrevistaLeida,
    kInicioLeido,
    kFinLeido,
    kHorasLeidas,
    kDiasLeidos,
    kInterna,
    kExterna
};

QString tipoFormacion(bool interna, bool externa) {
    // Interna wins when both flags are set; with neither, the cell stays empty.
    if (interna) {
        return QStringLiteral("Interna");
    }
    return externa ? QStringLiteral("Externa") : QString();
}

QString fechaGuardada(const QDate& dia) {
    return dia.isValid() ? db::toStoredDate(dia) : QString();
}

// The cell of a stored date, its date in dia: the text read where it is the stored form already
// ("YYYY-MM-DD"), else the stored form of the date it begins with; empty without one.
QString celdaFecha(QString leido, QDate& dia) {
    // Gives the caller the parsed date as well as the text, so the filter compares dates while the
    // cell keeps the string.
    dia = db::fromStoredDate(leido);
    if (!dia.isValid()) {
        return {};
    }
    // "2024-03-05" has 10 characters with digits in the eight places tested, so the text read is
    // moved out unchanged; "2024-03-05 00:00:00" has 19 and is rebuilt from the date.
    const bool almacenada = leido.size() == 10 && [&leido] {
        for (const qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9}) {
            if (leido.at(i) < u'0' || leido.at(i) > u'9') {
                return false;
            }
        }
        return true;
    }();
    return almacenada ? std::move(leido) : db::toStoredDate(dia);
}

// The state as the plan's letters hold it, so that rows of one state share one text.
QString estado(const QString& leido) {
    const qsizetype posicion = EstadosCurso::Letras().indexOf(leido);
    // An unknown state is kept as read instead of being dropped, so its course can still be
    // listed.
    return posicion < 0 ? leido : EstadosCurso::Letras().at(posicion);
}

} // namespace

QList<ListColumn> Columnas() {
    return {{QStringLiteral("Descripción"), {}, 2900},
            {QStringLiteral("F. prevista"), {}, 1050, ColumnKind::Date},
            {QStringLiteral("F. inicio"), {}, 1050, ColumnKind::Date},
            {QStringLiteral("F. fin"), {}, 1050, ColumnKind::Date},
            {QStringLiteral("Número de horas"), {}, 1440},
            {QStringLiteral("Días para evaluar"), {}, 1600},
            {QStringLiteral("Tipo formación"), {}, 1440},
            {QStringLiteral("Observaciones"), {}, 7000}};
}

// Takes the cells from the course as it stands and applies no filter; it must format each cell as
// CargarFilas does, or the same course would look different depending on its source.
ListRow Fila(const Curso& curso) {
    return {QString::number(curso.codigo),
            curso.estado,
            {curso.descripcion, fechaGuardada(curso.prevista), fechaGuardada(curso.inicio),
             fechaGuardada(curso.fin), NumeroCurso::Celda(curso.horas), NumeroCurso::Celda(curso.dias),
             tipoFormacion(curso.interna, curso.externa), curso.observaciones}};
}

db::Status CargarFilas(db::Connection& connection, const FiltroCursos& filtro, const QDate& hoy,
                       std::vector<ListRow>& filas) {
    filas.clear();
    // The courses of each employee the filter names.
    struct Personas {
        // Refers to the filter's own text, so the filter must stay alive and unchanged during the
        // load.
        const QString& empleado;
        DatosCursos::Papel papel;
        QSet<qint32> cursos;
    };
    std::array<Personas, 3> personas{{{filtro.recibido, DatosCursos::Papel::Alumno, {}},
                                      {filtro.impartido, DatosCursos::Papel::Profesor, {}},
                                      {filtro.evaluado, DatosCursos::Papel::Evaluador, {}}}};
    for (Personas& persona : personas) {
        if (persona.empleado.isEmpty()) {
            continue;
        }
        if (db::Status status =
                DatosCursos::CursosDe(connection, persona.papel, persona.empleado, persona.cursos);
            !status.ok()) {
            // Leaves before the plan is read; filas was emptied at the start, so the caller gets
            // no rows with the failure.
            return status;
        }
    }
    // Dates, hours and days repeat from course to course: each cell text is kept once and shared.
    QSet<QString> fechas;
    QHash<double, QString> numeros;
    // Inserting a text the set already holds returns the stored one, so equal dates share a single
    // string buffer. Empty cells bypass the set.
    const auto fecha = [&fechas](QString celda) { return celda.isEmpty() ? celda : *fechas.insert(celda); };
    const auto numero = [&numeros](double valor) {
        // Keyed by the number itself, so a value such as 2.5 is formatted once however many
        // courses have it, in hours or in days.
        auto hecho = numeros.constFind(valor);
        if (hecho == numeros.cend()) {
            hecho = numeros.insert(valor, NumeroCurso::Celda(valor));
        }
        return *hecho;
    };
    const db::Status status =
        db::readRows(connection, DatosCursos::ConsultaLista(), {}, [&](const db::StatementRow& registro) {
            // What the filter asks first; the texts only of a course that passes.
            Curso curso;
            curso.codigo = registro.value(kCodigo).toInt();
            curso.estado = estado(registro.text(kEstado));
            QString prevista = celdaFecha(registro.text(kPrevistaLeida), curso.prevista);
            QString inicio = celdaFecha(registro.text(kInicioLeido), curso.inicio);
            QString fin = celdaFecha(registro.text(kFinLeido), curso.fin);
            curso.horas = registro.value(kHorasLeidas).toDouble();
            curso.dias = registro.value(kDiasLeidos).toDouble();
            curso.interna = registro.text(kInterna) == QLatin1String("T");
            curso.externa = registro.text(kExterna) == QLatin1String("T");
            // The cheap test comes first and returns before the description and remarks are read.
            if (!filtro.CumpleCurso(curso, hoy)) {
                return;
            }
            for (const Personas& persona : personas) {
                // The conditions add up: with an attendee and a teacher named, the course must be
                // in both sets. A role without an employee has an empty set, so it has to be
                // skipped or it would reject every course.
                if (!persona.empleado.isEmpty() && !persona.cursos.contains(curso.codigo)) {
                    return;
                }
            }
            ListRow fila;
            fila.code = QString::number(curso.codigo);
            // The state can be moved out only here, after CumpleCurso has read it; the rest of
            // curso is still used below.
            fila.image = std::move(curso.estado);
            fila.cells.reserve(kColumnas);
            fila.cells << registro.text(kDescripcionLeida) << fecha(std::move(prevista))
                       << fecha(std::move(inicio)) << fecha(std::move(fin)) << numero(curso.horas)
                       << numero(curso.dias) << tipoFormacion(curso.interna, curso.externa)
                       << registro.text(kObservacionesLeidas);
            filas.push_back(std::move(fila));
        });
    if (!status.ok()) {
        // Rows gathered before the failure are dropped, so a partial list is never taken for the
        // whole plan.
        filas.clear();
    }
    return status;
}

} // namespace dovra::ListaCursos
