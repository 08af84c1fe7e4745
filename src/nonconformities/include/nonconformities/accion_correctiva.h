#pragma once

#include <QtGlobal>

namespace dovra {

struct Session;

// "Acción correctiva": the corrective actions and realisations of one non-conformity, opened from the
// non-conformity list on the number of its selected row; one window per opening.
class AccionCorrectiva {
public:
    static void Abrir(Session& session, qint32 numero);
};

} // namespace dovra
