/*
 * Lets the user choose one predefined annotation from a modal list and hands its code to the
 * caller. Elegir is the way in: it builds the picker, shows it and converts the picked row's code
 * to a number. The constructor fills the list before the dialog is shown, reading the catalogue
 * descriptions first because the rows are built from them.
 */
#include <agenda_views/anotaciones_predefinidas_sel.h>

#include <agenda_views/categorias_estados_datos.h>
#include <agenda_views/categorias_estados_transaccion.h>
#include <agenda_views/iconos_catalogos.h>
#include <agenda_views/predefinidas_lista.h>
#include <foundation/prompts.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QLabel>

namespace dovra {

AnotacionesPredefinidasSel::AnotacionesPredefinidasSel(Session& session, QWidget* owner)
    : PickerBase(owner, {.name = QStringLiteral("AnotacionesPredefinidasSel"),
                         .caption = QStringLiteral("Selección de anotación predefinida"),
                         .title = QStringLiteral("Listado de anotaciones predefinidas"),
                         .titlePicture = IconosCatalogos::Titulo("titulo_predefinidas"),
                         .widthTwips = 9960,
                         .heightTwips = 5385,
                         .listTwips = QRect(600, 840, 7575, 4095),
                         .columns = Predefinidas::ColumnasSelector(),
                         .nameColumn = 0,
                         .withoutRow = PickerSetup::WithoutRow::ClosesUnlessEmpty,
                         .newCard = {},
                         .newGrant = {}}) {
    lista().model().setImages(IconosCatalogos::Categorias());
    CatalogosAgenda::Descripciones descripciones;
    std::vector<Predefinidas::Predefinida> filas;
    db::Status status = CatalogosAgenda::LeerDescripciones(session.cnnConexion, descripciones);
    // The rows are read only once the descriptions are there. On a failure the list is still
    // loaded with whatever was read, nothing if the descriptions failed, and the error is told
    // afterwards.
    if (status.ok()) {
        status = Predefinidas::Cargar(session.cnnConexion, session.strUsuario, filas);
    }
    std::vector<ListRow> mostradas;
    for (const Predefinidas::Predefinida& fila : filas) {
        mostradas.push_back(Predefinidas::FilaLista(fila, descripciones, false));
    }
    lista().load(std::move(mostradas));
    if (!status.ok()) {
        MostrarErrorTabla(this, status);
    }
    auto* label1 = new QLabel(QStringLiteral("Haga doble clic sobre el elemento para seleccionar "), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(twipsRect(960, 5040, 6735, 255));
    addHelpPicture();
}

// Returns no value when the dialog ends without a pick, so the caller can tell that apart from a
// code.
std::optional<qint32> AnotacionesPredefinidasSel::Elegir(Session& session, QWidget* owner) {
    AnotacionesPredefinidasSel selector(session, owner);
    showModal(selector);
    if (!selector.picked()) {
        return std::nullopt;
    }
    // Row codes are text; toInt gives 0 for one that isn't a number.
    return selector.picked()->code.toInt();
}

} // namespace dovra
