#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace dovra {
struct Session;
}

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
