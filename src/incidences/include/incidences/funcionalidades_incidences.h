#pragma once

namespace dovra::incidences {

// Registers the functionalities of the incidence register with the dispatcher.
void registrarIncidences();

} // namespace dovra::incidences
