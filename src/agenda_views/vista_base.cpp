/*
 * The common part of the agenda views: access rights, the list of users, and opening, creating and
 * deleting annotations. The user list must exist before Cargar, which takes a connection, reads
 * the rights and fills it. Showing the view then queues the first Refrescar, and only after that
 * does a change of period or user reach RefrescarListado. Derived views supply the refilling and
 * the focus, and learn of deletions made in other views through AnotacionesBorradas.
 */
#include <agenda_views/vista_base.h>

#include <agenda/servicios_agenda.h>
#include <agenda_views/agenda_borrado.h>
#include <agenda_views/vista_imagenes.h>

#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/permissions.h>
#include <foundation/pointer.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

namespace dovra::Agenda {
namespace {

const QString kErrorUsuarios = DatabaseTexts::userListFailure();
const QString kBorradaPorOtro =
    QStringLiteral("Error de bloqueo. La anotación seleccionada ha sido borrada por otro usuario.");
const QString kPreguntaBorrado =
    QStringLiteral("Las anotaciones seleccionadas serán borradas definitivamente de la base de datos. ");
const QString kConfirmarBorrado = QStringLiteral("¿Está seguro de que desea continuar?");
const QString kErrorBorrado = DatabaseTexts::deleteFailure();
const QString kErrorDetalle =
    QStringLiteral("Error indefinido. Se ha producido un error al cargar el formulario de detalle.");

} // namespace

VistaBase::VistaBase(Session& session, WindowSetup setup, QString funcionalidad)
    : WindowBase(std::move(setup)), session_(session), funcionalidad_(std::move(funcionalidad)) {}

VistaBase::~VistaBase() = default;

// Answers false, keeping no connection, when the pool has none to give; the view then never makes
// its first fill.
bool VistaBase::Cargar() {
    conexion_.emplace(session_.pool);
    if (!conexion_->taken()) {
        conexion_.reset();
        return false;
    }
    setBusyPointer();
    // Must precede the next two calls: accesoLeido adapts the view to the rights, and
    // CargarUsuarios uses intEspecial to decide whether the list can be changed.
    Consultas::ConsultarPermiso(session_, funcionalidad_, booAccesoEscritura, intEspecial);
    accesoLeido();
    CargarUsuarios();
    return true;
}

void VistaBase::CargarUsuarios() {
    QList<ActiveUser> usuarios;
    const db::Status status = LeerUsuariosActivos(connection(), usuarios);
    const QSignalBlocker bloqueo(cmbUsuario);
    // Users read before a failure are still listed; the error is told after the list is in place.
    for (const ActiveUser& usuario : usuarios) {
        cmbUsuario->addItem(usuario.nombre, usuario.codigo);
        // Starts on the session's own user. If that user is not among those read, the first one
        // stays selected, as QComboBox does by itself.
        if (MismoUsuario(usuario.codigo, session_.strUsuario)) {
            cmbUsuario->setCurrentIndex(cmbUsuario->count() - 1);
        }
    }
    // Special privilege 2 keeps the user to his own agenda; so does a view opened without any grant.
    cmbUsuario->setEnabled(intEspecial != 2 && intEspecial != -1);
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, kErrorUsuarios, status);
    }
}

QString VistaBase::usuarioMostrado() const {
    return cmbUsuario->currentData().toString();
}

// Carries both the user whose agenda is shown and the one who is looking at it.
ViewQuery VistaBase::consulta(const QDate& desde, const QDate& hasta) const {
    return {usuarioMostrado(), session_.strUsuario, desde, hasta};
}

// Reads nothing when status already holds a failure, so a caller can chain its reads and check
// once; the first failure is the one kept.
Holidays VistaBase::festivos(db::Status& status) {
    Holidays leidos;
    if (status.ok()) {
        status = LeerFestivos(connection(), leidos);
    }
    return leidos;
}

void VistaBase::mostrarErrorTabla(const db::Status& status) {
    Ficheros::MostrarError(this, true, DatabaseTexts::tableAccessFailure(), status);
}

void VistaBase::cambioPeriodo() {
    // Before the first fill has run there is nothing to refill, and Refrescar will read the
    // current period and user anyway.
    if (booCargado) {
        RefrescarListado();
    }
}

// A code of 0 or less, as a blank cell gives, does nothing. The annotation is looked up first
// because another user may have deleted it since the view was filled; in that case the view is
// refreshed instead of opening the editor.
void VistaBase::AbrirAnotacionVista(qint32 codigo) {
    if (codigo <= 0) {
        return;
    }
    bool existe = false;
    if (const db::Status status = ExisteAnotacion(connection(), codigo, existe); !status.ok()) {
        Ficheros::MostrarError(this, true, kErrorDetalle, status);
        return;
    }
    if (!existe) {
        Ficheros::MostrarError(this, false, kBorradaPorOtro);
        Refrescar();
        return;
    }
    setBusyPointer();
    static_cast<void>(AbrirAnotacion(session_, {.lonCodigo = codigo,
                                                .booEscritura = booAccesoEscritura,
                                                .intEspecial = intEspecial,
                                                .strPropietarioDef = QString(),
                                                .datFechaDef = QDate(),
                                                .permiso = writeGrantFor(session_, funcionalidad_)}));
    setDefaultPointer();
}

