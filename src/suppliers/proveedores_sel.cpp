/*
 * Offers the active suppliers in a picker dialog built on PickerBase. setupOf describes the
 * window, its columns and the card for a new supplier, and the constructor body then adds the hint
 * below the list and loads the rows. CargarLista turns each record into a row through Fila, sorts
 * them by code and selects the first one.
 */
#include <suppliers/proveedores_sel.h>

#include <db/values.h>
#include <foundation/database_texts.h>
#include <foundation/dialog_setup.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/list_rows.h>
#include <foundation/pictures.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>
#include <suppliers/datos_proveedores.h>
#include <suppliers/ficha_proveedor.h>
#include <suppliers/lista_proveedores.h>

#include <QLabel>

namespace dovra {
namespace {

const QString kIcono = QStringLiteral("ACTIVO");

// Runs while the base class is still being constructed, so it is a free function and uses no
// member of the dialog.
PickerSetup setupOf(Session& session) {
    PickerSetup setup;
    setup.name = QStringLiteral("ProveedoresSel");
    setup.caption = ProveedoresSel::kTitulo;
    setup.title = QStringLiteral("Listado de proveedores");
    setup.titlePicture =
        QPixmap(picturePath(ListaProveedores::Carpeta(), QStringLiteral("titulo_proveedores")));
    setup.widthTwips = 9600;
    setup.heightTwips = 5115;
    // The list ends at 840 + 3855 = 4695, just above the hint, which the constructor places at
    // 4800.
    setup.listTwips = QRect(600, 840, 7260, 3855);
    // The widths add up to 7200, within the list's 7260. Fila must give its cells in this same
    // order.
    setup.columns = {{QStringLiteral("Código"), QStringLiteral("PRO1COD"), 1050, ColumnKind::PaddedCode, 20},
                     {QStringLiteral("Nombre"), QStringLiteral("PROCNOM"), 2290},
                     {QStringLiteral("Provincia"), QStringLiteral("PROCPRO"), 1280},
                     {QStringLiteral("Población"), QStringLiteral("PROCPOB"), 1280},
                     {QStringLiteral("Fecha de alta"), QStringLiteral("PRODALT"), 1300, ColumnKind::Date}};
    setup.withoutRow = PickerSetup::WithoutRow::ClosesUnlessEmpty;
    // The session is captured by reference and must outlive the dialog. Empty code and name ask
    // for a card with no existing supplier, owned by the window passed in.
    setup.newCard = [&session](QWidget& owner) -> QDialog* {
        return FichaProveedor::Preparar(session, QString(), QString(), &owner);
    };
    setup.newGrant = writeGrantFor(session, DatosProveedores::Funcionalidad());
    return setup;
}

} // namespace

const QString ProveedoresSel::kTitulo = QStringLiteral("Selección de proveedor");

ProveedoresSel::ProveedoresSel(Session& session, QWidget* owner) : PickerBase(owner, setupOf(session)) {
    QLabel* imagen =
        addPicture(*this, QStringLiteral("Image1"),
                   picturePath(QStringLiteral("dialogos"), QStringLiteral("informacion")), 600, 4800);
    imagen->setGeometry(twipsRect(600, 4800, 240, 240));
    imagen->setScaledContents(true);
    auto* etiqueta = new QLabel(QStringLiteral("Haga doble clic sobre el elemento para seleccionar "), this);
    etiqueta->setObjectName(QStringLiteral("Label1"));
    etiqueta->setGeometry(twipsRect(960, 4800, 7200, 255));
    addHelpPicture(twipsRect(9120, 4680, 360, 360));
    CargarLista(session);
}

ListRow ProveedoresSel::Fila(const ProveedorFila& p) {
    // The code appears twice: first as the key of the row, then as its first visible cell. A
    // missing date becomes an empty cell.
    return {p.PRO1COD,
            kIcono,
            {p.PRO1COD, p.PROCNOM, p.PROCPRO, p.PROCPOB,
             p.PRODALT.isNull() ? QString() : db::toStoredDate(p.PRODALT)}};
}

void ProveedoresSel::CargarLista(Session& session) {
    lista().model().setImages(rowPictures(ListaProveedores::Carpeta(), {kIcono}));
    std::vector<ProveedorFila> proveedores;
    const db::Status status = DatosProveedores::CargarActivos(session.cnnConexion, proveedores);
    std::vector<ListRow> filas;
    filas.reserve(proveedores.size());
    for (const ProveedorFila& proveedor : proveedores) {
        filas.push_back(Fila(proveedor));
    }
    sortByCode(filas);
    lista().load(std::move(filas));
    // An empty list has no row 0 to select.
    if (lista().count() > 0) {
        lista().select(0);
    }
    // The message comes last, when the list already shows the rows that were read.
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, DatabaseTexts::tableAccessFailure(), status);
    }
}

} // namespace dovra
