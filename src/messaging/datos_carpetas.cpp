/*
 * Reads, shows and changes a user's message folders, kept in MENCAR as rows that name their
 * parent, with 0 for the top level. CargarCarpetas gives the flat list from which AnadirCarpetas
 * builds the tree and EliminarCarpeta works out what lies below a folder. Neither trusts the
 * parents: missing ones and loops are dealt with in memory.
 */
#include <messaging/datos_carpetas.h>

#include <messaging/imagenes_mensajeria.h>
#include <messaging/mensajeria.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/key_counters.h>
#include <foundation/session.h>

#include <QHash>
#include <QSet>
#include <QTreeWidgetItem>

namespace dovra::Mensajeria {

db::Status CargarCarpetas(db::Connection& connection, const QString& usuario,
                          std::vector<Carpeta>& carpetas) {
    // The list is emptied first; after a failure it holds only the rows read up to then.
    carpetas.clear();
    db::Recordset filas;
    db::Status status = filas.open(
        connection,
        QStringLiteral(
            "SELECT CAR1COD, CARCNOM, CAR2COD FROM MENCAR WHERE USU2COD = ? ORDER BY CAR2COD, CAR1COD"),
        {usuario});
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        carpetas.push_back({filas.value(0).toInt(), filas.value(1).toString(), filas.value(2).toInt()});
    }
    return status;
}

void AnadirCarpetas(QTreeWidgetItem* raiz, const std::vector<Carpeta>& carpetas) {
    QHash<qint32, QTreeWidgetItem*> nodos;
    QHash<qint32, qint32> padres;
    for (const Carpeta& carpeta : carpetas) {
        padres.insert(carpeta.codigo, carpeta.padre);
    }
    // A parent that is gone, or a chain of parents that comes back to the folder, puts it at the top.
    const auto bajoRaiz = [&padres](qint32 codigo) {
        QSet<qint32> vistos{codigo};
        // Follows the whole chain up to 0, so a break further up counts too: if 9 is gone, 8 under
        // 9 and 7 under 8 both go to the root.
        for (qint32 padre = padres.value(codigo); padre != 0; padre = padres.value(padre)) {
            if (!padres.contains(padre) || vistos.contains(padre)) {
                return true;
            }
            vistos.insert(padre);
        }
        return false;
    };
    std::vector<const Carpeta*> pendientes;
    for (const Carpeta& carpeta : carpetas) {
        pendientes.push_back(&carpeta);
    }
    // Parents first; each pass places at least one folder, the rest wait for their parent.
    while (!pendientes.empty()) {
        std::vector<const Carpeta*> siguientes;
        for (const Carpeta* carpeta : pendientes) {
            // The node of a parent not yet placed is null, which sends the folder to the next
            // pass.
            QTreeWidgetItem* padre =
                carpeta->padre == 0 || bajoRaiz(carpeta->codigo) ? raiz : nodos.value(carpeta->padre);
            if (!padre) {
                siguientes.push_back(carpeta);
                continue;
            }
            auto* nodo = new QTreeWidgetItem(padre, {carpeta->nombre});
            nodo->setData(0, Qt::UserRole, QStringLiteral("C%1").arg(carpeta->codigo));
            nodo->setIcon(0, ImagenesMensajeria::Fila(QStringLiteral("CARPETAC")));
            // Lets the user edit the name in the tree itself.
            nodo->setFlags(nodo->flags() | Qt::ItemIsEditable);
            nodos.insert(carpeta->codigo, nodo);
        }
        // A pass that places nothing would repeat for ever, so it ends the loop.
        if (siguientes.size() == pendientes.size()) {
            break;
        }
        pendientes = std::move(siguientes);
    }
}

db::Status CrearCarpeta(Session& session, db::Connection& connection, qint32 padre, Carpeta& creada) {
    const Conexion::TakenKey clave =
        Conexion::ObtenerClaveTecnica(session.cnnConexion, QStringLiteral("MENCAR"));
    if (!clave.ok()) {
        return clave.status();
    }
    // Filled before the insert, so creada describes a real folder only when the returned status is
    // ok.
    creada = {clave.value(), QStringLiteral("Sin nombre"), padre};
    return connection.execute(
        QStringLiteral("INSERT INTO MENCAR (CAR1COD, USU2COD, CARCNOM, CAR2COD) VALUES (?, ?, ?, ?)"),
        {creada.codigo, session.strUsuario, creada.nombre, padre});
}

// nombreLeido is the name the caller last saw. If the row now has another, the result is
// kRowChanged and that other change is not overwritten; a folder that is gone gives kRowDeleted.
db::Status RenombrarCarpeta(db::Connection& connection, const QString& usuario, qint32 codigo,
                            const QString& nombreLeido, const QString& nombreNuevo) {
    db::Recordset fila;
    db::Status status = fila.open(
        connection, QStringLiteral("SELECT CAR1COD, CARCNOM FROM MENCAR WHERE CAR1COD = ? AND USU2COD = ?"),
        {codigo, usuario}, db::LockType::Optimistic);
    if (!status.ok()) {
        return status;
    }
    if (fila.eof()) {
        return db::Status(db::errors::kRowDeleted, QStringLiteral("La carpeta ya no existe."));
    }
    if (fila.value(1).toString() != nombreLeido) {
        return db::Status(db::errors::kRowChanged, QStringLiteral("La carpeta ha cambiado de nombre."));
    }
    // A name that is too long is cut, so what is stored can differ from what was typed.
    status = fila.setValue(QStringLiteral("CARCNOM"), nombreNuevo.left(kLongitudNombreCarpeta));
    return status.ok() ? fila.update() : status;
}

// No transaction is opened here: on a failure it returns with the earlier deletions done, so a
// caller wanting all or nothing must open one on the connection.
db::Status EliminarCarpeta(db::Connection& connection, const QString& usuario, qint32 codigo,
                           const std::vector<Carpeta>& carpetas) {
    // The folder and everything below it, each once, whatever the parents say.
    std::vector<qint32> orden{codigo};
    QSet<qint32> vistas{codigo};
    // orden grows inside the loop, hence the index: push_back could invalidate an iterator.
    for (std::size_t i = 0; i < orden.size(); ++i) {
        for (const Carpeta& hija : carpetas) {
            if (hija.padre == orden[i] && !vistas.contains(hija.codigo)) {
                vistas.insert(hija.codigo);
                orden.push_back(hija.codigo);
            }
        }
    }
    // Backwards, so subfolders go before their parent. If 1 holds 2 and 3, and 2 holds 4, orden is
    // 1, 2, 3, 4 and 4 is deleted first.
    for (auto carpeta = orden.rbegin(); carpeta != orden.rend(); ++carpeta) {
        db::Recordset mensajes;
        db::Status status = mensajes.open(
            connection, QStringLiteral("SELECT MEN1COD FROM MENMEN WHERE CAR2COD = ?"), {*carpeta});
        QList<qint32> codigos;
        for (; status.ok() && !mensajes.eof(); status = mensajes.moveNext()) {
            // The codes are gathered first, so that the query is not being walked while
            // BorrarMensaje changes the messages.
            codigos << mensajes.value(0).toInt();
        }
        for (qint32 mensaje : codigos) {
            if (status.ok()) {
                status = BorrarMensaje(connection, mensaje, usuario);
            }
        }
        if (status.ok()) {
            status = connection.execute(
                QStringLiteral("DELETE FROM MENCAR WHERE CAR1COD = ? AND USU2COD = ?"), {*carpeta, usuario});
        }
        if (!status.ok()) {
            return status;
        }
    }
    return {};
}

} // namespace dovra::Mensajeria
