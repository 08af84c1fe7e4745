#pragma once

namespace dovra::access {

// Registers what the functionalities of users and their accounts open: PER_USU, the users register.
void registrarAccess();

} // namespace dovra::access
