/*
 * Configures the shared catalogue window for annotation states and adds no behaviour of its own:
 * creating, renaming and deleting are those of AgendaCatalogue.
 */
#include <agenda_views/estados.h>

#include <agenda_views/iconos_catalogos.h>

namespace dovra {

void TiposEstado::Mostrar(Session& session) {
    showSingleLoaded<TiposEstado>(session);
}

TiposEstado* TiposEstado::cargado() {
    return openWindow<TiposEstado>();
}

// With no hint text the base computes the list height from the window and adds no help line.
// States have no icon column, so the image function ignores the row and returns one fixed key,
// which must match the one in IconosCatalogos::Estados(). Both named separators disappear without
// write access.
TiposEstado::TiposEstado(Session& session)
    : AgendaCatalogue(session,
                      {.window = {.name = QStringLiteral("TiposEstado"),
                                  .caption = QStringLiteral("Tipos de estado de anotaciones"),
                                  .flags = kFixedWindow,
                                  .widthTwips = 9675,
                                  .heightTwips = 5250,
                                  .helpKey = QStringLiteral("AGE_EST"),
                                  .deleteOnClose = true},
                       .tabla = &CatalogosAgenda::TablaEstados(),
                       .titulo = QStringLiteral("Listado de tipos de estado de anotaciones"),
                       .dibujo = IconosCatalogos::Titulo("titulo_estados"),
                       .captionNombre = QStringLiteral("Modificar nombre"),
                       .captionNuevo = QStringLiteral("Nuevo"),
                       .separadoresSinEscritura = {QStringLiteral("mnuSep1"), QStringLiteral("mnuSep2")},
                       .imagenes = IconosCatalogos::Estados(),
                       .imagen = [](const CatalogosAgenda::Fila&) { return QStringLiteral("ICONO"); }}) {}

} // namespace dovra
