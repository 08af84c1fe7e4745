#pragma once

namespace dovra::access {

// Registers what the functionalities of users and their accounts open: PER_USU, the users register.
void registrarAccess();
// Declares the tables of this register that may be deleted for good and the references its tables make
// (users, job positions, groups and profiles, and the references among them); registrarAccess() calls it, and
// so may a test.
void declararReferenciasAccess();

} // namespace dovra::access
