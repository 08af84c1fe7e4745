/*
 * Edits one incident class: its code, description and kind. The form only builds the fields and
 * supplies hooks; an EditingController drives reading, checking, writing and the change between
 * new and stored. Abrir loads the form hidden, sets the key that selects the record, and then
 * shows it. On saving, ValidarClase checks the fields, Campos gathers them for writing, and
 * Grabado passes the stored class to the list window if that is open.
 */
#include <incidences/ficha_clase_incidencia.h>

#include <foundation/database_texts.h>
#include <foundation/editing_controller.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/lookups.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>
#include <incidences/clases_incidencias.h>
#include <incidences/datos_clases.h>
#include <incidences/lista_clases.h>
#include <incidences/mensajes_clases.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dovra {
namespace {

constexpr int kAncho = 8400;
constexpr int kAlto = 2850;
// Captions start at 600 and are 1800 wide, so they end at 2400, exactly where the fields begin.
constexpr int kEtiqueta = 600;
constexpr int kCampo = 2400;
// The widest fields end at 2400 + 4200 = 6600, which leaves 240 twips before the buttons.
constexpr int kIzquierdaBotones = 6840;

// The label sits 30 twips lower and is 285 high, so its lower edge, y + 315, meets that of the box
// beside it.
QLabel* etiqueta(QWidget& ventana, const char* texto, int y) {
    auto* label = new QLabel(QString::fromUtf8(texto), &ventana);
    label->setGeometry(twipsRect(kEtiqueta, y + 30, 1800, 285));
    return label;
}

} // namespace

// An empty code opens the form for a new class. The result is null if the form could not be
// loaded. The window deletes itself when closed, so the caller must not keep the pointer beyond
// that.
FichaClaseIncidencia* FichaClaseIncidencia::Abrir(Session& session, const QString& codigo,
                                                  const QString& descripcion, QWidget* over) {
    // Kept hidden until its caption and record are in place.
    FichaClaseIncidencia* ficha = openLoaded<FichaClaseIncidencia, Opening{.show = false}>(session);
    if (ficha) {
        ficha->setWindowTitle(codigo.isEmpty() ? QStringLiteral("Clase incidencia - Nueva")
                                               : QStringLiteral("Clase incidencia - ") + descripcion);
        ficha->setCodigo(codigo);
        showOver(*ficha, over);
    }
    return ficha;
}

