#pragma once

#include <QString>
#include <QVariant>

// Cleaning of the free texts that reports print and exports put into single cells.
namespace dovra::reports {

// Rounds to the nearest whole number, halves to the even neighbour, as every page position is rounded.
int Redondear(double valor);

// The text without its trailing blanks and trailing carriage-return and line-feed pairs.
QString QuitarSaltosFinales(const QVariant& valor);

// The text with every carriage-return and line-feed pair removed, also the pairs that removing others
// brings together ("a\r\r\n\nb" gives "ab"); lone carriage returns and line feeds stay.
QString QuitarSaltosLinea(QString texto);

int ContarRetornos(const QString& texto);

// Every line end written as a carriage return and line feed: texts typed in this program's windows end
// their lines with a bare line feed, those of a database taken over from an earlier installation with the
// pair.
QString NormalizarSaltos(const QString& texto);

// Takes the first word off the text: up to its first blank, which is dropped, or the whole text.
// Consecutive blanks give empty words.
QString CortarPrimeraPalabra(QString& resto);

// Takes the first line off a text whose line ends are carriage return and line feed.
QString CortarPrimeraLinea(QString& resto);

} // namespace dovra::reports
