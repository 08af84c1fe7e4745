/*
 * Shows a modal list of employees from which several deciders can be picked, and returns their
 * codes. setupOf describes the window and its columns to PickerBase, the constructor adds the note
 * under the list and loads the rows from DatosDecisores, and Elegir runs the whole exchange.
 */
#include <incidences/decisores_sel.h>

#include <db/recordset.h>
#include <foundation/field_helpers.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <incidences/datos_decisores.h>
#include <incidences/lista_clases.h>

#include <QLabel>

namespace dovra {
namespace {

const QString kIcono = QStringLiteral("DECISOR");

PickerSetup setupOf() {
    PickerSetup setup;
    setup.name = QStringLiteral("DecisoresSel");
    setup.caption = DecisoresSel::kTitulo;
    setup.title = QStringLiteral("Listado de decisores");
    setup.titlePicture = QPixmap(picturePath(QStringLiteral("access"), QStringLiteral("titulo_usuarios")));
    setup.widthTwips = 9915;
    setup.heightTwips = 5370;
    setup.listTwips = QRect(600, 840, 7575, 4095);
    // The second entry of each column is a column name in the query of AbrirDecisores. CARCDES is
    // an alias there, so renaming it in one place means renaming it in both.
    setup.columns = {{QStringLiteral("Código"), QStringLiteral("USU1COD"), 1400},
                     {QStringLiteral("Nombre"), QStringLiteral("USUCNOM"), 3400},
                     {QStringLiteral("Cargo"), QStringLiteral("CARCDES"), 2400}};
    setup.multipleSelection = true;
    setup.acceptCaption = QStringLiteral("Aceptar");
    return setup;
}

} // namespace

const QString DecisoresSel::kTitulo = QStringLiteral("Selección de decisor");

DecisoresSel::DecisoresSel(Session& session, QWidget* owner) : PickerBase(owner, setupOf()) {
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(QPixmap(picturePath(QStringLiteral("dialogos"), QStringLiteral("informacion"))));
    imagen->setScaledContents(true);
    imagen->setGeometry(twipsRect(600, 5010, 240, 240));
    auto* nota = new QLabel(
        QStringLiteral(
            "Este listado permite la selección múltiple utilizando el método de selección estándar"),
        this);
    nota->setObjectName(QStringLiteral("Label1"));
    nota->setGeometry(twipsRect(960, 5010, 7200, 255));
    addHelpPicture(twipsRect(9435, 4890, 360, 360));

    // The model gets the picture under the key kIcono, the same key the function passed to
    // CargarLista returns for each row.
    lista().model().setImages(rowPictures(ListaClases::Carpeta(), {kIcono}));
    db::Recordset filas;
    // The status is not tested here: it goes to CargarLista together with the recordset.
    const db::Status apertura = DatosDecisores::AbrirDecisores(session.cnnConexion, filas);
    CargarLista(apertura, filas, QStringLiteral("USU1COD"), [](const db::Recordset&) { return kIcono; });
}

// No value means the picker was not accepted. Accepting with nothing picked gives an empty list,
// so a caller can tell "leave as it was" from "no deciders".
std::optional<QStringList> DecisoresSel::decisores() const {
    if (result() != QDialog::Accepted) {
        return std::nullopt;
    }
    QStringList codigos;
    for (const PickedRow& fila : pickedRows()) {
        codigos << fila.code;
    }
    return codigos;
}

std::optional<QStringList> DecisoresSel::Elegir(Session& session, QWidget* owner) {
    // Set before the picker is built, because its constructor already runs the query.
    setBusyPointer();
    DecisoresSel selector(session, owner);
    showModal(selector);
    return selector.decisores();
}

} // namespace dovra
