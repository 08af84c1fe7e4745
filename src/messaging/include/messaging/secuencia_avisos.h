#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace dovra {
struct Session;
namespace db {
class Connection;
class Recordset;
} // namespace db
} // namespace dovra

// How every alert poll raises its alerts: the new messages, the agenda's annotations and the planned
// pick-ups each find their candidates, then hand them here.
namespace dovra::Mensajeria {

// One thing to announce: its kind ("M" message, "A" annotation due, "V" annotation's advance alert, "P"
// pick-up), the key of its row and, for a pick-up, its date and time.
struct Aviso {
    QString tipo;
    QString clave;
    QDateTime fecha;
};

// What claiming a candidate gave: this workstation wrote its stamp and committed (Propio), another had
// already announced it or it is gone (Ajeno: skipped), or the database is busy (Ocupado: the tick ends,
// the rest comes at a later tick).
enum class Reclamo { Propio, Ajeno, Ocupado };

// Claims a candidate for this workstation: its stamp column (the second column of sql, which reads the
// candidate's row by the bound params) becomes sello, written at once and applied only while the column
// still holds leido, what the poll found there. A row gone or stamped meanwhile is another's.
Reclamo ReclamarSello(db::Connection& connection, const QString& sql, const QVariantList& params,
                      const QVariant& leido, const QVariant& sello);

// A thing to announce and the stamp that claims it: the second column of the row reclamo reads with
// parametros, what the poll read there and what the claim writes.
struct Candidato {
    Aviso aviso;
    QString reclamo;
    QVariantList parametros;
    QVariant leido;
    QVariant sello;
};
using EvaluadorCandidatos = std::function<std::optional<Candidato>(const db::Recordset& fila)>;

// The tick of a poll whose rows carry their stamp: reads the candidate rows (sql with params), asks evaluar
// what each announces, and raises those alerts, each claimed by its stamp (ReclamarSello).
void SondearTabla(Session& session, const QString& sql, const QVariantList& params,
                  const EvaluadorCandidatos& evaluar, const std::function<void()>& sonido);

// Runs one tick of a poll unless that poll's tick is already running (enCurso) or the main connection is
// inside a transaction a window holds: a tick never waits on the user nor runs inside his writes.
void EjecutarTanda(Session& session, bool& enCurso, const std::function<void()>& tanda);

// At most this many alerts a tick; the rest come at the next ticks.
inline constexpr int kMaximoAvisosPorTanda = 5;

// Claims each candidate in turn and shows its window once the claim is committed, so an alert is never
// shown twice, whatever workstation the user is logged in at and whatever fails later. Plays sonido once
// when an alert was shown and gives the focus back to the window that had it. Answers how many showed.
int LanzarAvisos(Session& session, const QList<Aviso>& candidatos,
                 const std::function<Reclamo(const Aviso&)>& reclamar, const std::function<void()>& sonido);

// What showing an alert does: a new Avisos window by default; tests record the alerts instead.
using PresentadorAvisos = std::function<void(Session& session, const Aviso& aviso)>;
void setPresentadorAvisos(PresentadorAvisos presentador);

// The message poll, which the main window's Timer3 runs every five seconds: the user's unannounced
// messages, each claimed and shown once. A tick never re-enters itself.
void SondeoMensajes(Session& session);

} // namespace dovra::Mensajeria
