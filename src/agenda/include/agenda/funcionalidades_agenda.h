#pragma once

namespace dovra::Agenda {

// Registers what the agenda core's functionalities open: AGE_NUE a new annotation editor each time,
// AGE_ANO the one year calendar.
void registrarAgenda();

} // namespace dovra::Agenda
