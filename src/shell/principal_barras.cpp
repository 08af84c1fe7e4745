#include <db/own_sentence.h>
#include <db/recordset.h>
#include <foundation/ficheros.h>
#include <foundation/icon_cell.h>
#include <foundation/picture_button.h>
#include <foundation/session.h>
#include <shell/banda_barras.h>
#include <shell/imagenes.h>
#include <shell/principal.h>

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QToolBar>
#include <algorithm>
#include <optional>

namespace dovra {
namespace {

const QString kErrorBarras =
    QStringLiteral("Error inesperado. Se ha producido un error al cargar la barra de "
                   "herramientas. Compruebe la conexión con la base de datos.");

// Adds to the user's toolbar rows one default row, on the same toolbar and in the same order.
db::Status copiarFila(db::Recordset& barras, const QString& user, const db::Recordset& predeterminada) {
    db::Status status = barras.addNew();
    for (int column = 0; column < 4 && status.ok(); ++column) {
        status = barras.setValue(column, column == 0 ? QVariant(user) : predeterminada.value(column - 1));
    }
    return status.ok() ? barras.update() : status;
}

// A separator shows only between two buttons: the buttons of functionalities without a grant are left
// out, and the separators around them would stand alone or side by side.
void mostrarSeparadoresEntreBotones(QToolBar* barra) {
    QAction* pendiente = nullptr;
    bool botonAntes = false;
    for (QAction* action : barra->actions()) {
        if (!action->isSeparator()) {
            if (pendiente) {
                pendiente->setVisible(true);
                pendiente = nullptr;
            }
            botonAntes = true;
            continue;
        }
        action->setVisible(false);
        if (botonAntes && !pendiente) {
            pendiente = action;
        }
    }
}

} // namespace

db::Status Principal::CargarBarraEstado() {
    for (QFrame* frame : {frmModulo, frmUsuario}) {
        frame->setAutoFillBackground(true);
        QPalette colores = frame->palette();
        colores.setColor(QPalette::Window, Qt::white);
        frame->setPalette(colores);
    }
    imgNombre->setPixmap(Imagenes::usuario().pixmap(imgNombre->size(), devicePixelRatioF()));
    imgNombre->show();
    db::Recordset usuario;
    const db::Status status =
        usuario.open(session_->cnnConexion, QStringLiteral("SELECT USUCNOM FROM ACCUSU WHERE USU1COD = ?"),
                     {session_->strUsuario});
    if (!status.ok()) {
        return tellFailure(QStringLiteral("Error inesperado. Se ha producido un error al cargar la barra de "
                                          "estado. Compruebe la conexión con la base de datos."),
                           status);
    }
    if (!usuario.eof()) {
        labNombre->setText(usuario.value(0).toString());
    }
    return status;
}

db::Status Principal::CargarBarras() {
    for (int numero : {1, 2}) {
        cbrBarra->barra(numero)->clear();
    }
    const QString query =
        QStringLiteral("SELECT FUN1COD, FUNCDES, UYFNTBR FROM ACCFUN, ACCUYF WHERE FUN1COD = "
                       "FUN3COD AND USU3COD = ? ORDER BY UYFNORD");
    db::Recordset botones;
    db::Status status = botones.open(session_->cnnConexion, query, {session_->strUsuario});
    if (status.ok() && botones.eof()) {
        if (const db::Status copied = CopiarBarrasPredeterminadas(); leftToTheLoad(copied)) {
            return copied;
        }
        status = botones.open(session_->cnnConexion, query, {session_->strUsuario});
    }
    db::Recordset permisos;
    if (status.ok()) {
        status = permisos.open(
            session_->cnnConexion,
            QStringLiteral("SELECT FUN3COD FROM ACCPYF, ACCUSU WHERE PER2COD = PER3COD AND USU1COD = ?"),
            {session_->strUsuario});
    }
    if (!status.ok()) {
        return tellFailure(kErrorBarras, status);
    }
    QSet<QString> concedidas;
    for (db::Status moved; moved.ok() && !permisos.eof(); moved = permisos.moveNext()) {
        concedidas.insert(permisos.value(0).toString().toUpper());
    }
    for (db::Status moved; moved.ok() && !botones.eof(); moved = botones.moveNext()) {
        const QString code = botones.value(0).toString();
        const bool separator = code.left(3).toUpper() == QLatin1String("SEP");
        if (!separator && !concedidas.contains(code.toUpper())) {
            continue;
        }
        QToolBar* barra = cbrBarra->barra(botones.value(2).toInt());
        const QIcon picture = separator ? QIcon() : Imagenes::funcionalidad(code);
        if (!barra || barra == cbrBarra->barra(3) || (!separator && picture.isNull())) {
            return tellFailure(kErrorBarras, db::Status(db::errors::kInvalidArgument,
                                                        QStringLiteral("Botón de barra no válido: ") + code));
        }
        const QString caption = botones.value(1).toString();
        QAction* action = separator ? barra->addSeparator() : addPictureAction(*barra, picture, caption);
        action->setObjectName(code);
        action->setData(separator ? QString() : code);
    }
    for (int numero : {1, 2}) {
        mostrarSeparadoresEntreBotones(cbrBarra->barra(numero));
    }
    cbrBarra->update();
    return status;
}

// A write the user did not ask for: it never waits for another workstation's write on the screen's thread.
// One met is the load's, which copies again once the write has ended.
db::Status Principal::CopiarBarrasPredeterminadas() {
    std::optional<db::NoBusyWait> sinEspera(std::in_place, session_->cnnConexion);
    db::TransactionGuard transaction(session_->cnnConexion);
    db::Recordset barras;
    db::Recordset predeterminadas;
    db::Status status =
        barras.open(session_->cnnConexion,
                    QStringLiteral("SELECT USU3COD, FUN3COD, UYFNTBR, UYFNORD FROM ACCUYF WHERE USU3COD = ?"),
                    {session_->strUsuario}, db::LockType::Optimistic);
    if (status.ok()) {
        status = predeterminadas.open(session_->cnnConexion,
                                      QStringLiteral("SELECT FUN3COD, TOINTBR, TOINORD FROM ACCTOI"));
    }
    while (status.ok() && !predeterminadas.eof()) {
        status = copiarFila(barras, session_->strUsuario, predeterminadas);
        if (status.ok()) {
            status = predeterminadas.moveNext();
        }
    }
    if (status.ok()) {
        status = transaction.commit();
    }
    sinEspera.reset();
    // Nothing of the copy stays open on the main connection while its failure waits for the user.
    static_cast<void>(transaction.rollback());
    if (!status.ok() && !leftToTheLoad(status)) {
        // The first write of a user's first session: a disk with no room left for it is told as such, ahead
        // of the toolbars, which are copied again at the next login.
        showLoadFailure([&] {
            Ficheros::MostrarErrorRegistro(
                this, barras, true,
                db::ownSentenceOr(status,
                                  QStringLiteral("Error inesperado. Se ha producido un error al restablecer "
                                                 "la configuración de las barras de herramientas. "
                                                 "Compruebe la conexión con la base de datos.")),
                status);
        });
    }
    return status;
}

void Principal::pulsarVista(const QString& key) {
    if (key == QLatin1String("ALI_IZQ")) {
        intAlineacion = 1;
        aplicarAlineacion(1);
    } else if (key == QLatin1String("ALI_SUP")) {
        intAlineacion = 2;
        aplicarAlineacion(2);
    } else if (key == QLatin1String("VIS_ICO")) {
        aplicarVista(0);
    } else if (key == QLatin1String("VIS_MOS")) {
        aplicarVista(1);
    } else if (key == QLatin1String("VIS_LIS")) {
        aplicarVista(2);
    }
}

void Principal::aplicarVista(int vista) {
    intVista = vista;
    if (vista == 0) {
        lvwSecundario->setViewMode(QListView::IconMode);
        lvwSecundario->setIconSize(QSize(32, 32));
    } else {
        lvwSecundario->setViewMode(QListView::ListMode);
        lvwSecundario->setIconSize(QSize(16, 16));
    }
    aplicarAlineacion(intAlineacion);
}

void Principal::aplicarAlineacion(int alineacion) {
    // The list view always runs in columns; the icon views follow the arrangement.
    const bool columnas = intVista == 2 || alineacion == 1;
    lvwSecundario->setFlow(columnas ? QListView::TopToBottom : QListView::LeftToRight);
    lvwSecundario->setWrapping(true);
    lvwSecundario->setMovement(QListView::Static);
    lvwSecundario->setSpacing(intVista == 0 ? 4 : 2);
    ajustarCeldas();
}

// The icon views stand their items in cells of one size, grown from the window's design so that every
// caption reads whole: wrapped under its picture in large icons, on one line beside it in small icons. The
// list view sizes each column to its own captions.
void Principal::ajustarCeldas() {
    if (intVista == 0) {
        const QSize celda = largeIconCell(*lvwSecundario, lvwSecundario->iconSize(), 112);
        lvwSecundario->setGridSize(QSize(celda.width(), std::max(72, celda.height())));
        return;
    }
    // What each row asks for on one line, measured with no cell set.
    lvwSecundario->setGridSize(QSize());
    if (intVista == 2) {
        return;
    }
    QSize celda(180, 24);
    for (int fila = 0; fila < lvwSecundario->count(); ++fila) {
        celda = celda.expandedTo(lvwSecundario->sizeHintForIndex(lvwSecundario->model()->index(fila, 0)));
    }
    lvwSecundario->setGridSize(celda);
}

} // namespace dovra
