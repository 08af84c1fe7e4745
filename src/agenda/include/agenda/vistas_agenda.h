#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace dovra {
struct Session;
}

namespace dovra::Agenda {

struct Anotacion;

// The day, week and month views, which the agenda views' subsystem builds: each is a window captioned
// "Agenda diaria", "Agenda semanal" or "Agenda mensual" (kept while it is open) that implements this
// interface. The editor tells the open ones about every annotation it saves or deletes, once the
// change is committed; each view decides itself whether the annotation belongs in what it shows.
class VistaAgenda {
public:
    virtual ~VistaAgenda() = default;
    virtual void ActualizarLista(const Anotacion& anotacion, bool booBorrado) = 0;
};

enum class TipoVista { Diaria, Semanal, Mensual };

// Whether a window captioned exactly so (case counts) is loaded.
bool AgendaDiariaAbierta();
bool AgendaSemanalAbierta();
bool AgendaMensualAbierta();

// Tells the open views, day, week and month in that order.
void ActualizarVistas(const Anotacion& anotacion, bool booBorrado);

// The sentence a deletion question adds when a recurring annotation is among those to delete.
QString AvisoBorradoPeriodica();

// Opens a view on a day (the month view on the day's month), closing the open one first. The views'
// subsystem registers them; the year calendar offers only the views registered.
using AbridorVista = std::function<void(Session& session, const QDate& dia)>;
void registrarAbridorVista(TipoVista tipo, AbridorVista abridor);
const AbridorVista* abridorVista(TipoVista tipo);

} // namespace dovra::Agenda
