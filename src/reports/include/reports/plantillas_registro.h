#pragma once

namespace dovra::reports {

// Registers what the functionality FIC_PLA opens: the template manager.
void registrarPlantillas();
// Declares the tables of this register that may be deleted for good and the references its tables make
// (the export templates); registrarPlantillas() calls it, and so may a test.
void declararReferenciasPlantillas();

} // namespace dovra::reports
