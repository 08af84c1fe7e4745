#pragma once

namespace dovra::Agenda {

// Registers what the agenda core's functionalities open: AGE_NUE a new annotation editor each time,
// AGE_ANO the one year calendar; the annotation and pick-up polls and the alert kinds "A" and "V".
void registrarAgenda();
// Declares the tables of this register that may be deleted for good and the references its tables make
// (the annotations); registrarAgenda() calls it, and so may a test.
void declararReferenciasAgenda();

} // namespace dovra::Agenda
