#pragma once

namespace dovra::reports {

// Registers what the functionality FIC_PLA opens: the template manager.
void registrarPlantillas();

} // namespace dovra::reports
