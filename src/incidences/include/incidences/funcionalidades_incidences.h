#pragma once

namespace dovra::incidences {

// Registers the functionalities of the incidence register with the dispatcher.
void registrarIncidences();
// Declares the tables of this register that may be deleted for good and the references its tables make
// (the incidence classes; the deciders and incidences refer to users, an incidence to its customer, supplier
// and class); registrarIncidences() calls it, and so may a test.
void declararReferenciasIncidences();

} // namespace dovra::incidences
