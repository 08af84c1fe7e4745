#pragma once

namespace dovra::Agenda {

// Registers the day, week and month views: the functionalities AGE_DIA, AGE_SEM and AGE_MES open the one
// window of each, and the year calendar opens them on a chosen day.
void registrarAgendaVistas();

} // namespace dovra::Agenda
