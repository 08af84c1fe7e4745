#pragma once

namespace dovra::personnel {

// Registers what the functionalities of employees and job positions open: GRH_EMP, the employee list, and
// GRH_CAR, the job positions.
void registrarPersonal();

} // namespace dovra::personnel
