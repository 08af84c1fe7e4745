#pragma once

namespace dovra::customers {

// Registers what the customer functionalities open: FIC_CLI, the customer register.
void registrarCustomers();
// Declares the tables of this register that may be deleted for good and the references its tables make
// (the customers); registrarCustomers() calls it, and so may a test.
void declararReferenciasCustomers();

} // namespace dovra::customers
