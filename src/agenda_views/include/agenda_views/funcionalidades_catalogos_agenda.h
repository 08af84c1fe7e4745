#pragma once

namespace dovra::Agenda {

// Registers what the agenda's catalogues open: AGE_PRE the predefined annotations, AGE_CAT the
// categories, AGE_EST the states and AGE_BUS the annotation search, each a single window; and the picker
// of predefined annotations that the annotation editor offers.
void registrarCatalogosAgenda();

} // namespace dovra::Agenda
