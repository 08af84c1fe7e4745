/*
 * Finds the open agenda views and passes annotation changes on to them. No list of open views is
 * kept: each lookup scans the application's top-level windows for a fixed title. Functions that
 * open views are registered separately, one slot for each view type.
 */
#include <agenda/vistas_agenda.h>

#include <QApplication>
#include <QWidget>
#include <array>

namespace dovra::Agenda {
namespace {

QString titulo(TipoVista tipo) {
    switch (tipo) {
    case TipoVista::Diaria:
        return QStringLiteral("Agenda diaria");
    case TipoVista::Semanal:
        return QStringLiteral("Agenda semanal");
    case TipoVista::Mensual:
        break;
    }
    return QStringLiteral("Agenda mensual");
}

QWidget* vistaAbierta(TipoVista tipo) {
    const QString buscado = titulo(tipo);
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        // The title is the only key, so a view whose window title differs from titulo() counts as
        // closed.
        if (ventana->windowTitle() == buscado) {
            return ventana;
        }
    }
    return nullptr;
}

std::array<AbridorVista, 3>& abridores() {
    static std::array<AbridorVista, 3> registrados;
    return registrados;
}

} // namespace

bool AgendaDiariaAbierta() {
    return vistaAbierta(TipoVista::Diaria) != nullptr;
}

bool AgendaSemanalAbierta() {
    return vistaAbierta(TipoVista::Semanal) != nullptr;
}

bool AgendaMensualAbierta() {
    return vistaAbierta(TipoVista::Mensual) != nullptr;
}

void ActualizarVistas(const Anotacion& anotacion, bool booBorrado) {
    for (const TipoVista tipo : {TipoVista::Diaria, TipoVista::Semanal, TipoVista::Mensual}) {
        // The cast gives null both for a view that is not open and for a window that merely shares
        // the title.
        if (auto* vista = dynamic_cast<VistaAgenda*>(vistaAbierta(tipo))) {
            vista->ActualizarLista(anotacion, booBorrado);
        }
    }
}

QString AvisoBorradoPeriodica() {
    return QStringLiteral("Es una anotación periódica: se borrarán todas sus repeticiones. ");
}

void registrarAbridorVista(TipoVista tipo, AbridorVista abridor) {
    // The enum value is the index, so it must stay within 0 to 2; registering again replaces the
    // earlier entry.
    abridores()[std::size_t(tipo)] = std::move(abridor);
}

const AbridorVista* abridorVista(TipoVista tipo) {
    const AbridorVista& abridor = abridores()[std::size_t(tipo)];
    return abridor ? &abridor : nullptr;
}

} // namespace dovra::Agenda
