/*
 * Shows the positions with their default profile and lets one profile be given to several selected
 * positions at once. A choice in the combo is written straight into the transaction the editing
 * controller holds open, and is noted in pendientes_ with the profile the position had before.
 * Saving commits that transaction; if another user got there first, the choices are replayed from
 * pendientes_ over the fresh rows. The profiles must be loaded before the positions, because each
 * list row takes its profile text from the combo.
 */
#include <access/cargos.h>

#include <access/datos_perfiles.h>
#include <access/imagenes_acceso.h>
#include <db/connection.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/permissions.h>
#include <foundation/picture_button.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QAbstractItemView>
#include <QColor>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>

namespace dovra {
namespace {

// Twips, like the other measures here: the top shared by the list and the first button.
constexpr int kArriba = 840;
constexpr int kBotones = 8160;
const QColor kMezcla(255, 255, 192); // &HC0FFFF: the selected positions hold different profiles

} // namespace

void Cargos::Mostrar(Session& session) {
    showSingleLoaded<Cargos>(session);
}

Cargos* Cargos::cargado() {
    return openWindow<Cargos>();
}

Cargos::Cargos(Session& session)
    : RegistroAcceso(session, {.ventana = {.name = QStringLiteral("Cargos"),
                                           .caption = QStringLiteral("Cargos (perfil predeterminado)"),
                                           .flags = kFixedWindow,
                                           .widthTwips = 9720,
                                           .heightTwips = 5415,
                                           .helpKey = DatosCargos::Funcionalidad(),
                                           .deleteOnClose = true},
                               .titulo = QStringLiteral("Listado de cargos"),
                               .dibujoTitulo = QStringLiteral("titulo_cargos"),
                               .columnas = {{QStringLiteral("Descripción del cargo"), QString(), 3600},
                                            {QStringLiteral("Perfil predeterminado"), QString(), 3000}},
                               .lista = QRect(600, kArriba, 7320, 3360),
                               .imagenes = ImagenesAcceso::Filas({QStringLiteral("CARGO")})}) {
    auto* etiqueta = new QLabel(QStringLiteral("Perfil predeterminado"), this);
    etiqueta->setObjectName(QStringLiteral("Label1"));
    etiqueta->setGeometry(twipsRect(600, 4290, 3000, 255));
    cmbPerfil = new QComboBox(this);
    cmbPerfil->setObjectName(QStringLiteral("cmbPerfil"));
    cmbPerfil->setGeometry(twipsRect(600, 4560, 4200, 315));
    // QComboBox::activated fires when the user picks an item, not on setCurrentIndex.
    // MostrarPerfilComun can therefore move the combo with the selection without writing a profile
    // into the positions.
    connect(cmbPerfil, &QComboBox::activated, this, [this] { perfilElegido(); });

    QList<QPushButton*> botones;
    const std::array<std::array<const char*, 3>, 3> definicion{
        {{"BotAceptar", " Grabar y salir ", "aceptar"},
         {"BotGrabar", " Grabar las modificaciones ", "grabar"},
         {"BotCancelar", " Salir sin grabar ", "cancelar"}}};
    // The three buttons stand 480 twips apart, at 840, 1320 and 1800.
    int arriba = kArriba;
    for (const auto& [nombre, texto, dibujo] : definicion) {
        botones << addPictureButton(*this, QString::fromLatin1(nombre),
                                    ImagenesAcceso::Boton(QLatin1String(dibujo)), QString::fromUtf8(texto),
                                    twipsRect(kBotones, arriba, 1335, 375));
        arriba += 480;
    }
    botones.first()->setDefault(true);

    setCommands(commandTable()
                    .command("mnuGrabar", "Grabar", "", "", "grabar", true, [this] { controlador_->save(); })
                    .separator("mnuSep2")
                    .selection());
    // Both signals are needed: a model reset clears the selection without emitting
    // selectionChanged, and the combo would go on showing the profile of the former selection.
    connect(&lvwVista->model(), &QAbstractItemModel::modelReset, this, [this] { MostrarPerfilComun(); });
    connect(lvwVista->activeView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { MostrarPerfilComun(); });

    EditingSetup setup;
    setup.grant = writeGrantFor(session_, DatosCargos::Funcionalidad());
    setup.dataControls = {cmbPerfil};
    setup.buttonColumn = botones;
    EditingHooks hooks;
    // The hook looks up controlador_ when it runs, not when it is made, so it can be built before
    // the controller exists.
    hooks.saveRecord = [this](db::Connection&, const QVariant&, bool) {
        return GrabarCargos(controlador_->transaction());
    };
    // Created last, because the setup hands over the combo and the buttons built above.
    controlador_ = new EditingController(*this, session_, std::move(setup), std::move(hooks));
}

Cargos::~Cargos() = default;

// The controller loads first: the connection and the write access used below come from it. When
// that fails nothing is read and the window is reported as not loaded.
bool Cargos::Cargar() {
    if (!controlador_->load()) {
        return false;
    }
    keepWriteAccess(controlador_->booAccesoEscritura());
    comandos_->setWriteAccess(accesoEscritura());
    ConstruirListaPerfiles();
    CargarCargos();
    return true;
}

void Cargos::ConstruirListaPerfiles() {
    // Whatever was read before an error still fills the combo, and the error is told afterwards.
    const db::Status status = DatosPerfiles::CargarPerfiles(controlador_->connection(), perfiles_);
    cmbPerfil->clear();
    for (const Opcion& perfil : perfiles_) {
        // The description is what the user sees; the code travels as item data, which fila
        // searches and perfilElegido writes.
        cmbPerfil->addItem(perfil.descripcion, perfil.codigo);
    }
    // Adding items to an empty combo selects the first one; it is cleared so that no profile shows
    // before a position is selected.
    cmbPerfil->setCurrentIndex(-1);
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al construir la lista de "
                           "perfiles. Compruebe la conexión con la base de datos."),
            status);
    }
}

