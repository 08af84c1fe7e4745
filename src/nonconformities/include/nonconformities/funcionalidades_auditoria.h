#pragma once

namespace dovra::nonconformities {

// Registers the audit non-conformity entry (RCA_NAU) with the dispatcher: a new window for every request.
void registrarNoConformidadesAuditoria();

} // namespace dovra::nonconformities
