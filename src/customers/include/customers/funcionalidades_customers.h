#pragma once

namespace dovra::customers {

// Registers what the customer functionalities open: FIC_CLI, the customer register.
void registrarCustomers();

} // namespace dovra::customers
