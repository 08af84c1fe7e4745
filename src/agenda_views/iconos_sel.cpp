/*
 * Lets the user pick a category icon from a modal list of all the pictures. The constructor fills
 * the list itself, since the choices are numbered images rather than database rows, and Elegir
 * runs the dialog and turns the picked row back into an icon number. Both this picker and the
 * category window draw on IconosCatalogos::Categorias(), so a number means the same picture in
 * each.
 */
#include <agenda_views/iconos_sel.h>

#include <agenda/imagenes_agenda.h>
#include <agenda_views/iconos_catalogos.h>
#include <foundation/pictures.h>
#include <foundation/prompts.h>
#include <foundation/register_list.h>
#include <foundation/twips.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>

namespace dovra {

IconosSel::IconosSel(QWidget* owner)
    : PickerBase(owner, {.name = QStringLiteral("IconosSel"),
                         .caption = QStringLiteral("Selección de iconos de categorías"),
                         .title = QStringLiteral("Listado de iconos de categorías"),
                         .titlePicture = IconosCatalogos::Titulo("titulo_iconos"),
                         .widthTwips = 8595,
                         .heightTwips = 5385,
                         .helpKey = QStringLiteral("AGE_CAT"),
                         .listTwips = QRect(600, 840, 6015, 4095),
                         .columns = {{QStringLiteral("Icono"), QString(), 1440}},
                         .nameColumn = 0,
                         .withoutRow = PickerSetup::WithoutRow::ClosesUnlessEmpty,
                         .newCard = {},
                         .newGrant = {}}) {
    RegisterList& lista = this->lista();
    lista.setLargeIconSize(QSize(48, 48));
    lista.model().setImages(IconosCatalogos::Categorias());
    std::vector<ListRow> filas;
    for (int numero = 1; numero <= ImagenesAgenda::kCategorias; ++numero) {
        // The number serves as both row code and image key: the row coded "7" shows picture 7, and
        // Elegir returns 7 for it. The text stays blank.
        filas.push_back({QString::number(numero), QString::number(numero), {QString()}});
    }
    lista.load(std::move(filas));
    lista.setView(RegisterList::View::Icons);
    lista.arrange(RegisterList::Arrangement::Top);
    // The pictures are only ever shown as icons.
    for (const char* oculto : {"botVista(0)", "botVista(2)"}) {
        // The result of findChild is used without a test, so the base class must already have
        // created buttons and actions with exactly these names.
        findChild<QPushButton*>(QLatin1String(oculto))->hide();
    }
    for (const char* oculto : {"mnuInforme", "mnuLista"}) {
        findChild<QAction*>(QLatin1String(oculto))->setVisible(false);
    }
    auto* label1 = new QLabel(QStringLiteral("Haga doble clic sobre el elemento para seleccionar "), this);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(twipsRect(960, 5040, 5655, 255));
    addHelpPicture();
}

// Returns no value when the dialog closes without a pick, which callers treat as a cancellation.
// The selector lives on the stack, so the code is converted to a number before it goes.
std::optional<int> IconosSel::Elegir(QWidget* owner) {
    IconosSel selector(owner);
    showModal(selector);
    if (!selector.picked()) {
        return std::nullopt;
    }
    return selector.picked()->code.toInt();
}

} // namespace dovra
