/*
 * Finds rows still to be announced, claims each in the database and shows a notice for those it
 * wins. EjecutarTanda guards the tick, SondearTabla collects the candidates, and LanzarAvisos
 * claims them one by one through ReclamarSello before showing them.
 */
#include <messaging/secuencia_avisos.h>

#include <messaging/avisos.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/session.h>

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace dovra::Mensajeria {
namespace {

// A static inside a function is built at first use, whichever file calls first.
PresentadorAvisos& presentador() {
    static PresentadorAvisos actual;
    return actual;
}

} // namespace

void setPresentadorAvisos(PresentadorAvisos nuevo) {
    presentador() = std::move(nuevo);
}

// Writes the stamp only if column 1 still holds what was read. With leido Null and sello T, the
// first workstation writes T; a second one then finds T and gets Ajeno.
Reclamo ReclamarSello(db::Connection& connection, const QString& sql, const QVariantList& params,
                      const QVariant& leido, const QVariant& sello) {
    // Another workstation's write ends the tick at once: the claim is made again at a later one.
    const db::NoBusyWait sinEspera(connection);
    db::Recordset fila;
    db::Status status = fila.open(connection, sql, params, db::LockType::Optimistic);
    if (db::isLock(status)) {
        return Reclamo::Ocupado;
    }
    if (!status.ok() || fila.eof()) {
        return Reclamo::Ajeno;
    }
    const QVariant actual = fila.value(1);
    // Null is compared apart because as text it equals an empty string.
    if (actual.isNull() != leido.isNull() || actual.toString() != leido.toString()) {
        return Reclamo::Ajeno;
    }
    status = fila.setValue(1, sello);
    if (status.ok()) {
        status = fila.update();
    }
    if (status.ok()) {
        return Reclamo::Propio;
    }
    fila.cancelUpdate();
    return db::isLock(status) ? Reclamo::Ocupado : Reclamo::Ajeno;
}

void SondearTabla(Session& session, const QString& sql, const QVariantList& params,
                  const EvaluadorCandidatos& evaluar, const std::function<void()>& sonido) {
    QList<Aviso> avisos;
    // Keyed by the notice's key, to find the claim data again; the list keeps the query's order.
    QHash<QString, Candidato> candidatos;
    {
        // Another workstation's write ends the read at once, silently: the next tick reads again.
        const db::NoBusyWait sinEspera(session.cnnConexion);
        db::Recordset filas;
        db::Status status = filas.open(session.cnnConexion, sql, params);
        for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
            if (std::optional<Candidato> candidato = evaluar(filas)) {
                avisos.append(candidato->aviso);
                candidatos.insert(candidato->aviso.clave, *std::move(candidato));
            }
        }
    }
    LanzarAvisos(
        session, avisos,
        [&session, &candidatos](const Aviso& aviso) {
            const Candidato& candidato = candidatos[aviso.clave];
            return ReclamarSello(session.cnnConexion, candidato.reclamo, candidato.parametros,
                                 candidato.leido, candidato.sello);
        },
        sonido);
}

void EjecutarTanda(Session& session, bool& enCurso, const std::function<void()>& tanda) {
    // Skips the tick if one is still running or a transaction is open on the session's connection.
    if (enCurso || session.cnnConexion.transactionLevel() > 0) {
        return;
    }
    enCurso = true;
    struct Fin {
        bool& enCurso;
        ~Fin() { enCurso = false; }
    } fin{enCurso};
    tanda();
}

int LanzarAvisos(Session& session, const QList<Aviso>& candidatos,
                 const std::function<Reclamo(const Aviso&)>& reclamar, const std::function<void()>& sonido) {
    // Kept to give the focus back after the notices; QPointer turns null if the window is
    // destroyed meanwhile.
    const QPointer<QWidget> activa = QApplication::activeWindow();
    int mostrados = 0;
    for (const Aviso& aviso : candidatos) {
        if (mostrados == kMaximoAvisosPorTanda) {
            break;
        }
        const Reclamo reclamo = reclamar(aviso);
        // A lock ends the batch, while a row lost to another is passed over and does not count
        // towards the maximum.
        if (reclamo == Reclamo::Ocupado) {
            break;
        }
        if (reclamo == Reclamo::Ajeno) {
            continue;
        }
        if (presentador()) {
            presentador()(session, aviso);
        } else {
            Avisos::Mostrar(session, aviso);
        }
        ++mostrados;
    }
    if (mostrados > 0) {
        // One sound for the whole batch, and none if nothing was shown.
        sonido();
        if (activa) {
            activa->activateWindow();
        }
    }
    return mostrados;
}

} // namespace dovra::Mensajeria
