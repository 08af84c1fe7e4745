#include <suppliers/tipos_evaluacion.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/key_counters.h>
#include <foundation/permissions.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>
#include <suppliers/datos_proveedores.h>
#include <suppliers/datos_tipos.h>
#include <suppliers/lista_proveedores.h>
#include <suppliers/mensajes_proveedores.h>

#include <QPushButton>

namespace dovra {
namespace {

constexpr int kAncho = 9600;
constexpr int kAlto = 6600;
constexpr int kArribaLista = 840;
constexpr int kAltoLista = 4920;
constexpr int kIzquierdaBotones = 8040;
const QString kIcono = QStringLiteral("TIPO");

ListCommand orden(const char* nombre, const char* titulo, const char* boton, const char* ayuda,
                  const char* dibujo, bool cambia, std::function<void()> ejecutar) {
    return ListCommand::command(ListaProveedores::Carpeta(), nombre, titulo, boton, ayuda, dibujo, cambia,
                                std::move(ejecutar));
}

} // namespace

void TiposEvaluacion::Mostrar(Session& session) {
    showSingleLoaded<TiposEvaluacion>(session);
}

TiposEvaluacion* TiposEvaluacion::cargado() {
    return openWindow<TiposEvaluacion>();
}

TiposEvaluacion::TiposEvaluacion(Session& session)
    : WindowBase({.name = QStringLiteral("TiposEvaluacion"),
                  .caption = QStringLiteral("Tipos de evaluación"),
                  .flags = kFixedWindow,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("FIC_TIE"),
                  .deleteOnClose = true}),
      session_(session), transaccion_(*this, session) {
    addTitleBand(QStringLiteral("Listado de tipos de evaluación"),
                 QPixmap(picturePath(ListaProveedores::Carpeta(), QStringLiteral("titulo_tipos"))));
    lvwVista = new RegisterList(
        this, {{QStringLiteral("Descripción del tipo de evaluación"), QStringLiteral("TIECDES"), 5000}},
        true);
    lvwVista->setGeometry(twipsRect(600, kArribaLista, kIzquierdaBotones - 720, kAltoLista));
    lvwVista->model().setImages(rowPictures(ListaProveedores::Carpeta(), {kIcono}));

    ListBehaviour comportamiento;
    comportamiento.commands = {
        orden("mnuNuevo", "Nuevo", "botNuevo", " Nuevo elemento ", "nuevo_tipo", true,
              [this] { NuevoElemento(); }),
        orden("mnuNombre", "Modificar nombre", "", "", "", true, [this] { lvwVista->renameCurrent(); }),
        orden("mnuBorrar", "Borrar", "BotBorrar", " Borrar elementos seleccionados ", "borrar", true,
              [this] { BorrarElementos(); }),
        ListCommand::separator(QStringLiteral("mnuSep1")),
        orden("mnuGrabar", "Grabar", "BotGrabar", " Grabar las modificaciones ", "grabar", true,
              [this] { transaccion_.save(); }),
        ListCommand::separator(QStringLiteral("mnuSep2")),
        ListCommand::selection(ListCommand::Kind::SelectAll, QStringLiteral("mnuTodo"),
                               QStringLiteral("Seleccionar todo")),
        ListCommand::selection(ListCommand::Kind::Invert, QStringLiteral("mnuInvertir"),
                               QStringLiteral("Invertir selección")),
        ListCommand::separator(QStringLiteral("mnuSep3")),
        orden("", "", "BotAceptar", " Grabar y salir ", "aceptar", false,
              [this] {
                  transaccion_.save();
                  close();
              }),
        orden("", "", "BotCancelar", " Salir sin grabar ", "cancelar", false, [this] { close(); }),
    };
    comportamiento.keys = {{QKeyCombination(Qt::Key_Delete), QStringLiteral("mnuBorrar")},
                           {QKeyCombination(Qt::Key_Insert), QStringLiteral("mnuNuevo")},
                           {QKeyCombination(Qt::ControlModifier, Qt::Key_E), QStringLiteral("mnuTodo")}};
    comportamiento.firstButton = QRect(kIzquierdaBotones, kArribaLista, 1335, 375);
    comportamiento.buttonStep = 600;
    comportamiento.viewButtons = QPoint(120, kArribaLista);
    comandos_ = new RegisterCommands(*this, *lvwVista, std::move(comportamiento));
    lvwVista->setView(RegisterList::View::Icons);
    addHelpPicture();
}

TiposEvaluacion::~TiposEvaluacion() = default;

bool TiposEvaluacion::Cargar() {
    const std::optional<bool> escritura =
        transaccion_.load(*comandos_, DatosProveedores::FuncionalidadTipos());
    if (!escritura) {
        return false;
    }
    booAccesoEscritura_ = *escritura;
    if (booAccesoEscritura_) {
        lvwVista->setRenaming([this](int fila, const QString& nombre) {
            return ModificarNombre(lvwVista->code(fila), nombre);
        });
    }
    CargarLista();
    return true;
}

void TiposEvaluacion::CargarLista() {
    std::vector<TipoEvaluacion> tipos;
    const db::Status status = DatosProveedores::CargarTipos(transaccion_.connection(), tipos);
    std::vector<ListRow> filas;
    for (const TipoEvaluacion& tipo : tipos) {
        filas.push_back({QString::number(tipo.codigo), kIcono, {tipo.descripcion}});
    }
    lvwVista->load(std::move(filas));
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, DatabaseTexts::tableAccessFailure(), status);
    }
}

