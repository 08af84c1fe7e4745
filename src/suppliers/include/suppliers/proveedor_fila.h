#pragma once

#include <QDate>
#include <QString>

namespace dovra {

// One supplier as KALPRO holds it: the columns the register lists, the card edits, the import writes
// and the exports read. Null texts read as empty ones; a Null date is a null QDate.
struct ProveedorFila {
    QString PRO1COD;
    QString PROCNOM;
    QString PROCPEC;
    QString PROCTEL;
    QString PROCFAX;
    QString PROCDIR;
    QString PROCCOP;
    QString PROCPRO;
    QString PROCPOB;
    QString PROCNIF;
    QString PROCEMA;
    QString PROCWEB;
    QString PROCOBS;
    QDate PRODALT;
    QDate PRODBAJ;      // null while the supplier is active
    qint32 TIE2COD = 0; // the evaluation type; 0 for none
    QString PROCSUM;

    bool activo() const { return PRODBAJ.isNull(); }
};

// An evaluation type of KALTIE: lists keep the code as item data and show the description.
struct TipoEvaluacion {
    qint32 codigo = 0;
    QString descripcion;
};

// The most each text column takes: the card's boxes and the import's cuts.
namespace LongitudProveedor {
inline constexpr int kCodigo = 20;
inline constexpr int kNombre = 255;
inline constexpr int kPersona = 50;
inline constexpr int kTelefono = 20;
inline constexpr int kFax = 20;
inline constexpr int kDireccion = 255;
inline constexpr int kCodigoPostal = 10;
inline constexpr int kProvincia = 100;
inline constexpr int kPoblacion = 100;
inline constexpr int kNif = 15;
inline constexpr int kEmail = 100;
inline constexpr int kWeb = 100;
inline constexpr int kObservaciones = 255;
inline constexpr int kSuministrados = 200;
inline constexpr int kTipo = 100;
} // namespace LongitudProveedor

} // namespace dovra
