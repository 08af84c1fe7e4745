#pragma once

namespace dovra::evaluation {

// Registers the evaluation list (RCA_VAL) with the dispatcher.
void registrarEvaluation();

} // namespace dovra::evaluation
