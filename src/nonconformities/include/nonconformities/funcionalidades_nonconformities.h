#pragma once

namespace dovra::nonconformities {

// Registers the non-conformity list (RCA_NAC) with the dispatcher.
void registrarNoConformidades();
// Declares the tables of this register that may be deleted for good and the references its tables make
// (a corrective action refers to the users who carry it out and verify it); registrarNoConformidades() calls
// it, and so may a test.
void declararReferenciasNoConformidades();

} // namespace dovra::nonconformities
