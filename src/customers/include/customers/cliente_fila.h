#pragma once

#include <QDate>
#include <QString>

namespace dovra {

// One row of KALCLI as the windows show and edit it (the stamps of retirement and registration are
// written by the data unit only). Text columns that hold Null read as empty texts; a null date is a Null
// column. principal is not a column: the name of the customer CLI2COD names, read with the row (empty when
// CLI2COD is empty or names no customer).
struct ClienteFila {
    QString CLI1COD;
    QString CLICNOM;
    QString CLICDIR;
    QString CLICPEC;
    QString CLICTEL;
    QString CLICFAX;
    QString CLICCOP;
    QString CLICPRO;
    QString CLICPOB;
    QString CLICNIF;
    QString CLICEMA;
    QString CLICWEB;
    QString CLICCUE;
    QString CLICOBS;
    QDate CLIDALT;
    QDate CLIDBAJ;
    QString CLI2COD;
    QString CLIBFCP;
    QString principal;

    bool activo() const { return CLIDBAJ.isNull(); }
    bool operator==(const ClienteFila&) const = default;
};

// The widths the card lets the user type and the import keeps, in characters.
namespace AnchosCliente {
inline constexpr int kCodigo = 20;
inline constexpr int kNombre = 255;
inline constexpr int kDireccion = 255;
inline constexpr int kPersona = 50;
inline constexpr int kTelefono = 20;
inline constexpr int kFax = 20;
inline constexpr int kCodigoPostal = 10;
inline constexpr int kProvincia = 100;
inline constexpr int kPoblacion = 100;
inline constexpr int kNif = 15;
inline constexpr int kCuenta = 50;
inline constexpr int kEmail = 100;
inline constexpr int kWeb = 100;
inline constexpr int kObservaciones = 255;
} // namespace AnchosCliente

} // namespace dovra
