#pragma once

namespace dovra::training {

// Registers the training plan with the dispatcher: GRH_PAF opens the one plan list.
void registrarFormacion();

} // namespace dovra::training
