/*
 * Turns a course's states, scores and numbers into the texts that windows and tables use, and
 * back. States live in two parallel lists, matched by position to pass between letter and name.
 * Typed numbers go through Leer, which gives 0 for what it cannot read, and Normalizar and Celda
 * then show 0 as an empty text.
 */
#include <training/curso.h>

#include <foundation/general.h>

#include <QLocale>
#include <cmath>

namespace dovra {

QString MarcaAlumno(const Alumno& alumno) {
    // Absence comes first: an absent student gets E3 even with a score in nota.
    if (alumno.ausente) {
        return QStringLiteral("E3");
    }
    return ValorNota(alumno) > 0 ? QStringLiteral("E2") : QStringLiteral("E1");
}

int ValorNota(const Alumno& alumno) {
    // toInt takes whole numbers only: " 7 " gives 7, while "7,5", "-3" and an empty text give 0.
    return qMax(0, alumno.nota.trimmed().toInt());
}

namespace EstadosCurso {

const QStringList& Letras() {
    static const QStringList letras{QStringLiteral("P"), QStringLiteral("R"), QStringLiteral("E"),
                                    QStringLiteral("S"), QStringLiteral("C")};
    return letras;
}

// Same order as Letras(): Nombre and Letra pair the two lists by index, so a new state must go at
// the same place in both.
const QStringList& Nombres() {
    static const QStringList nombres{QStringLiteral("Previsto"), QStringLiteral("Realizado"),
                                     QStringLiteral("Evaluado"), QStringLiteral("Pospuesto"),
                                     QStringLiteral("Cancelado")};
    return nombres;
}

QString Nombre(const QString& letra) {
    const qsizetype posicion = Letras().indexOf(letra);
    return posicion < 0 ? QString() : Nombres().at(posicion);
}

QString Letra(const QString& nombre) {
    const qsizetype posicion = Nombres().indexOf(nombre);
    // "T" is in neither list, so Nombre("T") is empty; callers use that to tell "no single state".
    return posicion < 0 ? QStringLiteral("T") : Letras().at(posicion);
}

} // namespace EstadosCurso

namespace NumeroCurso {
namespace {

constexpr double kMaximo = 10000000;
constexpr int kAnchoCelda = 10;

bool digito(const QString& texto, qsizetype i) {
    // The bound comes first, so callers may ask about i + 1 at the end of the text. isDigit also
    // accepts digits of other scripts, hence the limit to ASCII.
    return i < texto.size() && texto.at(i).isDigit() && texto.at(i).unicode() < 128;
}

} // namespace

double Leer(const QString& texto) {
    qsizetype i = 0;
    while (i < texto.size() && texto.at(i).isSpace()) {
        ++i;
    }
    QString numero;
    if (i < texto.size() && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+'))) {
        numero += texto.at(i++);
    }
    const qsizetype inicio = numero.size();
    while (digito(texto, i)) {
        numero += texto.at(i++);
    }
    // A comma counts as a decimal point, and either sign only with a digit after it: "12,5 h"
    // gives 12.5, "12." gives 12 and "1.234,5" stops at 1.234.
    if (i < texto.size() && (texto.at(i) == QLatin1Char('.') || texto.at(i) == QLatin1Char(',')) &&
        digito(texto, i + 1)) {
        numero += QLatin1Char('.');
        ++i;
        while (digito(texto, i)) {
            numero += texto.at(i++);
        }
    }
    if (numero.size() == inicio) {
        return 0;
    }
    // An exponent counts only with its digits.
    if (i < texto.size() && (texto.at(i) == QLatin1Char('e') || texto.at(i) == QLatin1Char('E'))) {
        qsizetype j = i + 1;
        QString exponente = QStringLiteral("e");
        if (j < texto.size() && (texto.at(j) == QLatin1Char('-') || texto.at(j) == QLatin1Char('+'))) {
            exponente += texto.at(j++);
        }
        if (digito(texto, j)) {
            while (digito(texto, j)) {
                exponente += texto.at(j++);
            }
            numero += exponente;
        }
    }
    bool leido = false;
    const double valor = numero.toDouble(&leido);
    // A number too large for a double, such as "1e999", also ends as 0.
    return leido && std::isfinite(valor) ? valor : 0;
}

QString Texto(double valor) {
    QLocale formato;
    // With grouping, 1234 could come out as "1.234", which Leer would take for a little over one.
    formato.setNumberOptions(QLocale::OmitGroupSeparator);
    return formato.toString(valor, 'f', QLocale::FloatingPointShortest);
}

QString Normalizar(const QString& texto) {
    // The sign is dropped before the limit is applied: "-3,5" becomes 3.5 in the locale's format,
    // and anything above kMaximo becomes kMaximo.
    const double valor = std::fabs(Leer(texto));
    if (valor > kMaximo) {
        return Texto(kMaximo);
    }
    return valor > 0 ? Texto(valor) : QString();
}

QString Celda(double valor) {
    return valor > 0 ? General::RellenarDerecha(Texto(valor), kAnchoCelda) : QString();
}

} // namespace NumeroCurso

} // namespace dovra
