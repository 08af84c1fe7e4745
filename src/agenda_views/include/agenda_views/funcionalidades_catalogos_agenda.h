#pragma once

namespace dovra::Agenda {

// Registers what the agenda's catalogues open: AGE_PRE the predefined annotations, AGE_CAT the
// categories, AGE_EST the states and AGE_BUS the annotation search, each a single window; and the picker
// of predefined annotations that the annotation editor offers.
void registrarCatalogosAgenda();
// Declares the tables of this register that may be deleted for good and the references its tables make
// (the categories, states and predefined annotations; annotations, stored and predefined, refer to a category
// and a state); registrarCatalogosAgenda() calls it, and so may a test.
void declararReferenciasCatalogosAgenda();

} // namespace dovra::Agenda
