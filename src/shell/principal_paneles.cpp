/*
 * Loads the stored print logo into the report engine, lays out the main window's panels and swaps
 * the pictures of the first-level groups. The layout runs from the toolbar downwards, each panel
 * placed from the geometry just given to the one before. The group pictures depend on
 * strMenuNivel1 and strEstadoMenu, which cargarGrupos sets up for the module before it calls
 * MarcarMenu.
 */
#include <db/recordset.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <reports/imprimir.h>
#include <reports/motor.h>
#include <shell/banda_barras.h>
#include <shell/imagenes.h>
#include <shell/panel_menus.h>
#include <shell/principal.h>

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

namespace dovra {

db::Status Principal::CargarLogotipo() {
    db::Recordset parametros;
    db::Status status =
        parametros.open(session_->cnnConexion, QStringLiteral("SELECT PARCLOL, PARCLOG FROM ACCPAR"));
    // A null, empty or non-numeric PARCLOL converts to 0, so the logo is skipped without an error
    // and imgLogo stays as it was.
    if (status.ok() && !parametros.eof() && parametros.value(0).toString().toDouble() > 0) {
        // The stored bytes are read as a picture in memory: no file beside the program is involved.
        QImage logo;
        if (logo.loadFromData(parametros.value(1).toByteArray())) {
            reports::motor().imgLogo = logo;
        } else {
            // Replaces the good status of the read, so that the check below reports an undecodable
            // picture too.
            status = {db::errors::kInvalidArgument,
                      QStringLiteral("El logotipo guardado no es una imagen de un formato conocido.")};
        }
    }
    if (!status.ok()) {
        return tellFailure(
            QStringLiteral("Error inesperado. Se ha producido un error al cargar el logotipo de impresión."),
            status);
    }
    return status;
}

void Principal::RedimensionarPaneles(int intAltoBarra) {
    fmeCubre->setGeometry(0, 0, width(), height());
    fmeCubre->raise();
    if (!isVisible() || isMinimized()) {
        return;
    }
    const int W = centralWidget()->width();
    const int H = centralWidget()->height();
    cbrBarra->resize(W, cbrBarra->height());
    // A positive intAltoBarra stands in for the bar's present height: with the bar at y 0 and 60
    // high, 0 gives top 60 and 80 gives top 80.
    const int top = cbrBarra->y() + (intAltoBarra > 0 ? intAltoBarra : cbrBarra->height());
    picPrincipal->setGeometry(picPrincipal->x(), top, picPrincipal->width(), std::abs(H - top));
    lvwSecundario->setGeometry(lvwSecundario->x(), std::abs(top + twips(420)),
                               std::abs(W - picPrincipal->width() - twips(600)),
                               std::abs(picPrincipal->height() - twips(420)));
    // Needs the list's new geometry, as the version text below needs the logo's new position.
    picLogo->move(std::abs(W - picLogo->width() - twips(250)),
                  std::abs(lvwSecundario->y() + lvwSecundario->height() - picLogo->height() - twips(190)));
    txtVersion->move(picLogo->x() + picLogo->width() - txtVersion->width(),
                     picLogo->y() + picLogo->height() - twips(130));
    frmModulo->move(frmModulo->x(), std::abs(H - frmModulo->height()));
    frmUsuario->move(frmUsuario->x(), std::abs(H - frmUsuario->height()));
    for (QWidget* above : {static_cast<QWidget*>(picLogo), static_cast<QWidget*>(txtVersion),
                           static_cast<QWidget*>(frmModulo), static_cast<QWidget*>(frmUsuario)}) {
        above->raise();
    }
}

void Principal::MarcarMenu(const QString& strEstado, int intIndice) {
    // An unchanged state draws nothing, which is why cargarGrupos clears it when a place gets a
    // new group.
    if (intIndice < 0 || intIndice >= 14 || strEstadoMenu[intIndice] == strEstado) {
        return;
    }
    strEstadoMenu[intIndice] = strEstado;
    // Group ABC of module 2 in state N has the key ABC2N.
    const QIcon picture =
        Imagenes::menuGrupo(strMenuNivel1[intIndice] + QString::number(intModuloActual) + strEstado);
    imgMenu[intIndice]->setPixmap(picture.pixmap(imgMenu[intIndice]->size(), devicePixelRatioF()));
}

void Principal::DesmarcarMenus(int intExcepto) {
    // Places fill from 0 without gaps, so the first empty code ends the groups. While
    // intMenuActual is 999 it spares none.
    for (int place = 0; place < 14 && !strMenuNivel1[place].isEmpty(); ++place) {
        if (place != intExcepto && place != intMenuActual) {
            MarcarMenu(QStringLiteral("N"), place);
        }
    }
}

} // namespace dovra
