#pragma once

#include <customers/cliente_fila.h>
#include <db/status.h>
#include <foundation/resultado.h>

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace dovra {
struct Session;
}

namespace dovra::db {
class Connection;
class Recordset;
} // namespace dovra::db

// The data of the customer register: every read and write of KALCLI. The windows hold no SQL; they hand
// their connection in. Every value is bound.
namespace dovra::DatosClientes {

// The functionality of the register, the card and the picker's "Nuevo": its write grant is asked again
// by every change.
QString Funcionalidad();

// Every customer with its principal's name, numeric codes in numeric order (the codes left-padded with
// blanks to 20 characters, in the database's text order).
db::Status CargarClientes(db::Connection& connection, std::vector<ClienteFila>& filas);
// The query of CargarClientes: every customer with its principal's name, in no order.
QString ConsultaLista();
// The customers a picker offers, in the same order: all, or only the active ones.
db::Status CargarSeleccion(db::Connection& connection, bool soloActivos, std::vector<ClienteFila>& filas);
// Every customer with its principal's name, by code: what an export reads once.
db::Status CargarPorCodigo(db::Connection& connection, QHash<QString, ClienteFila>& porCodigo);

// A choice of the card's principal list: the list shows the name and keeps the code.
struct Opcion {
    QString codigo;
    QString nombre;

    bool operator==(const Opcion&) const = default;
};
// The active customers, as the database returns them.
db::Status CargarPrincipales(db::Connection& connection, std::vector<Opcion>& principales);

// The card's record: the 18 columns it edits, by code (one bound parameter).
QString ConsultaFicha();
ClienteFila LeerFicha(const db::Recordset& registro);
// Assigns the card's columns of fila to the record; a new record also takes its code.
db::Status EscribirFicha(db::Recordset& registro, const ClienteFila& fila, bool nuevo);

// One above the greatest number that the customer codes begin with (a code that does not begin with a
// digit counts 0), in decimal digits, however long: "1" without customers.
db::Status ProponerCodigo(db::Connection& connection, QString& propuesta);
// The greatest of those numbers plus one, from the codes given.
QString SiguienteCodigo(const QStringList& codigos);

// Whether a customer other than `codigo` (empty: any) has the name, without regard to case; the
// read's failure when the question fails.
db::Result<bool> NombreRepetido(db::Connection& connection, const QString& codigo, const QString& nombre);
// Whether a customer has the code; the read's failure when the question fails.
db::Result<bool> CodigoExiste(db::Connection& connection, const QString& codigo);

// Whether the name is "todos" (in any case, with blanks around it), which no name or code may be.
bool EsPalabraReservada(const QString& texto);

// Removes the customer; answers whether it stood (false when another workstation had removed it
// already). A customer that an incidence names stays: refused with the message to show. The reference
// check runs again under the write lock at commit, so an incidence added meanwhile keeps the customer
// (the commit then fails).
ResultadoCon<bool> BorrarCliente(Session& session, db::Connection& connection, const QString& codigo);

// Retires an active customer (leaving date today) or reinstates a retired one, stamping the change
// with the moment and the user; answers the new leaving date (null when reinstated), nothing when
// another workstation had removed the customer.
db::Result<std::optional<QDate>> CambiarBaja(Session& session, db::Connection& connection,
                                             const QString& codigo);

// Stores new customers, each with its own columns only (no stamps, no billing flag).
db::Status InsertarCliente(db::Connection& connection, const ClienteFila& fila);
// Every code stored, as the database reads them; and every name with the first customer that has it.
db::Status CargarCodigos(db::Connection& connection, QStringList& codigos);
db::Status CargarNombres(db::Connection& connection, std::vector<Opcion>& clientes);

} // namespace dovra::DatosClientes
