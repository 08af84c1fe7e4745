/*
 * Lets the user pick a customer from a short list, optionally limited to active ones. The setup
 * passed to PickerBase describes the window and how to make a new customer's card, and the
 * constructor then adds the hint and loads the rows. Later changes to a customer arrive through
 * Actualizar, which applies the same limit as the query.
 */
#include <customers/clientes_sel.h>

#include <customers/datos_clientes.h>
#include <customers/ficha_cliente.h>
#include <customers/lista_clientes.h>
#include <customers/mensajes_clientes.h>
#include <foundation/dialog_setup.h>
#include <foundation/ficheros.h>
#include <foundation/pictures.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QLabel>

namespace dovra {
namespace {

PickerSetup setupOf(Session& session) {
    PickerSetup setup;
    setup.name = QStringLiteral("ClientesSel");
    setup.caption = QStringLiteral("Selección de cliente");
    setup.title = QStringLiteral("Listado de clientes");
    setup.titlePicture = QPixmap(picturePath(QStringLiteral("customers"), QStringLiteral("titulo_clientes")));
    setup.widthTwips = 9960;
    setup.heightTwips = 5385;
    setup.listTwips = QRect(600, 840, 7275, 3855);
    setup.columns = ListaClientes::ColumnasSeleccion();
    setup.withoutRow = PickerSetup::WithoutRow::ReportedUnlessEmpty;
    // The session is captured by reference, so it must outlive the picker that keeps this
    // function.
    setup.newCard = [&session](QWidget& owner) -> QDialog* {
        return FichaCliente::Crear(session, &owner, QString(), QString());
    };
    setup.newGrant = writeGrantFor(session, DatosClientes::Funcionalidad());
    return setup;
}

} // namespace

ClientesSel::ClientesSel(Session& session, QWidget* owner, bool soloActivos)
    : PickerBase(owner, setupOf(session)), soloActivos_(soloActivos) {
    QLabel* imagen =
        addPicture(*this, QStringLiteral("Image1"),
                   picturePath(QStringLiteral("dialogos"), QStringLiteral("informacion")), 600, 4800);
    // The picture is stretched to 240 by 240 twips, whatever its own size.
    imagen->setGeometry(twipsRect(600, 4800, 240, 240));
    imagen->setScaledContents(true);
    auto* pista = new QLabel(QStringLiteral("Haga doble clic sobre el elemento para seleccionar "), this);
    pista->setObjectName(QStringLiteral("Label1"));
    pista->setGeometry(twipsRect(960, 4800, 7200, 255));
    addHelpPicture(twipsRect(9480, 4860, 360, 360));
    // Loading comes last, since it needs the base's list and the value of soloActivos_.
    CargarClientes(session);
}

void ClientesSel::CargarClientes(Session& session) {
    lista().model().setImages(ListaClientes::Imagenes());
    std::vector<ClienteFila> clientes;
    const db::Status status = DatosClientes::CargarSeleccion(session.cnnConexion, soloActivos_, clientes);
    std::vector<ListRow> filas;
    filas.reserve(clientes.size());
    for (const ClienteFila& cliente : clientes) {
        filas.push_back(ListaClientes::FilaSeleccion(cliente));
    }
    // Rows read before a failure are still shown, and the first is selected; the error message
    // follows once the list is filled.
    lista().load(std::move(filas));
    if (lista().count() > 0) {
        lista().select(0);
    }
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, MensajesClientes::ErrorAccesoSeleccion(), status);
    }
}

// In a picker of active customers, one that has just been retired is treated as deleted, because
// the query would no longer return it.
void ClientesSel::Actualizar(const ClienteFila& cliente, bool booBorrar) {
    PickerBase::Actualizar(ListaClientes::FilaSeleccion(cliente),
                           booBorrar || (soloActivos_ && !cliente.activo()));
}

} // namespace dovra