FichaClaseIncidencia::FichaClaseIncidencia(Session& session)
    : WindowBase({.name = QStringLiteral("FichaClaseIncidencia"),
                  .caption = QStringLiteral("Clase de incidencia"),
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = DatosClases::Funcionalidad(),
                  .deleteOnClose = true}) {
    addTitleBand(QStringLiteral("Ficha de clase de incidencia"),
                 QPixmap(picturePath(ListaClases::Carpeta(), QStringLiteral("titulo_ficha"))));
    int y = 960;
    etiqueta(*this, "Código", y);
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    // The length limits apply to typing and to setText alike, so a longer stored text would be cut
    // when shown.
    txtCodigo->setMaxLength(LongitudClase::kCodigo);
    txtCodigo->setGeometry(twipsRect(kCampo, y, 1000, 315));
    y += 420;
    etiqueta(*this, "Descripción", y);
    txtDescripcion = new QLineEdit(this);
    txtDescripcion->setObjectName(QStringLiteral("txtDescripcion"));
    txtDescripcion->setMaxLength(LongitudClase::kDescripcion);
    txtDescripcion->setGeometry(twipsRect(kCampo, y, 4200, 315));
    y += 420;
    etiqueta(*this, "Tipo de incidencia", y);
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    cmbTipo->setGeometry(twipsRect(kCampo, y, 4200, 315));

    const auto boton = [this](const char* nombre, const char* dibujo, const char* ayuda, int arriba) {
        return addPictureButton(
            *this, QString::fromLatin1(nombre),
            picturePath(ListaClases::Carpeta(), QStringLiteral("botones/%1").arg(QLatin1String(dibujo))),
            QString::fromUtf8(ayuda), twipsRect(kIzquierdaBotones, arriba, 1335, 375));
    };
    QPushButton* aceptar = boton("BotAceptar", "aceptar", " Aceptar modificaciones ", 840);
    aceptar->setDefault(true);
    boton("BotGrabar", "grabar", " Grabar las modificaciones ", 1320);
    boton("BotCancelar", "cancelar", " Cancelar modificaciones ", 1800);
    addHelpPicture();

    EditingSetup setup;
    setup.recordSql = DatosClases::ConsultaFicha();
    setup.grant = writeGrantFor(session, DatosClases::Funcionalidad());
    setup.dataControls = {txtCodigo, txtDescripcion, cmbTipo};
    // The buttons are looked up by object name, so they must already exist and their names must
    // match those given above; a name that is not found would put a null pointer in the column.
    for (const char* nombre : {"BotAceptar", "BotGrabar", "BotCancelar"}) {
        setup.buttonColumn << findChild<QPushButton*>(QString::fromLatin1(nombre));
    }
    setup.readFailure = MensajesClases::ErrorLeer();

    EditingHooks hooks;
    // Without a record the hook leaves the boxes as they are.
    hooks.read = [this](const db::Recordset& registro, bool encontrado) {
        if (encontrado) {
            LeerClase(DatosClases::Leer(registro));
        }
    };
    hooks.validate = [this] { return ValidarClase(); };
    // The key is taken from the box exactly as typed, blanks included, the same text that
    // ValidarClase checks.
    hooks.newKey = [this] { return QVariant(txtCodigo->text()); };
    hooks.write = [this](db::Recordset& registro, bool nuevo) {
        return DatosClases::Escribir(registro, Campos(), nuevo);
    };
    hooks.saveFailure = [this](const db::Status& fallo) { return CodigoTomado(fallo); };
    hooks.saved = [this] { Grabado(); };
    hooks.modeChanged = [this](bool nuevo) { CambiarModo(nuevo); };
    // Created last, because the setup refers to fields and buttons that must exist by then.
    controlador_ = new EditingController(*this, session, std::move(setup), std::move(hooks));
}

FichaClaseIncidencia::~FichaClaseIncidencia() = default;

// A failed load by the controller stops the opening before the kinds are filled in.
bool FichaClaseIncidencia::Cargar() {
    if (!controlador_->load()) {
        return false;
    }
    // LeerClase looks up the kind in this list, so it has to be filled before a record is shown.
    CargarTipos();
    return true;
}

// A null key, not an empty string, stands for a new class.
void FichaClaseIncidencia::setCodigo(const QString& codigo) {
    controlador_->setKey(codigo.isEmpty() ? QVariant() : QVariant(codigo));
}

// The names of the kinds 0 to 3, each with its number as item data; "Sin tipo" chosen.
void FichaClaseIncidencia::CargarTipos() {
    cmbTipo->clear();
    for (qint16 tipo = 0; tipo <= 3; ++tipo) {
        // The number stored as item data is what Campos saves and LeerClase searches for; the
        // visible name plays no part in either.
        cmbTipo->addItem(Consultas::NombreTipoIncidencia(tipo), tipo);
    }
    if (cmbTipo->count() != 4) {
        Ficheros::MostrarError(this, true, MensajesClases::ErrorListaTipos());
    }
    cmbTipo->setCurrentIndex(0);
}

// A kind the list does not offer (-1, from a sheet) shows as "Sin tipo", and is saved as 0.
void FichaClaseIncidencia::LeerClase(const ClaseFila& c) {
    txtCodigo->setText(c.CIN1COD);
    txtDescripcion->setText(c.CINCDES);
    const int elegido = cmbTipo->findData(c.CINNTIP);
    // Kind 0 takes index 0 directly, and so does a kind that findData does not find.
    cmbTipo->setCurrentIndex(c.CINNTIP > 0 && elegido >= 0 ? elegido : 0);
}

