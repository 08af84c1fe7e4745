#pragma once

#include <QDate>
#include <QString>

namespace dovra {

// One staff suggestion (KALSUG) as the follow-up list, its report and its exports show it, with the
// names of its author and of the user who registered it joined in.
struct SugerenciaFila {
    qint32 numero = 0;       // SUG1COD
    QString autor;           // USU2COD
    QString nombreAutor;     // empty when the code is empty or names no employee
    QDate fecha;             // SUGDFEC
    QString descripcion;     // SUGCDES, its line breaks as stored
    QString destinatario1;   // SUGCDE1
    QString destinatario2;   // SUGCDE2
    QString destinatario3;   // SUGCDE3
    bool contestada = false; // SUGBCON "T"
    QDate fechaContestacion; // SUGDCON
    QString contestadaPor;   // SUGCCOP
    bool entregada = false;  // SUGBENT "T"
    QDate fechaEntrega;      // SUGDENT
    QString registrador;     // REG2USU
    QString nombreRegistrador;

    bool operator==(const SugerenciaFila&) const = default;
};

// An active employee who may be chosen as author: lists keep the code, and show the name.
struct Autor {
    QString codigo;
    QString nombre;

    bool operator==(const Autor&) const = default;
};

} // namespace dovra
