#pragma once

#include <agenda_views/categorias_estados.h>

namespace dovra {

// "Tipos de estado de anotaciones" (AGE_EST): the annotation states, each a name; every state shows the
// same picture.
class TiposEstado final : public AgendaCatalogue {
    Q_OBJECT
public:
    static void Mostrar(Session& session);
    static TiposEstado* cargado();

    explicit TiposEstado(Session& session);
};

} // namespace dovra
