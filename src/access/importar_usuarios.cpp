/*
 * Adds the employees of a spreadsheet to ACCUSU, leaving out codes already stored. Importar checks
 * the whole sheet first, then reads the stored codes and the names of positions and profiles, has
 * EmpleadosNuevos build the records in memory and inserts them, all in one transaction. The first
 * failure skips the remaining steps and empties nuevos, so the caller receives the records of a
 * committed import or none.
 */
#include <access/importar_usuarios.h>

#include <access/empleado_columnas.h>
#include <db/collation.h>
#include <db/connection.h>
#include <db/recordset.h>

#include <map>
#include <set>

namespace dovra::ImportacionEmpleados {
namespace {

// Two texts count as the same when neither sorts before the other under db::compareText, so the
// set of codes and the name indexes both follow that comparison instead of QString's own.
struct SinMayusculas {
    bool operator()(const QString& izquierda, const QString& derecha) const {
        return db::compareText(izquierda, derecha) < 0;
    }
};
using PorNombre = std::map<QString, const Nombre*, SinMayusculas>;

// The lowest code of each name.
PorNombre porNombre(const std::vector<Nombre>& nombres) {
    PorNombre indice;
    for (const Nombre& nombre : nombres) {
        // With codes 7 and 3 under one name, 7 goes in first and 3 then replaces it. The index
        // holds pointers into the vector, which must outlive it and not grow meanwhile.
        auto [sitio, nuevo] = indice.emplace(nombre.nombre, &nombre);
        if (!nuevo && nombre.codigo < sitio->second->codigo) {
            sitio->second = &nombre;
        }
    }
    return indice;
}

const Nombre* buscar(const PorNombre& indice, const QString& nombre) {
    // An empty cell matches nothing, even if a stored position or profile has an empty name.
    if (nombre.isEmpty()) {
        return nullptr;
    }
    const auto encontrado = indice.find(nombre);
    return encontrado == indice.end() ? nullptr : encontrado->second;
}

db::Status leerNombres(db::Connection& connection, const QString& sql, std::vector<Nombre>& nombres) {
    db::Recordset filas;
    db::Status status = filas.open(connection, sql);
    // A failed moveNext ends the loop and is the status returned; the names read up to then stay
    // in the vector.
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        nombres.push_back({static_cast<qint32>(filas.value(0).toLongLong()), filas.value(1).toString()});
    }
    return status;
}

// A text column takes an empty text, never Null, from an empty cell.
QVariant texto(const QString& valor) {
    return valor.isNull() ? QVariant(QString::fromLatin1("")) : QVariant(valor);
}

db::Status insertar(db::Connection& connection, const EmpleadoFila& e) {
    // Values are bound by position, so the seventeen columns, marks and values must keep the same
    // order. It differs from the sheet's: USUCLUN comes before USUDFEN here and after it there.
    return connection.execute(
        QStringLiteral(
            "INSERT INTO ACCUSU (USU1COD, USUCNOM, CAR2COD, PER2COD, USUCEMA, USUCNIF, USUCNSS, USUCTEL, "
            "USUCMOV, USUCDIR, USUCCOP, USUCPRO, USUCPOB, USUCLUN, USUDFEN, USUDADM, USUDBAJ) VALUES (?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {e.USU1COD, texto(e.USUCNOM), e.CAR2COD, e.PER2COD, texto(e.USUCEMA), texto(e.USUCNIF),
         texto(e.USUCNSS), texto(e.USUCTEL), texto(e.USUCMOV), texto(e.USUCDIR), texto(e.USUCCOP),
         texto(e.USUCPRO), texto(e.USUCPOB), texto(e.USUCLUN), ColumnasEmpleado::Fecha(e.USUDFEN),
         ColumnasEmpleado::Fecha(e.USUDADM), ColumnasEmpleado::Fecha(e.USUDBAJ)});
}

} // namespace

