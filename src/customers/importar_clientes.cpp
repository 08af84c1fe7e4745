/*
 * Turns spreadsheet rows into new customer records and inserts them in one transaction. Importar
 * loads the stored codes and names, has ClientesNuevos build the records without touching the
 * database, then inserts them one by one and commits. The first failure stops the sequence and
 * empties the result, so a caller gets the full list of inserted customers or none.
 */
#include <customers/importar_clientes.h>

#include <db/collation.h>
#include <db/connection.h>
#include <foundation/session.h>

#include <map>
#include <set>

namespace dovra::ImportacionClientes {
namespace {

// Texts as the database compares them: without regard to case.
struct SinMayusculas {
    // Must be a strict less-than: equal texts have to give false both ways round, or the set and
    // the map would not recognise duplicates.
    bool operator()(const QString& izquierda, const QString& derecha) const {
        return db::compareText(izquierda, derecha) < 0;
    }
};

// The principal's lookup takes the first 100 characters of its cell.
constexpr int kNombrePrincipal = 100;

QString texto(const reports::FilaHoja& fila, int columna, int ancho) {
    return reports::TextoDeCelda(fila, columna, ancho);
}

QDate fecha(const reports::FilaHoja& fila, int columna) {
    return reports::FechaDeCelda(fila, columna);
}

} // namespace

db::Status ClientesNuevos(const std::vector<reports::FilaHoja>& filas, const QStringList& codigosGuardados,
                          const std::vector<DatosClientes::Opcion>& guardados,
                          std::vector<ClienteFila>& nuevos) {
    nuevos.clear();
    // Seeded with the stored codes, so a single insert below detects both a customer already saved
    // and a code repeated in the sheet.
    std::set<QString, SinMayusculas> codigos(codigosGuardados.cbegin(), codigosGuardados.cend());
    std::map<QString, const DatosClientes::Opcion*, SinMayusculas> porNombre;
    for (const DatosClientes::Opcion& cliente : guardados) {
        // emplace keeps the first customer of a repeated name. The map points into guardados,
        // which must not change while it is in use.
        porNombre.emplace(cliente.nombre, &cliente);
    }
    for (const reports::FilaHoja& fila : filas) {
        const QString codigo = fila.celdas.value(0).text;
        // A long code is refused rather than cut like the other cells, since a shortened one could
        // coincide with another customer's. The error ends the whole import.
        if (codigo.size() > AnchosCliente::kCodigo) {
            return {db::errors::kIntegrity,
                    QStringLiteral("El código \"%1\" de la fila %2 tiene más de %3 caracteres.")
                        .arg(codigo)
                        .arg(fila.numero)
                        .arg(AnchosCliente::kCodigo)};
        }
        // Existing customers are skipped, not updated. Of two rows with codes A1 and a1, the first
        // is taken and the second passed over.
        if (!codigos.insert(codigo).second) {
            continue;
        }
        ClienteFila cliente;
        cliente.CLI1COD = codigo;
        cliente.CLICNOM = texto(fila, 1, AnchosCliente::kNombre);
        cliente.CLICDIR = texto(fila, 2, AnchosCliente::kDireccion);
        cliente.CLICPEC = texto(fila, 3, AnchosCliente::kPersona);
        cliente.CLICTEL = texto(fila, 4, AnchosCliente::kTelefono);
        cliente.CLICFAX = texto(fila, 5, AnchosCliente::kFax);
        cliente.CLICCOP = texto(fila, 6, AnchosCliente::kCodigoPostal);
        cliente.CLICPRO = texto(fila, 7, AnchosCliente::kProvincia);
        cliente.CLICPOB = texto(fila, 8, AnchosCliente::kPoblacion);
        cliente.CLICNIF = texto(fila, 9, AnchosCliente::kNif);
        cliente.CLICCUE = texto(fila, 10, AnchosCliente::kCuenta);
        cliente.CLICEMA = texto(fila, 11, AnchosCliente::kEmail);
        cliente.CLICWEB = texto(fila, 12, AnchosCliente::kWeb);
        const QString principal = texto(fila, 13, kNombrePrincipal);
        // Principals are sought among stored customers, so one that is itself new in this sheet is
        // not linked. Without a match the code and name stay empty and the row is still imported.
        if (const auto encontrado = porNombre.find(principal);
            !principal.isEmpty() && encontrado != porNombre.end()) {
            cliente.CLI2COD = encontrado->second->codigo;
            cliente.principal = encontrado->second->nombre;
        }
        cliente.CLICOBS = texto(fila, 14, AnchosCliente::kObservaciones);
        cliente.CLIDALT = fecha(fila, 15);
        cliente.CLIDBAJ = fecha(fila, 16);
        nuevos.push_back(std::move(cliente));
    }
    return db::Status::success();
}

db::Status Importar(Session& session, db::Connection& connection, const std::vector<reports::FilaHoja>& filas,
                    std::vector<ClienteFila>& nuevos) {
    nuevos.clear();
    // Opened before the codes are read, so that the reading and the inserts on this connection
    // belong to the same transaction.
    db::TransactionGuard transaccion(connection);
    // Codes as this connection sees them; names as committed, where the principals are looked up.
    QStringList codigos;
    std::vector<DatosClientes::Opcion> guardados;
    db::Status status = DatosClientes::CargarCodigos(connection, codigos);
    if (status.ok()) {
        status = DatosClientes::CargarNombres(session.cnnConexion, guardados);
    }
    if (status.ok()) {
        status = ClientesNuevos(filas, codigos, guardados, nuevos);
    }
    // The status in the condition skips the loop if an earlier step failed and ends it at the
    // first failed insert.
    for (std::size_t i = 0; status.ok() && i < nuevos.size(); ++i) {
        status = DatosClientes::InsertarCliente(connection, nuevos[i]);
    }
    if (status.ok()) {
        status = transaccion.commit();
    }
    // Covers a failed commit too: by then nuevos holds records that were not saved.
    if (!status.ok()) {
        nuevos.clear();
    }
    return status;
}

} // namespace dovra::ImportacionClientes
