/*
 * Holds the queries and writes on the customers' table, and the rules for codes and names. The
 * loading functions for whole customers go through cargar, which opens a query and has Lector turn
 * each record into a ClienteFila; the card reads its single record with the same Lector. The lists
 * are sorted in memory after reading. On a failed read the rows obtained so far stay in the
 * output, so callers must look at the status before they take the result as complete.
 */
#include <customers/datos_clientes.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <db/row_reader.h>
#include <db/text_keys.h>
#include <db/values.h>
#include <foundation/general.h>

#include <array>

namespace dovra::DatosClientes {
namespace {

// The columns the lists read, each of the customer (c) but the principal's name, joined (p): one query,
// no lookup per row.
const QString kColumnasLista = QStringLiteral(
    "c.CLI1COD, c.CLICNOM, c.CLICDIR, c.CLICPEC, c.CLICTEL, c.CLICFAX, c.CLICCOP, c.CLICPRO, c.CLICPOB, "
    "c.CLICNIF, c.CLICEMA, c.CLICWEB, c.CLICCUE, c.CLICOBS, c.CLIDALT, c.CLIDBAJ, c.CLI2COD, "
    "p.CLICNOM AS PRINCIPAL");
// The table is joined to itself. The left join keeps customers without a principal, whose
// PRINCIPAL is then null and reads as an empty text.
const QString kPrincipal = QStringLiteral(" FROM KALCLI c LEFT JOIN KALCLI p ON p.CLI1COD = c.CLI2COD ");
// A null date must be stored as NULL, because the queries for active customers test CLIDBAJ IS
// NULL.
QVariant valorFecha(const QDate& dia) {
    return dia.isNull() ? QVariant() : QVariant(dia);
}

// Reads customers from a record set, each column by the field found once for the whole query; a column
// the query does not read stays empty.
class Lector {
public:
    // The record set must already be open, since the field positions come from its query, and it
    // must outlive the reader, which keeps only a reference.
    explicit Lector(const db::Recordset& filas) : filas_(filas) {
        for (std::size_t i = 0; i < kNombres.size(); ++i) {
            campos_[i] = filas.fieldIndex(QLatin1String(kNombres[i]));
        }
    }

    ClienteFila leer() const {
        ClienteFila fila;
        fila.CLI1COD = texto(kCodigo);
        fila.CLICNOM = texto(kNombre);
        fila.CLICDIR = texto(kDireccion);
        fila.CLICPEC = texto(kPersona);
        fila.CLICTEL = texto(kTelefono);
        fila.CLICFAX = texto(kFax);
        fila.CLICCOP = texto(kCodigoPostal);
        fila.CLICPRO = texto(kProvincia);
        fila.CLICPOB = texto(kPoblacion);
        fila.CLICNIF = texto(kNif);
        fila.CLICEMA = texto(kEmail);
        fila.CLICWEB = texto(kWeb);
        fila.CLICCUE = texto(kCuenta);
        fila.CLICOBS = texto(kObservaciones);
        fila.CLIDALT = fecha(kAlta);
        fila.CLIDBAJ = fecha(kBaja);
        fila.CLI2COD = texto(kCodigoPrincipal);
        fila.CLIBFCP = texto(kFacturarPrincipal);
        fila.principal = texto(kNombrePrincipal);
        return fila;
    }

private:
    // The order must match kNombres, since each value is used as an index into the positions found
    // for those names: kAlta is 14, and so is CLIDALT. A new column needs an entry at the same
    // place in both.
    enum Columna {
        kCodigo,
        kNombre,
        kDireccion,
        kPersona,
        kTelefono,
        kFax,
        kCodigoPostal,
        kProvincia,
        kPoblacion,
        kNif,
        kEmail,
        kWeb,
        kCuenta,
        kObservaciones,
        kAlta,
        kBaja,
        kCodigoPrincipal,
        kFacturarPrincipal,
        kNombrePrincipal,
    };
    static constexpr std::array<const char*, 19> kNombres{
        "CLI1COD", "CLICNOM", "CLICDIR", "CLICPEC", "CLICTEL",  "CLICFAX", "CLICCOP",
        "CLICPRO", "CLICPOB", "CLICNIF", "CLICEMA", "CLICWEB",  "CLICCUE", "CLICOBS",
        "CLIDALT", "CLIDBAJ", "CLI2COD", "CLIBFCP", "PRINCIPAL"};

