#pragma once

#include <agenda_views/categorias_estados.h>

namespace dovra {

// "Categorías" (AGE_CAT): the annotation categories, each a name and one of the 38 category pictures,
// chosen with IconosSel when a category is made and when its picture changes.
class Categorias final : public AgendaCatalogue {
    Q_OBJECT
public:
    static void Mostrar(Session& session);
    static Categorias* cargado();

    explicit Categorias(Session& session);

protected:
    void NuevoElemento() override;

private:
    static AgendaCatalogueSetup Preparar(Categorias* ventana);
    // The picture of the current category, only with write access.
    void CambiarIcono();
};

} // namespace dovra
