#pragma once

namespace dovra::reports {

// Registers what the reports' functionality codes open: CON_LOG, the print logo window.
void registrarFuncionalidades();

} // namespace dovra::reports