    QString texto(Columna columna) const {
        // A negative position marks a column that the query did not read.
        const int campo = campos_[std::size_t(columna)];
        return campo < 0 ? QString() : filas_.value(campo).toString();
    }
    // Dates are stored as ISO text; anything else (an older file's own form) is read as a date text.
    QDate fecha(Columna columna) const {
        const QString leido = texto(columna);
        const QDate dia = db::fromStoredDate(leido);
        // An empty text returns the invalid date at once, without a second attempt to read it.
        return dia.isValid() || leido.isEmpty() ? dia : General::LeerFecha(leido);
    }

    const db::Recordset& filas_;
    std::array<int, kNombres.size()> campos_{};
};

// The codes left-padded with blanks to 20 characters, in the database's text order: numeric codes stand
// in numeric order. Sorted here rather than by the query, which would call the collation on a computed
// text for every comparison.
void ordenarPorCodigo(std::vector<ClienteFila>& filas) {
    // With padding, 9 has one blank more than 10 and so stands before it; compared as plain text,
    // 10 would come first.
    db::orderByPaddedCode(
        filas, [](const ClienteFila& fila) -> const QString& { return fila.CLI1COD; },
        AnchosCliente::kCodigo);
}

// The output is emptied first, so a failed open leaves no rows of an earlier load. A failure
// midway keeps the rows already read and returns its status.
db::Status cargar(db::Connection& connection, const QString& sql, std::vector<ClienteFila>& filas) {
    filas.clear();
    db::Recordset leidas;
    db::Status status = leidas.open(connection, sql);
    if (status.ok()) {
        filas.reserve(std::size_t(leidas.recordCount()));
    }
    const Lector lector(leidas);
    // The status is tested before eof(), so a failed open or move ends the loop without reading a
    // record.
    for (; status.ok() && !leidas.eof(); status = leidas.moveNext()) {
        filas.push_back(lector.leer());
    }
    return status;
}

// The number a code begins with, as its digits without leading zeros ("" for none).
QString cifrasIniciales(const QString& codigo) {
    // For 007A the digits end at 3 and the zeros at 2, which leaves 7; 000 leaves an empty text.
    // The test against 128 is needed because isDigit() also accepts digits of other scripts.
    int fin = 0;
    while (fin < codigo.size() && codigo.at(fin).isDigit() && codigo.at(fin).unicode() < 128) {
        ++fin;
    }
    int inicio = 0;
    while (inicio < fin && codigo.at(inicio) == QLatin1Char('0')) {
        ++inicio;
    }
    return codigo.mid(inicio, fin - inicio);
}

// One more than a number written in decimal digits, however long.
QString masUno(QString numero) {
    // Works from the last digit, turning each 9 into 0 and carrying on: 199 becomes 200. If every
    // digit was a 9, a 1 goes in front, so 999 becomes 1000. As text, the number cannot overflow
    // an integer type.
    for (qsizetype i = numero.size() - 1; i >= 0; --i) {
        if (numero.at(i) != QLatin1Char('9')) {
            numero[i] = QChar(numero.at(i).unicode() + 1);
            return numero;
        }
        numero[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + numero;
}

} // namespace

QString Funcionalidad() {
    return QStringLiteral("FIC_CLI");
}

QString ConsultaLista() {
    return QStringLiteral("SELECT ") + kColumnasLista + kPrincipal;
}

db::Status CargarClientes(db::Connection& connection, std::vector<ClienteFila>& filas) {
    const db::Status status = cargar(connection, ConsultaLista(), filas);
    ordenarPorCodigo(filas);
    return status;
}

// Fields outside this short query stay empty in the rows, so they are no basis for writing a
// customer back.
db::Status CargarSeleccion(db::Connection& connection, bool soloActivos, std::vector<ClienteFila>& filas) {
    // Only what a picker shows.
    const QString consulta =
        QStringLiteral("SELECT CLI1COD, CLICNOM, CLICPRO, CLICPOB, CLIDALT, CLIDBAJ FROM KALCLI") +
        (soloActivos ? QStringLiteral(" WHERE CLIDBAJ IS NULL") : QString());
    const db::Status status = cargar(connection, consulta, filas);
    ordenarPorCodigo(filas);
    return status;
}

db::Status CargarPorCodigo(db::Connection& connection, QHash<QString, ClienteFila>& porCodigo) {
    porCodigo.clear();
    std::vector<ClienteFila> filas;
    const db::Status status = cargar(connection, ConsultaLista(), filas);
    porCodigo.reserve(qsizetype(filas.size()));
    for (ClienteFila& fila : filas) {
        // The code is copied before the row is moved from, so the key does not depend on a row
        // already emptied. If a code came twice, the later row would replace the earlier.
        const QString codigo = fila.CLI1COD;
        porCodigo.insert(codigo, std::move(fila));
    }
    return status;
}

// Offers only customers without a leaving date. The fields are read by position, so the order of
// the query's columns matters.
db::Status CargarPrincipales(db::Connection& connection, std::vector<Opcion>& principales) {
    principales.clear();
    db::Recordset filas;
    db::Status status =
        filas.open(connection, QStringLiteral("SELECT CLI1COD, CLICNOM FROM KALCLI WHERE CLIDBAJ IS NULL"));
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        principales.push_back({filas.value(0).toString(), filas.value(1).toString()});
    }
    return status;
}

// Takes the code as its one parameter. Unlike the list's query it reads CLIBFCP, but not the
// principal's name, which LeerFicha therefore leaves empty.
QString ConsultaFicha() {
    return QStringLiteral(
        "SELECT CLI1COD, CLICNOM, CLICDIR, CLICPEC, CLICTEL, CLICFAX, CLICCOP, CLICPRO, CLICPOB, "
        "CLICEMA, CLICWEB, CLICOBS, CLIDALT, CLIDBAJ, CLICCUE, CLICNIF, CLIBFCP, CLI2COD "
        "FROM KALCLI WHERE CLI1COD = ?");
}

ClienteFila LeerFicha(const db::Recordset& registro) {
    return Lector(registro).leer();
}

// Only sets the fields of the record; storing them is left to the caller. The code is written for
// a new customer alone, so an existing one keeps its code. After a failure, the fields set earlier
// keep their new values in the record.
db::Status EscribirFicha(db::Recordset& registro, const ClienteFila& fila, bool nuevo) {
    if (nuevo) {
        if (db::Status status = registro.setValue(QStringLiteral("CLI1COD"), fila.CLI1COD); !status.ok()) {
            return status;
        }
    }
    const std::array<std::pair<const char*, QVariant>, 17> columnas{{
        {"CLICNOM", fila.CLICNOM},
        {"CLICDIR", fila.CLICDIR},
        {"CLICPEC", fila.CLICPEC},
        {"CLICTEL", fila.CLICTEL},
        {"CLICFAX", fila.CLICFAX},
        {"CLICCOP", fila.CLICCOP},
        {"CLICPRO", fila.CLICPRO},
        {"CLICPOB", fila.CLICPOB},
        {"CLICNIF", fila.CLICNIF},
        {"CLICCUE", fila.CLICCUE},
        {"CLICEMA", fila.CLICEMA},
        {"CLICWEB", fila.CLICWEB},
        {"CLI2COD", fila.CLI2COD},
        {"CLIBFCP", fila.CLIBFCP},
        {"CLICOBS", fila.CLICOBS},
        {"CLIDALT", valorFecha(fila.CLIDALT)},
        {"CLIDBAJ", valorFecha(fila.CLIDBAJ)},
    }};
    for (const auto& [columna, valor] : columnas) {
        if (db::Status status = registro.setValue(QLatin1String(columna), valor); !status.ok()) {
            return status;
        }
    }
    return db::Status::success();
}

QString SiguienteCodigo(const QStringList& codigos) {
    QString mayor;
    for (const QString& codigo : codigos) {
        const QString numero = cifrasIniciales(codigo);
        // A longer number is the greater one, and numbers of equal length compare correctly as
        // text. This holds only because the leading zeros are gone: from 12, 0099 and A7 the
        // greatest is 99, and the proposal is 100.
        if (numero.size() > mayor.size() || (numero.size() == mayor.size() && numero > mayor)) {
            mayor = numero;
        }
    }
    // Without any numeric code the count starts from 0, so the first proposal is 1.
    return masUno(mayor.isEmpty() ? QStringLiteral("0") : mayor);
}

db::Status ProponerCodigo(db::Connection& connection, QString& propuesta) {
    QStringList codigos;
    db::Recordset filas;
    // Only codes that begin with a digit can affect the result, so the rest are left out in the
    // query; the binary collation compares the first character by its byte value.
    db::Status status =
        filas.open(connection, QStringLiteral("SELECT CLI1COD FROM KALCLI WHERE substr(CLI1COD, 1, 1) "
                                              "BETWEEN '0' AND '9' COLLATE BINARY"));
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        codigos << filas.value(0).toString();
    }
    // A proposal is made even after a failed read, from the codes read so far, and may then
    // already be in use; the status has to be checked first.
    propuesta = SiguienteCodigo(codigos);
    return status;
}

// The customer's own code is excluded, so saving it under an unchanged name does not count as a
// repetition.
db::Result<bool> NombreRepetido(db::Connection& connection, const QString& codigo, const QString& nombre) {
    return db::anyRow(connection,
                      QStringLiteral("SELECT CLI1COD FROM KALCLI WHERE CLI1COD <> ? AND CLICNOM = ?"),
                      {codigo, nombre});
}

db::Result<bool> CodigoExiste(db::Connection& connection, const QString& codigo) {
    return db::anyRow(connection, QStringLiteral("SELECT CLI1COD FROM KALCLI WHERE CLI1COD = ?"), {codigo});
}

bool EsPalabraReservada(const QString& texto) {
    return texto.trimmed().compare(QLatin1String("todos"), Qt::CaseInsensitive) == 0;
}

db::Status CargarCodigos(db::Connection& connection, QStringList& codigos) {
    codigos.clear();
    db::Recordset filas;
    db::Status status = filas.open(connection, QStringLiteral("SELECT CLI1COD FROM KALCLI"));
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        codigos << filas.value(0).toString();
    }
    return status;
}

