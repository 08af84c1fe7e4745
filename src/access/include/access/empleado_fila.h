#pragma once

#include <QDate>
#include <QString>

namespace dovra {

// What decides whether an employee may log in, and with which rights.
struct EstadoCuenta {
    bool usuario = false; // USUBUSU "T": an application user
    qint32 perfil = 0;    // PER2COD; 1 is the administrator, 0 none
    QDate baja;           // USUDBAJ; a null date while the employee is active

    bool operator==(const EstadoCuenta&) const = default;
};

// One row of ACCUSU as the users register lists it and the user-account card edits it. Text columns that
// hold Null read as empty texts and are written as the texts given; a null date is a Null column. The
// password digest is not part of it: no window shows or holds it.
struct EmpleadoFila {
    QString USU1COD;
    QString USUCNOM;
    QString USUCNIF;
    QString USUCNSS;
    QString USUCTEL;
    QString USUCMOV;
    QString USUCDIR;
    QString USUCCOP;
    QString USUCPRO;
    QString USUCPOB;
    QDate USUDFEN;
    QString USUCLUN;
    QString USUCEMA;
    bool USUBUSU = false;
    QDate USUDADM;
    QDate USUDBAJ;
    qint32 CAR2COD = 0; // ACCCAR.CAR1COD; 0 when the employee holds no position
    qint32 PER2COD = 0; // ACCPER.PER1COD; 0 when he has no profile

    EstadoCuenta cuenta() const { return {USUBUSU, PER2COD, USUDBAJ}; }
    bool operator==(const EmpleadoFila&) const = default;
};

// An entry of the position or profile list: the windows show the description and keep the code.
struct Opcion {
    qint32 codigo = 0;
    QString descripcion;

    bool operator==(const Opcion&) const = default;
};

} // namespace dovra
