#include <agenda_views/categorias_estados_transaccion.h>

#include <agenda_views/iconos_catalogos.h>
#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/answer.h>
#include <foundation/ficheros.h>
#include <foundation/permissions.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace dovra {

CatalogueTransaction::CatalogueTransaction(QWidget& window, Session& session)
    : QObject(&window), window_(window), session_(session) {
    window.installEventFilter(this);
}

bool CatalogueTransaction::begin() {
    conexion_.emplace(session_.pool);
    if (!conexion_->taken()) {
        conexion_.reset();
        return false;
    }
    modified_ = false;
    conexion_->connection().beginTrans();
    return true;
}

std::optional<bool> CatalogueTransaction::load(RegisterCommands& commands, const QString& functionality) {
    if (!begin()) {
        return std::nullopt;
    }
    setBusyPointer();
    const bool writeAccess = Consultas::PermisoEscritura(session_, functionality);
    commands.setWriteAccess(writeAccess);
    if (!writeAccess) {
        for (const char* boton : {"BotAceptar", "BotCancelar"}) {
            commands.button(QString::fromLatin1(boton))->setToolTip({});
        }
    }
    return writeAccess;
}

bool CatalogueTransaction::save() {
    db::Connection& conexion = conexion_->connection();
    setBusyPointer();
    const db::Status status = conexion.commitTrans();
    setDefaultPointer();
    if (!status.ok()) {
        if (status.number() == db::errors::kIntegrity) {
            Ficheros::MostrarError(&window_, false, status.description());
        } else {
            db::Recordset sinRegistro;
            const bool cambiado = status.number() == db::errors::kRowChanged;
            Ficheros::MostrarErrorRegistro(
                &window_, sinRegistro, !cambiado,
                QStringLiteral(
                    "Error de base de datos. Se ha producido un error al intentar grabar en la base de "
                    "datos. Compruebe la conexión con la base datos."),
                cambiado ? ErrorInfo(db::errors::kLock, status.description(), status.source())
                         : ErrorInfo(status));
        }
        return false;
    }
    conexion.beginTrans();
    modified_ = false;
    return true;
}

bool CatalogueTransaction::confirmClose() {
    if (!conexion_) {
        return false;
    }
    if (modified_) {
        switch (Ficheros::Preguntar(
            &window_,
            QStringLiteral(
                "Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?"))) {
        case Answer::Yes:
            if (!save()) {
                return true;
            }
            break;
        case Answer::Cancel:
            return true;
        case Answer::No:
            break;
        }
    }
    // What is not kept goes with the connection's roll-back.
    conexion_.reset();
    return false;
}

QList<ListCommand> CatalogueTransaction::buttons(std::function<void()> nuevo, std::function<void()> borrar) {
    const QString carpeta = IconosCatalogos::Carpeta();
    return {ListCommand::command(carpeta, "", "", "BotAceptar", " Grabar y salir ", "aceptar", false,
                                 [this] {
                                     if (save()) {
                                         window_.close();
                                     }
                                 }),
            ListCommand::command(carpeta, "", "", "BotGrabar", " Grabar las modificaciones ", "grabar", true,
                                 [this] { save(); }),
            ListCommand::command(carpeta, "", "", "botNuevo", " Nuevo elemento ", "nuevo", true,
                                 std::move(nuevo)),
            ListCommand::command(carpeta, "", "", "BotBorrar", " Borrar elementos seleccionados ", "borrar",
                                 true, std::move(borrar)),
            ListCommand::command(carpeta, "", "", "BotCancelar", " Salir sin grabar ", "cancelar", false,
                                 [this] { window_.close(); })};
}

QList<ListCommand> CatalogueTransaction::saveAndSelectionItems() {
    return {ListCommand::separator(QStringLiteral("mnuSep1")),
            ListCommand::command(IconosCatalogos::Carpeta(), "mnuGrabar", "Grabar", "", "", "", true,
                                 [this] { save(); }),
            ListCommand::separator(QStringLiteral("mnuSep2")),
            ListCommand::selection(ListCommand::Kind::SelectAll, QStringLiteral("mnuTodo"),
                                   QStringLiteral("Seleccionar todo\tCtrl+E")),
            ListCommand::selection(ListCommand::Kind::Invert, QStringLiteral("mnuInvertir"),
                                   QStringLiteral("Invertir selección")),
            ListCommand::separator(QStringLiteral("mnuSep3"))};
}

QList<ListKey> CatalogueTransaction::keys() {
    return {{QKeyCombination(Qt::Key_Delete), QStringLiteral("mnuBorrar")},
            {QKeyCombination(Qt::Key_Insert), QStringLiteral("mnuNuevo")},
            {QKeyCombination(Qt::ControlModifier, Qt::Key_E), QStringLiteral("mnuTodo")}};
}

void AnadirPista(QWidget& ventana, const QString& texto, int y) {
    auto* image1 = new QLabel(&ventana);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setPixmap(QPixmap(picturePath(QString(), QStringLiteral("ayuda"))).scaled(16, 16));
    image1->setGeometry(twipsRect(600, y, 240, 225));
    auto* label1 = new QLabel(texto, &ventana);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(twipsRect(960, y, 6135, 255));
}

void MostrarErrorTabla(QWidget* ventana, const db::Status& status) {
    Ficheros::MostrarError(
        ventana, true,
        QStringLiteral(
            "Error de base de datos. Se ha producido un error al intentar acceder a la tabla. Compruebe que "
            "el formato de la tabla está correcto, o bien, que la conexión a la base de datos es posible."),
        status);
}

bool CatalogueTransaction::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Close:
        if (confirmClose()) {
            event->ignore();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            window_.close();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto* aceptar = window_.findChild<QPushButton*>(QStringLiteral("BotAceptar"))) {
                aceptar->click();
            }
            return true;
        }
        return false;
    }
    case QEvent::ActivationChange:
        if (window_.isActiveWindow()) {
            setDefaultPointer();
        }
        return false;
    default:
        return false;
    }
}

} // namespace dovra
