#pragma once

#include <agenda_views/vista_rejilla.h>

class QDateEdit;

namespace dovra::Agenda {

// "Agenda semanal": one user's week, Monday to Sunday, on the time grid; the week is chosen by any of
// its days.
class AgendaSemanal final : public VistaRejilla {
    Q_OBJECT
public:
    // The one week view: the open one brought forward, or a new one on the day's week (today's when
    // invalid).
    static AgendaSemanal* Mostrar(Session& session, const QDate& dia = {});

    explicit AgendaSemanal(Session& session);

    void setDia(const QDate& dia) override;

    QDateEdit* dtpFecha = nullptr;

protected:
    Period periodo() const override;
    QDate diaNuevo() const override;
};

} // namespace dovra::Agenda
