#pragma once

namespace dovra::suggestions {

// Registers what the suggestion functionalities open: SUG_SUG a new entry window each time, RCA_SUG the
// one follow-up list.
void registrarSugerencias();
// Declares the tables of this register that may be deleted for good and the references its tables make
// (a suggestion refers to its author); registrarSugerencias() calls it, and so may a test.
void declararReferenciasSugerencias();

} // namespace dovra::suggestions
