#pragma once

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

namespace dovra {

// A course of the training plan (ACCCUR).
struct Curso {
    qint32 codigo = 0;
    QString descripcion;
    QString estado; // "P", "R", "E", "S" or "C"
    QString observaciones;
    QDate prevista;
    QDate inicio;
    QDate fin;
    double horas = 0;
    double dias = 0; // days to evaluate after the end
    bool interna = false;
    bool externa = false;
    QString centro; // who gives an external course
};

// An employee who teaches a course (ACCPRO).
struct Docente {
    QString codigo;
    QString nombre;
};

// An employee who attends a course, with his evaluation (ACCALU).
struct Alumno {
    QString codigo;
    QString nombre;
    // The score as the card's list offers it: "1" to "5", the single blank " " that a card accepted without a
    // score leaves, empty when there is none (a row read back: the database keeps no score as 0).
    QString nota;
    QDate fecha;
    QString evaluador; // the evaluator's code; empty when none
    QString nombreEvaluador;
    QString comentario;
    bool evidencia = false;
    bool ausente = false; // did not attend or did not finish
};

// The mark of an attendee: "E3" absent, "E2" evaluated, "E1" pending.
QString MarcaAlumno(const Alumno& alumno);
// The score as a number, as the database keeps it: 1 to 5, 0 for no score.
int ValorNota(const Alumno& alumno);

namespace EstadosCurso {

// The five states in their order: letters and names.
const QStringList& Letras();
const QStringList& Nombres();
// The name of a letter; empty for any other text.
QString Nombre(const QString& letra);
// The letter of a name; "T" (no state has it) for any other text.
QString Letra(const QString& nombre);

} // namespace EstadosCurso

// Hours and days as the course window and the plan show them.
namespace NumeroCurso {

// The number a text begins with, its decimal separator a comma or a period: blanks skipped, an optional
// sign, digits, an optional fraction and exponent; an empty or non-numeric text reads 0.
double Leer(const QString& texto);
// The number in the program's format ("2,5", "12"); no group separators.
QString Texto(double valor);
// What a box keeps of what was typed: the absolute value, at most 10,000,000; empty for 0.
QString Normalizar(const QString& texto);
// The plan's cell: the number left-padded with blanks to 10 characters; empty when not above 0.
QString Celda(double valor);

} // namespace NumeroCurso

} // namespace dovra
