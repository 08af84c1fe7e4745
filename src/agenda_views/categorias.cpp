/*
 * Configures the shared catalogue window for categories and adds the one thing they have of their
 * own, an icon per row. Preparar describes the table, texts and commands to AgendaCatalogue, which
 * does the loading, renaming and deleting. Creating a category and changing its icon both confirm
 * write permission first and then open the IconosSel picker; without a picked icon nothing is
 * written.
 */
#include <agenda_views/categorias.h>

#include <agenda_views/iconos_catalogos.h>
#include <agenda_views/iconos_sel.h>
#include <db/recordset.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>

namespace dovra {

// Runs before the base class is constructed, so ventana may only be stored in the command's
// callback here, not used.
AgendaCatalogueSetup Categorias::Preparar(Categorias* ventana) {
    ListCommand icono = ListCommand::command(IconosCatalogos::Carpeta(), "mnuIcono", "Cambiar icono ...", "",
                                             "", "", false, [ventana] { ventana->CambiarIcono(); });
    // The image key is the icon number as text, as in the keys of IconosCatalogos::Categorias(): a
    // row with icono 7 takes the picture stored under "7".
    return {.window = {.name = QStringLiteral("Categorias"),
                       .caption = QStringLiteral("Categorías"),
                       .flags = kFixedWindow,
                       .widthTwips = 9660,
                       .heightTwips = 5370,
                       .helpKey = QStringLiteral("AGE_CAT"),
                       .deleteOnClose = true},
            .tabla = &CatalogosAgenda::TablaCategorias(),
            .titulo = QStringLiteral("Listado de categorías"),
            .dibujo = IconosCatalogos::Titulo("titulo_categorias"),
            .pista = QStringLiteral("Haga doble clic sobre la categoría para modificar el icono asociado"),
            .propias = {icono},
            .captionNombre = QStringLiteral("Cambiar nombre"),
            .captionNuevo = QStringLiteral("Nuevo ..."),
            .abre = QStringLiteral("mnuIcono"),
            .teclas = {{QKeyCombination(Qt::Key_Space), QStringLiteral("mnuIcono")}},
            .separadoresSinEscritura = {QStringLiteral("mnuSep1")},
            .desactivadasSinEscritura = {QStringLiteral("mnuIcono")},
            .imagenes = IconosCatalogos::Categorias(),
            .imagen = [](const CatalogosAgenda::Fila& fila) { return QString::number(fila.icono); }};
}

void Categorias::Mostrar(Session& session) {
    showSingleLoaded<Categorias>(session);
}

Categorias* Categorias::cargado() {
    return openWindow<Categorias>();
}

Categorias::Categorias(Session& session) : AgendaCatalogue(session, Preparar(this)) {}

// The icon is chosen before AnadirNuevo takes a key, so cancelling the picker uses up no key.
void Categorias::NuevoElemento() {
    if (!ConfirmarEscritura()) {
        return;
    }
    setBusyPointer();
    const std::optional<int> icono = IconosSel::Elegir(this);
    setDefaultPointer();
    if (icono) {
        AnadirNuevo(*icono);
    }
    lista().focusList();
}

void Categorias::CambiarIcono() {
    // Permission is asked last, so an empty list or a missing current row ends here without any
    // prompt.
    if (!booAccesoEscritura() || lista().count() == 0 || lista().current() < 0 || !ConfirmarEscritura()) {
        return;
    }
    const int posicion = lista().current();
    const QString codigo = lista().code(posicion);
    setBusyPointer();
    const std::optional<int> icono = IconosSel::Elegir(this);
    setDefaultPointer();
    if (!icono) {
        return;
    }
    const db::Result<bool> encontrado = CatalogosAgenda::CambiarIcono(conexion(), codigo.toInt(), *icono);
    if (!encontrado.ok()) {
        db::Recordset sinRegistro;
        Ficheros::MostrarErrorRegistro(
            this, sinRegistro, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al modificar el valor."),
            encontrado.status());
        return;
    }
    // No error but false means that the row no longer exists in the table, so it leaves the list
    // too.
    if (!encontrado.value()) {
        QuitarBorrado(codigo);
        return;
    }
    MarcarModificado();
    // The row is rebuilt from the name already on display, without reading the table again.
    lista().refreshRow(FilaDe({codigo.toInt(), lista().text(posicion, 0), *icono, false}));
}

} // namespace dovra
