/*
 * Connects the day, week and month views to the rest of the program through two registries. A
 * function code opens a view without giving a day, while the openers by view type take one and
 * start the view afresh. registrarAgendaVistas has to run before either route can find these
 * views.
 */
#include <agenda_views/funcionalidades_agenda_vistas.h>

#include <agenda/vistas_agenda.h>
#include <agenda_views/agenda_diaria.h>
#include <agenda_views/agenda_mensual.h>
#include <agenda_views/agenda_semanal.h>

#include <foundation/funcionalidades.h>

#include <QPointer>

namespace dovra::Agenda {
namespace {

// The calendar opens a view afresh on its day: an open one closes first.
template <class Vista> void abrirEnDia(Session& session, const QDate& dia) {
    // Closing may already destroy the window; the QPointer then becomes null and the delete below
    // does nothing.
    if (QPointer<Vista> abierta = openWindow<Vista>(); abierta) {
        abierta->close();
        delete abierta.data();
    }
    static_cast<void>(Vista::Mostrar(session, dia));
}

} // namespace

void registrarAgendaVistas() {
    registrarFuncionalidad(QStringLiteral("AGE_DIA"),
                           [](Session& session) { static_cast<void>(AgendaDiaria::Mostrar(session)); });
    registrarFuncionalidad(QStringLiteral("AGE_SEM"),
                           [](Session& session) { static_cast<void>(AgendaSemanal::Mostrar(session)); });
    registrarFuncionalidad(QStringLiteral("AGE_MES"),
                           [](Session& session) { static_cast<void>(AgendaMensual::Mostrar(session)); });
    registrarAbridorVista(TipoVista::Diaria, &abrirEnDia<AgendaDiaria>);
    registrarAbridorVista(TipoVista::Semanal, &abrirEnDia<AgendaSemanal>);
    registrarAbridorVista(TipoVista::Mensual, &abrirEnDia<AgendaMensual>);
}

} // namespace dovra::Agenda