void VistaBase::NuevaAnotacionVista(const QDate& dia) {
    if (!booAccesoEscritura) {
        return;
    }
    setBusyPointer();
    // Code 0 stands for a new annotation, which starts with the user shown, not necessarily the
    // session's, and with the given day.
    static_cast<void>(AbrirAnotacion(session_, {.lonCodigo = 0,
                                                .booEscritura = true,
                                                .intEspecial = intEspecial,
                                                .strPropietarioDef = usuarioMostrado(),
                                                .datFechaDef = dia,
                                                .permiso = writeGrantFor(session_, funcionalidad_)}));
    setDefaultPointer();
}

// Answers the codes deleted, for the calling view to act on. Without write access, without a Yes,
// with no codes, without the permission or after a failure it answers nullopt, and nothing should
// be taken as deleted.
std::optional<QList<qint32>> VistaBase::BorrarVista(const QList<qint32>& codigos, bool periodicas) {
    if (!booAccesoEscritura) {
        return std::nullopt;
    }
    const QString pregunta =
        kPreguntaBorrado + (periodicas ? AvisoBorradoPeriodica() : QString()) + kConfirmarBorrado;
    if (Ficheros::Preguntar(this, pregunta, true) != Answer::Yes) {
        // The message took the focus, so every way out after the question gives it back to the
        // view.
        focusView();
        return std::nullopt;
    }
    // The permission is confirmed after the user's answer, just before deleting, rather than
    // relying only on the rights read by Cargar.
    if (codigos.isEmpty() || !ConfirmarPermisoEscritura(this, writeGrantFor(session_, funcionalidad_))) {
        focusView();
        return std::nullopt;
    }
    setBusyPointer();
    QList<qint32> borradas;
    const db::Status status = BorrarAnotaciones(connection(), codigos, borradas);
    setDefaultPointer();
    if (!status.ok()) {
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(this, ninguno, true, kErrorBorrado, status);
        focusView();
        return std::nullopt;
    }
    // Other open agenda views may show the same annotations, so they are told the codes. This view
    // is left out because it gets them as the return value.
    for (QWidget* ventana : QApplication::topLevelWidgets()) {
        auto* otra = qobject_cast<VistaBase*>(ventana);
        if (otra != nullptr && otra != this && !borradas.isEmpty()) {
            otra->AnotacionesBorradas(borradas);
        }
    }
    focusView();
    return borradas;
}

// Both rectangles are in twips and are converted here. Derived views must call this before Cargar,
// which fills cmbUsuario.
void VistaBase::addUserList(const QRect& place, const QRect& picture) {
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image2"));
    imagen->setPixmap(ImagenesVistas::Fila("usuario"));
    imagen->setGeometry(twipsRect(picture.left(), picture.top(), picture.width(), picture.height()));
    cmbUsuario = new QComboBox(this);
    cmbUsuario->setObjectName(QStringLiteral("cmbUsuario"));
    cmbUsuario->setGeometry(twipsRect(place.left(), place.top(), place.width(), place.height()));
    // activated comes only from the user's choice, so the selection CargarUsuarios makes does not
    // cause a refill.
    connect(cmbUsuario, &QComboBox::activated, this, [this] { cambioPeriodo(); });
}

void VistaBase::addHint(int left, int top) {
    auto* imagen = new QLabel(this);
    imagen->setObjectName(QStringLiteral("Image1"));
    imagen->setPixmap(ImagenesVistas::Fila("doble_clic"));
    imagen->setGeometry(twipsRect(left, top, 240, 225));
    auto* texto =
        new QLabel(QStringLiteral("Haga doble clic sobre el elemento para acceder al detalle"), this);
    texto->setObjectName(QStringLiteral("Label1"));
    texto->setGeometry(twipsRect(left + 360, top, 6135, 255));
}

void VistaBase::showEvent(QShowEvent* event) {
    WindowBase::showEvent(event);
    // The first fill reads the file and tells what fails: once the show has been handled, never inside it,
    // where the read would wait for another workstation's write and a message's loop may delete what the
    // show still uses.
    if (booPrimeraActivacion && conexion_) {
        // Cleared before the call is queued, so a second show cannot queue another first fill.
        booPrimeraActivacion = false;
        // With this view as context, Qt drops the queued call if the view is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [this] {
                Refrescar();
                // Set after the fill, so that cambioPeriodo has no effect until the view has been
                // filled once.
                booCargado = true;
            },
            Qt::QueuedConnection);
    }
}

// Takes back the busy pointer, such as the one Cargar leaves set, once the view becomes the active
// window.
void VistaBase::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setDefaultPointer();
    }
    WindowBase::changeEvent(event);
}

void VistaBase::keyPressEvent(QKeyEvent* event) {
    // Escape closes the view as its close button would, instead of going through QDialog's own
    // handling, which calls reject.
    if (event->key() == Qt::Key_Escape) {
        close();
    } else {
        WindowBase::keyPressEvent(event);
    }
}

} // namespace dovra::Agenda
