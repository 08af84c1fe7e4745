#pragma once

namespace dovra::suppliers {

// Registers the suppliers' functionalities with the dispatcher: FIC_PRO, FIC_TIE and RCA_RPA.
void registrarSuppliers();

} // namespace dovra::suppliers