std::vector<Nuevo> EmpleadosNuevos(const std::vector<reports::FilaHoja>& filas,
                                   const QStringList& codigosGuardados, const std::vector<Nombre>& cargos,
                                   const std::vector<Nombre>& perfiles) {
    using reports::FechaDeCelda;
    using reports::TextoDeCelda;
    std::set<QString, SinMayusculas> codigos(codigosGuardados.cbegin(), codigosGuardados.cend());
    const PorNombre cargoDe = porNombre(cargos);
    const PorNombre perfilDe = porNombre(perfiles);
    std::vector<Nuevo> nuevos;
    for (const reports::FilaHoja& hoja : filas) {
        const QString codigo = hoja.celdas.value(0).text;
        // The set starts with the stored codes and grows with each row, so a code repeated within
        // the sheet is skipped as well and its first row wins.
        if (!codigos.insert(codigo).second) {
            continue;
        }
        Nuevo nuevo;
        EmpleadoFila& e = nuevo.fila;
        e.USU1COD = codigo;
        // Cell numbers count from 0 at column A, so 4 is column E and 13 is column N.
        e.USUCNOM = TextoDeCelda(hoja, 1, 255);
        // A name that is not found does not reject the row: the code keeps the value it was
        // created with. When found, the stored spelling is kept for display, not the cell's.
        if (const Nombre* cargo = buscar(cargoDe, hoja.celdas.value(2).text)) {
            e.CAR2COD = cargo->codigo;
            nuevo.cargo = cargo->nombre;
        }
        if (const Nombre* perfil = buscar(perfilDe, hoja.celdas.value(3).text)) {
            e.PER2COD = perfil->codigo;
            nuevo.perfil = perfil->nombre;
        }
        e.USUCEMA = TextoDeCelda(hoja, 4, 100);
        e.USUCNIF = TextoDeCelda(hoja, 5, 15);
        e.USUCNSS = TextoDeCelda(hoja, 6, 50);
        e.USUCTEL = TextoDeCelda(hoja, 7, 50);
        e.USUCMOV = TextoDeCelda(hoja, 8, 50);
        e.USUCDIR = TextoDeCelda(hoja, 9, 255);
        e.USUCCOP = TextoDeCelda(hoja, 10, 10);
        e.USUCPRO = TextoDeCelda(hoja, 11, 100);
        e.USUCPOB = TextoDeCelda(hoja, 12, 100);
        e.USUDFEN = FechaDeCelda(hoja, 13);
        e.USUCLUN = TextoDeCelda(hoja, 14, 100);
        e.USUDADM = FechaDeCelda(hoja, 15);
        e.USUDBAJ = FechaDeCelda(hoja, 16);
        nuevos.push_back(std::move(nuevo));
    }
    return nuevos;
}

db::Status ComprobarFilas(const std::vector<reports::FilaHoja>& filas) {
    constexpr int kLargoCodigo = 15;
    constexpr int kFechaNacimiento = 13;
    constexpr int kUltimaLeida = 14; // column O; P and Q are dates, read as none when they hold no date
    for (const reports::FilaHoja& hoja : filas) {
        for (int columna = 0; columna <= kUltimaLeida; ++columna) {
            // The birth date in column N is passed over like the other dates. The first error cell
            // ends the check, and is named as in the sheet: column index 2 in row 5 gives "C5".
            if (columna != kFechaNacimiento &&
                hoja.celdas.value(columna).kind == spreadsheet::CellKind::Error) {
                return {db::errors::kInvalidArgument, QStringLiteral("La celda %1%2 tiene un valor de error.")
                                                          .arg(QChar(u'A' + columna))
                                                          .arg(hoja.numero)};
            }
        }
        // The code is refused when too long, not cut, since EmpleadosNuevos takes its text as it
        // stands: 15 characters pass, 16 do not.
        if (hoja.celdas.value(0).text.size() > kLargoCodigo) {
            return {db::errors::kInvalidArgument,
                    QStringLiteral("El código de la fila %1 tiene más de %2 caracteres.")
                        .arg(hoja.numero)
                        .arg(kLargoCodigo)};
        }
    }
    return db::Status::success();
}

db::Status Importar(db::Connection& connection, const std::vector<reports::FilaHoja>& filas,
                    std::vector<Nuevo>& nuevos) {
    nuevos.clear();
    // Checked before the transaction begins, so a sheet that is refused never reaches the
    // database.
    if (db::Status status = ComprobarFilas(filas); !status.ok()) {
        return status;
    }
    db::TransactionGuard transaccion(connection);
    QStringList codigos;
    std::vector<Nombre> cargos;
    std::vector<Nombre> perfiles;
    db::Recordset guardados;
    db::Status status = guardados.open(connection, QStringLiteral("SELECT USU1COD FROM ACCUSU"));
    for (; status.ok() && !guardados.eof(); status = guardados.moveNext()) {
        codigos << guardados.value(0).toString();
    }
    if (status.ok()) {
        status = leerNombres(connection, QStringLiteral("SELECT CAR1COD, CARCDES FROM ACCCAR"), cargos);
    }
    if (status.ok()) {
        status = leerNombres(connection, QStringLiteral("SELECT PER1COD, PERCDES FROM ACCPER"), perfiles);
    }
    if (status.ok()) {
        nuevos = EmpleadosNuevos(filas, codigos, cargos, perfiles);
    }
    // The status is tested before each insert, so the first one that fails ends the loop and the
    // commit below is not attempted.
    for (std::size_t i = 0; status.ok() && i < nuevos.size(); ++i) {
        status = insertar(connection, nuevos[i].fila);
    }
    if (status.ok()) {
        status = transaccion.commit();
    }
    // A failed commit comes through here too, so records that were inserted but not committed are
    // not handed back as imported.
    if (!status.ok()) {
        nuevos.clear();
    }
    return status;
}

} // namespace dovra::ImportacionEmpleados
