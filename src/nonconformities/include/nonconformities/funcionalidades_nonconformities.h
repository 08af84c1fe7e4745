#pragma once

namespace dovra::nonconformities {

// Registers the non-conformity list (RCA_NAC) with the dispatcher.
void registrarNoConformidades();

} // namespace dovra::nonconformities