ListRow Cargos::fila(const DatosCargos::Cargo& cargo) const {
    // A profile code that is not in the combo gives an empty text in the second column rather than
    // an error.
    const int perfil = cmbPerfil->findData(cargo.perfil);
    return {QString::number(cargo.codigo),
            QStringLiteral("CARGO"),
            {cargo.descripcion, perfil < 0 ? QString() : cmbPerfil->itemText(perfil)}};
}

void Cargos::CargarCargos() {
    const db::Status status = cargos_.Leer(controlador_->connection());
    std::vector<ListRow> filas;
    for (const DatosCargos::Cargo& cargo : cargos_.cargos()) {
        filas.push_back(fila(cargo));
    }
    lvwVista->load(std::move(filas));
    // Without positions there is nothing to give a profile to.
    cmbPerfil->setEnabled(lvwVista->count() > 0);
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de base de datos. Se ha producido un error al intentar acceder a la "
                           "tabla de cargos. Compruebe que el formato de la tabla está correcto, o "
                           "bien, que la conexión a la base de datos es posible."),
            status);
    }
}

// The combo shows the profile all the selected positions share; blank and light yellow when they differ.
void Cargos::MostrarPerfilComun() {
    paintLocked(*cmbPerfil, false);
    const QStringList elegidos = lvwVista->selectedCodes();
    // With nothing selected the combo keeps the item it had.
    if (elegidos.isEmpty()) {
        return;
    }
    const int columnaPerfil = 1;
    // The comparison uses the texts of the list, so pending choices count too. Three positions
    // showing "A", "A" and "B" stop at the third, and the combo goes blank and light yellow.
    const QString comun = lvwVista->text(lvwVista->position(elegidos.first()), columnaPerfil);
    for (const QString& codigo : elegidos) {
        if (lvwVista->text(lvwVista->position(codigo), columnaPerfil) != comun) {
            cmbPerfil->setCurrentIndex(-1);
            paintBackground(*cmbPerfil, kMezcla);
            return;
        }
    }
    // An empty shared text means that none of the selected positions has a known profile, so the
    // combo stays blank.
    cmbPerfil->setCurrentIndex(comun.isEmpty() ? -1 : cmbPerfil->findText(comun));
}

