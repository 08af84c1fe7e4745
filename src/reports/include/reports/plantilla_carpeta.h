#pragma once

#include <QString>

namespace dovra::reports {

// The folder that holds the copies of the templates the user is editing: under the user's own data
// folder of the program, readable by the user alone. Copies left there when the manager closed are
// found there again the next time the template is opened. Empty when the folder cannot be made.
QString CarpetaEdicionPlantillas();

} // namespace dovra::reports