// Checks run from the cheapest to the one that needs the database, and the first failure shows its
// message and returns false.
bool FichaClaseIncidencia::ValidarClase() {
    const auto rechazo = [this](const QString& mensaje) {
        Ficheros::MostrarError(this, false, mensaje);
        return false;
    };
    const QString descripcion = txtDescripcion->text();
    const QString codigo = txtCodigo->text();
    if (descripcion.trimmed().isEmpty()) {
        return rechazo(MensajesClases::DescripcionObligatoria());
    }
    const QString reservada = QStringLiteral("todos");
    if (codigo.trimmed().toLower() == reservada || descripcion.trimmed().toLower() == reservada) {
        return rechazo(MensajesClases::PalabraReservada());
    }
    // Blanks count as a code: only an empty box is refused.
    if (codigo.isEmpty()) {
        return rechazo(DatabaseTexts::codeRequired());
    }
    // A stored class would find its own code in the table, so only new ones are checked for
    // duplicates.
    if (!controlador_->isNew()) {
        return true;
    }
    const db::Result<bool> usado = DatosClases::CodigoEnUso(controlador_->connection(), codigo);
    if (!usado.ok()) {
        // A check that cannot run refuses the save, and says why.
        Ficheros::MostrarError(this, true, DatabaseTexts::saveFailure(), usado.status());
        return false;
    }
    if (usado.value()) {
        return rechazo(DatabaseTexts::codeTaken());
    }
    return true;
}

// A new code another workstation stored between the check and the commit: told as the code in use.
Resultado FichaClaseIncidencia::CodigoTomado(const db::Status& fallo) {
    // Only an integrity failure while saving a new class can mean a taken code; any other failure
    // is passed on unchanged.
    if (!controlador_->isNew() || fallo.number() != db::errors::kIntegrity) {
        return Resultado::fallo(fallo);
    }
    // An integrity failure can have other causes, so the table is asked again. If the query fails
    // or the code is not there, the original failure is reported.
    if (const db::Result<bool> usado =
            DatosClases::CodigoEnUso(controlador_->connection(), txtCodigo->text());
        !usado.ok() || !usado.value()) {
        return Resultado::fallo(fallo);
    }
    // Leaves the code selected with the keyboard on it, so typing replaces it at once.
    txtCodigo->selectAll();
    txtCodigo->setFocus();
    return Resultado::rechazo(DatabaseTexts::codeTaken());
}

ClaseFila FichaClaseIncidencia::Campos() const {
    return {txtCodigo->text(), txtDescripcion->text(), qint16(cmbTipo->currentData().toInt())};
}

// After a committed save: the caption, and the class's row in the open list.
void FichaClaseIncidencia::Grabado() {
    // The list row is built from the controller's record, not from the boxes, so it shows what was
    // stored.
    const ClaseFila c = DatosClases::Leer(controlador_->rsTabla());
    setWindowTitle(QStringLiteral("Clase de incidencia - ") + txtDescripcion->text());
    // With no list window open there is no row to refresh.
    if (ClasesIncidencias* lista = ClasesIncidencias::cargado()) {
        lista->Actualizar(ListaClases::Fila(c), false);
    }
}

// The code box is open while the class is new (with write access), closed and grey once it is stored.
void FichaClaseIncidencia::CambiarModo(bool nuevo) {
    // Three cases result: new with write access is editable; new without it is enabled but
    // read-only and painted as locked; a stored class is disabled as well.
    const bool abierto = nuevo && controlador_->booAccesoEscritura();
    txtCodigo->setReadOnly(!abierto);
    txtCodigo->setEnabled(nuevo);
    paintLocked(*txtCodigo, !abierto);
}

} // namespace dovra
