#include <customers/datos_clientes.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/general.h>

#include <algorithm>
#include <array>

namespace dovra::DatosClientes {
namespace {

// The columns the lists read, each of the customer (c) but the principal's name, joined (p): one query,
// no lookup per row.
const QString kColumnasLista = QStringLiteral(
    "c.CLI1COD, c.CLICNOM, c.CLICDIR, c.CLICPEC, c.CLICTEL, c.CLICFAX, c.CLICCOP, c.CLICPRO, c.CLICPOB, "
    "c.CLICNIF, c.CLICEMA, c.CLICWEB, c.CLICCUE, c.CLICOBS, c.CLIDALT, c.CLIDBAJ, c.CLITMOD, c.MOD2USU, "
    "c.CLI2COD, c.CLIBFCP, p.CLICNOM AS PRINCIPAL");
const QString kPrincipal = QStringLiteral(" FROM KALCLI c LEFT JOIN KALCLI p ON p.CLI1COD = c.CLI2COD ");
// Codes left-padded with blanks to 20 characters, so that numeric codes stand in numeric order.
const QString kOrden =
    QStringLiteral(" ORDER BY CASE WHEN length(c.CLI1COD) >= 20 THEN c.CLI1COD "
                   "ELSE substr('                    ' || c.CLI1COD, -20) END COLLATE ESPANOL");

QString texto(const db::Recordset& filas, const char* columna) {
    return filas.value(QLatin1String(columna)).toString();
}

QDate fecha(const db::Recordset& filas, const char* columna) {
    return General::LeerFecha(texto(filas, columna));
}

QVariant valorFecha(const QDate& dia) {
    return dia.isNull() ? QVariant() : QVariant(dia);
}

ClienteFila leerLista(const db::Recordset& filas) {
    ClienteFila fila = LeerFicha(filas);
    fila.CLITMOD = QDateTime::fromString(texto(filas, "CLITMOD"), Qt::ISODate);
    fila.MOD2USU = texto(filas, "MOD2USU");
    fila.principal = texto(filas, "PRINCIPAL");
    return fila;
}

db::Status cargar(db::Connection& connection, const QString& sql, std::vector<ClienteFila>& filas) {
    filas.clear();
    db::Recordset leidas;
    db::Status status = leidas.open(connection, sql);
    if (status.ok()) {
        filas.reserve(std::size_t(leidas.recordCount()));
    }
    for (; status.ok() && !leidas.eof(); status = leidas.moveNext()) {
        filas.push_back(leerLista(leidas));
    }
    return status;
}

// The number a code begins with, as its digits without leading zeros ("" for none).
QString cifrasIniciales(const QString& codigo) {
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

db::Status CargarClientes(db::Connection& connection, std::vector<ClienteFila>& filas) {
    return cargar(connection, QStringLiteral("SELECT ") + kColumnasLista + kPrincipal + kOrden, filas);
}

db::Status CargarSeleccion(db::Connection& connection, bool soloActivos, std::vector<ClienteFila>& filas) {
    const QString donde = soloActivos ? QStringLiteral(" WHERE c.CLIDBAJ IS NULL ") : QString();
    return cargar(connection, QStringLiteral("SELECT ") + kColumnasLista + kPrincipal + donde + kOrden,
                  filas);
}

db::Status CargarPorCodigo(db::Connection& connection, QHash<QString, ClienteFila>& porCodigo) {
    porCodigo.clear();
    std::vector<ClienteFila> filas;
    const db::Status status =
        cargar(connection, QStringLiteral("SELECT ") + kColumnasLista + kPrincipal, filas);
    porCodigo.reserve(qsizetype(filas.size()));
    for (ClienteFila& fila : filas) {
        const QString codigo = fila.CLI1COD;
        porCodigo.insert(codigo, std::move(fila));
    }
    return status;
}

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

QString ConsultaFicha() {
    return QStringLiteral(
        "SELECT CLI1COD, CLICNOM, CLICDIR, CLICPEC, CLICTEL, CLICFAX, CLICCOP, CLICPRO, CLICPOB, "
        "CLICEMA, CLICWEB, CLICOBS, CLIDALT, CLIDBAJ, CLICCUE, CLICNIF, CLIBFCP, CLI2COD "
        "FROM KALCLI WHERE CLI1COD = ?");
}

ClienteFila LeerFicha(const db::Recordset& registro) {
    ClienteFila fila;
    fila.CLI1COD = texto(registro, "CLI1COD");
    fila.CLICNOM = texto(registro, "CLICNOM");
    fila.CLICDIR = texto(registro, "CLICDIR");
    fila.CLICPEC = texto(registro, "CLICPEC");
    fila.CLICTEL = texto(registro, "CLICTEL");
    fila.CLICFAX = texto(registro, "CLICFAX");
    fila.CLICCOP = texto(registro, "CLICCOP");
    fila.CLICPRO = texto(registro, "CLICPRO");
    fila.CLICPOB = texto(registro, "CLICPOB");
    fila.CLICNIF = texto(registro, "CLICNIF");
    fila.CLICEMA = texto(registro, "CLICEMA");
    fila.CLICWEB = texto(registro, "CLICWEB");
    fila.CLICCUE = texto(registro, "CLICCUE");
    fila.CLICOBS = texto(registro, "CLICOBS");
    fila.CLIDALT = fecha(registro, "CLIDALT");
    fila.CLIDBAJ = fecha(registro, "CLIDBAJ");
    fila.CLI2COD = texto(registro, "CLI2COD");
    fila.CLIBFCP = texto(registro, "CLIBFCP");
    return fila;
}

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
        if (numero.size() > mayor.size() || (numero.size() == mayor.size() && numero > mayor)) {
            mayor = numero;
        }
    }
    return masUno(mayor.isEmpty() ? QStringLiteral("0") : mayor);
}

db::Status ProponerCodigo(db::Connection& connection, QString& propuesta) {
    QStringList codigos;
    db::Recordset filas;
    db::Status status =
        filas.open(connection, QStringLiteral("SELECT CLI1COD FROM KALCLI WHERE substr(CLI1COD, 1, 1) "
                                              "BETWEEN '0' AND '9' COLLATE BINARY"));
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        codigos << filas.value(0).toString();
    }
    propuesta = SiguienteCodigo(codigos);
    return status;
}

std::optional<bool> NombreRepetido(db::Connection& connection, const QString& codigo, const QString& nombre) {
    db::Recordset filas;
    if (!filas
             .open(connection,
                   QStringLiteral("SELECT CLI1COD FROM KALCLI WHERE CLI1COD <> ? AND CLICNOM = ?"),
                   {codigo, nombre})
             .ok()) {
        return std::nullopt;
    }
    return !filas.eof();
}

std::optional<bool> CodigoExiste(db::Connection& connection, const QString& codigo) {
    db::Recordset filas;
    if (!filas.open(connection, QStringLiteral("SELECT CLI1COD FROM KALCLI WHERE CLI1COD = ?"), {codigo})
             .ok()) {
        return std::nullopt;
    }
    return !filas.eof();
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

db::Status CargarNombres(db::Connection& connection, std::vector<Opcion>& clientes) {
    clientes.clear();
    db::Recordset filas;
    db::Status status = filas.open(connection, QStringLiteral("SELECT CLI1COD, CLICNOM FROM KALCLI"));
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        clientes.push_back({filas.value(0).toString(), filas.value(1).toString()});
    }
    return status;
}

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
