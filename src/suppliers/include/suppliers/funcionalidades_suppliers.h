#pragma once

namespace dovra::suppliers {

// Registers the suppliers' functionalities with the dispatcher: FIC_PRO, FIC_TIE and RCA_RPA.
void registrarSuppliers();
// Declares the tables of this register that may be deleted for good and the references its tables make
// (the suppliers and their evaluation types, which a supplier refers to); registrarSuppliers() calls it, and
// so may a test.
void declararReferenciasSuppliers();

} // namespace dovra::suppliers