void TiposEvaluacion::NuevoElemento() {
    if (!ConfirmarPermisoEscritura(this, writeGrantFor(session_, DatosProveedores::FuncionalidadTipos()))) {
        return;
    }
    setBusyPointer();
    // A key taken stays taken, even when the new type is not kept.
    const Conexion::TakenKey clave =
        Conexion::ObtenerClaveTecnica(session_.cnnConexion, QStringLiteral("KALTIE"));
    db::Status status = clave.status();
    if (clave.ok()) {
        status = DatosTipos::Crear(transaccion_.connection(), clave.value());
    }
    setDefaultPointer();
    if (!clave.ok() || !status.ok()) {
        if (!Ficheros::MostrarFalloContador(this, clave.status())) {
            Ficheros::MostrarError(this, true, MensajesProveedores::ErrorNuevoTipo(), status);
        }
        return;
    }
    transaccion_.setModified();
    lvwVista->model().append({QString::number(clave.value()), kIcono, {DatosTipos::NombreNuevo()}});
}

bool TiposEvaluacion::ModificarNombre(const QString& codigo, const QString& nombre) {
    if (nombre.isEmpty() || nombre.size() > LongitudProveedor::kTipo) {
        return false;
    }
    if (!ConfirmarPermisoEscritura(this, writeGrantFor(session_, DatosProveedores::FuncionalidadTipos()))) {
        return false;
    }
    const int fila = lvwVista->position(codigo);
    const QString mostrado = fila >= 0 ? lvwVista->text(fila, 0) : QString();
    bool encontrado = false;
    const db::Status status =
        DatosTipos::Renombrar(transaccion_.connection(), codigo.toInt(), mostrado, nombre, encontrado);
    if (status.ok() && !encontrado) {
        Ficheros::MostrarError(this, false, MensajesProveedores::TipoBorradoPorOtro());
        // Not while the list is still ending the edit of this row.
        QMetaObject::invokeMethod(
            this, [this, codigo] { lvwVista->removeRow(codigo); }, Qt::QueuedConnection);
        return false;
    }
    if (!status.ok()) {
        db::Recordset sinRegistro;
        const bool cambiado = status.number() == db::errors::kRowChanged;
        Ficheros::MostrarErrorRegistro(
            this, sinRegistro, !cambiado, MensajesProveedores::ErrorModificarTipo(),
            cambiado ? ErrorInfo(db::errors::kLock, status.description(), status.source())
                     : ErrorInfo(status));
        return false;
    }
    transaccion_.setModified();
    return true;
}

void TiposEvaluacion::BorrarElementos() {
    if (!ConfirmarPermisoEscritura(this, writeGrantFor(session_, DatosProveedores::FuncionalidadTipos()))) {
        return;
    }
    setBusyPointer();
    db::Connection& conexion = transaccion_.connection();
    int ultimoBorrado = -1;
    for (const QString& codigo : lvwVista->selectedCodes()) {
        const int fila = lvwVista->position(codigo);
        const std::optional<bool> referenciado = DatosTipos::Referenciado(conexion, codigo.toInt());
        if (referenciado.value_or(true)) {
            if (!referenciado) {
                Ficheros::MostrarError(this, true, DatabaseTexts::deleteFailure());
                break;
            }
            Ficheros::MostrarError(this, false,
                                   MensajesProveedores::TipoReferenciado(lvwVista->text(fila, 0)));
            continue;
        }
        bool encontrado = false;
        if (const db::Status status = DatosTipos::Borrar(conexion, codigo.toInt(), encontrado);
            !status.ok()) {
            Ficheros::MostrarError(this, true, DatabaseTexts::deleteFailure(), status);
            break;
        }
        transaccion_.setModified();
        ultimoBorrado = fila;
        lvwVista->removeRow(codigo);
    }
    if (ultimoBorrado >= 0 && lvwVista->count() > 0) {
        lvwVista->select(std::min(ultimoBorrado, lvwVista->count() - 1));
    }
    lvwVista->focusList();
    setDefaultPointer();
}

} // namespace dovra