// Retired customers are included, unlike in CargarPrincipales.
db::Status CargarNombres(db::Connection& connection, std::vector<Opcion>& clientes) {
    clientes.clear();
    db::Recordset filas;
    db::Status status = filas.open(connection, QStringLiteral("SELECT CLI1COD, CLICNOM FROM KALCLI"));
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        clientes.push_back({filas.value(0).toString(), filas.value(1).toString()});
    }
    return status;
}

// The values are bound by position, so columns, question marks and values must keep the same order
// and number, 17 of each. CLIBFCP is not named, so it takes the column's default.
db::Status InsertarCliente(db::Connection& connection, const ClienteFila& fila) {
    return connection.execute(
        QStringLiteral(
            "INSERT INTO KALCLI (CLI1COD, CLICNOM, CLICDIR, CLICPEC, CLICTEL, CLICFAX, CLICCOP, CLICPRO, "
            "CLICPOB, CLICNIF, CLICCUE, CLICEMA, CLICWEB, CLI2COD, CLICOBS, CLIDALT, CLIDBAJ) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {fila.CLI1COD, fila.CLICNOM, fila.CLICDIR, fila.CLICPEC, fila.CLICTEL, fila.CLICFAX, fila.CLICCOP,
         fila.CLICPRO, fila.CLICPOB, fila.CLICNIF, fila.CLICCUE, fila.CLICEMA, fila.CLICWEB, fila.CLI2COD,
         fila.CLICOBS, valorFecha(fila.CLIDALT), valorFecha(fila.CLIDBAJ)});
}

} // namespace dovra::DatosClientes