void Cargos::perfilElegido() {
    const QStringList elegidos = lvwVista->selectedCodes();
    if (elegidos.isEmpty() || cmbPerfil->currentIndex() < 0 ||
        !ConfirmarPermisoEscritura(this, std::function<db::Result<bool>()>([this]() -> db::Result<bool> {
                                       if (!controlador_->booAccesoEscritura()) {
                                           return false;
                                       }
                                       return Consultas::LeerPermisoEscritura(session_,
                                                                              DatosCargos::Funcionalidad());
                                   }))) {
        return;
    }
    setBusyPointer();
    paintLocked(*cmbPerfil, false);
    const qint32 perfil = cmbPerfil->currentData().toInt();
    // Rereading first shows which positions still exist. If it fails, the loop ends at its first
    // check and the error is told below.
    db::Status status = cargos_.Releer();
    bool quitado = false;
    for (const QString& codigo : elegidos) {
        if (!status.ok()) {
            break;
        }
        const qint32 cargo = codigo.toInt();
        const DatosCargos::Cargo* leido = cargos_.Buscar(cargo);
        if (!leido) {
            Ficheros::MostrarError(
                this, false,
                QStringLiteral("No ha sido posible actualizar este registro porque ha sido borrado "
                               "por otro usuario."));
            // A position that is gone leaves both the list and the pending choices, or a later
            // replay would report it again; the other selected positions go on.
            lvwVista->removeRow(codigo);
            pendientes_.remove(cargo);
            quitado = true;
            continue;
        }
        // The profile to compare with at a replay is the one before the first unsaved choice. A
        // position with profile 3 that is given 5 and then 7 is noted as 7 with anterior 3,
        // although the second time leido already holds 5.
        const qint32 anterior = pendientes_.contains(cargo) ? pendientes_[cargo].anterior : leido->perfil;
        status = cargos_.Elegir(cargo, perfil);
        // Only a choice that was written marks the window as modified and becomes pending. The
        // list row is rebuilt from the copy in cargos_, which Elegir has just updated.
        if (status.ok()) {
            controlador_->setModified();
            pendientes_.insert(cargo, {perfil, anterior});
            lvwVista->model().replace(lvwVista->model().rowOfCode(codigo), fila(*cargos_.Buscar(cargo)));
        }
    }
    setDefaultPointer();
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error indefinido. Se ha producido un error al actualizar el perfil "
                           "predeterminado de los cargos seleccionados. Compruebe la conexión con la "
                           "base de datos."),
            status);
    }
    // The removed rows may have been the ones that made the profiles differ, so the combo is
    // worked out again.
    if (quitado) {
        MostrarPerfilComun();
    }
}

// Commits the choices. A position another workstation changed since the choice was made is told and keeps
// its stored profile; the other choices are written again into the new transaction and stay pending.
Resultado Cargos::GrabarCargos(db::TransactionGuard& ventana) {
    db::Status status = ventana.commit();
    if (status.ok()) {
        // A new transaction opens at once, because the next choices are written into it before the
        // next save.
        ventana.begin();
        pendientes_.clear();
        return Resultado::hecho();
    }
    if (status.number() != db::errors::kRowChanged && status.number() != db::errors::kRowDeleted) {
        // The transaction stays open with every choice: the save can be tried again.
        return Resultado::fallo(status);
    }
    // Back to the last save, and every choice that meets the position as it was made again.
    static_cast<void>(ventana.rollback());
    ventana.begin();
    // Read after the rollback, so the profiles compared below are the stored ones and not this
    // window's own unsaved choices.
    status = cargos_.Releer();
    QStringList cambiados;
    // The iterator moves by hand because erase already returns the next choice. For a choice of 5
    // made over 3, a stored 3 means that 5 is written again; a stored 4 means that the choice is
    // dropped and the position named in the message.
    for (auto eleccion = pendientes_.begin(); status.ok() && eleccion != pendientes_.end();) {
        const DatosCargos::Cargo* ahora = cargos_.Buscar(eleccion.key());
        if (!ahora || ahora->perfil != eleccion->anterior) {
            // A deleted position has no description left, so its code is given instead.
            cambiados << (ahora ? ahora->descripcion : QString::number(eleccion.key()));
            eleccion = pendientes_.erase(eleccion);
            continue;
        }
        status = cargos_.Elegir(eleccion.key(), eleccion->perfil);
        ++eleccion;
    }
    // The list is rebuilt because dropped choices must show the stored profile again, while the
    // replayed ones show the pending profile.
    std::vector<ListRow> filas;
    for (const DatosCargos::Cargo& cargo : cargos_.cargos()) {
        filas.push_back(fila(cargo));
    }
    lvwVista->load(std::move(filas));
    if (!status.ok()) {
        return Resultado::fallo(status);
    }
    // Rejected even when some choices were written again: these are only in the new transaction,
    // and the user has to save once more to commit them.
    return Resultado::rechazo(
        QStringLiteral("No se han grabado los cambios. Otro usuario ha modificado el perfil "
                       "predeterminado de estos cargos después de leerlos: ") +
        cambiados.join(QStringLiteral(", ")) +
        QStringLiteral(". Vuelva a elegir su perfil y grabe de nuevo."));
}

} // namespace dovra
