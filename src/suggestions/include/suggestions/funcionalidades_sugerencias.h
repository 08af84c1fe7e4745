#pragma once

namespace dovra::suggestions {

// Registers what the suggestion functionalities open: SUG_SUG a new entry window each time, RCA_SUG the
// one follow-up list.
void registrarSugerencias();

} // namespace dovra::suggestions
