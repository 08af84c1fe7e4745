#pragma once

namespace dovra::training {

// Registers the training plan with the dispatcher: GRH_PAF opens the one plan list.
void registrarFormacion();
// Declares the tables of this register that may be deleted for good and the references its tables make
// (the courses; their pupils and teachers refer to users); registrarFormacion() calls it, and so may a test.
void declararReferenciasFormacion();

} // namespace dovra::training
