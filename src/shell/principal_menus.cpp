#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/funcionalidades.h>
#include <foundation/session.h>
#include <shell/imagenes.h>
#include <shell/panel_menus.h>
#include <shell/principal.h>

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <algorithm>
#include <tuple>
#include <utility>

namespace dovra {
namespace {

const QString kErrorModulo =
    QStringLiteral("Error inesperado. Se ha producido un error al cargar el módulo.");
const QString kErrorMenus =
    QStringLiteral("Error inesperado. Se ha producido un error al cargar los menús del "
                   "módulo seleccionado. Compruebe la conexión con la base de datos.");
const QString kErrorSubMenu = QStringLiteral("Error inesperado. Se ha producido un error al cargar el menú "
                                             "secundario. Compruebe la conexión con la base de datos.");

bool isSet(const QVariant& flag) {
    return flag.toString() == QLatin1String("T");
}

// A code as the start of a LIKE pattern: its underscores are letters, not wildcards.
QString startsWith(const QString& code) {
    QString escaped = code;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped + QLatin1Char('%');
}

db::Status missingPicture(const QString& key) {
    return {db::errors::kInvalidArgument, QStringLiteral("No hay ninguna imagen con la clave ") + key};
}

QMenu* submenuOf(QAction* action, QWidget* owner) {
    if (!action->menu()) {
        auto* menu = new QMenu(owner);
        menu->setObjectName(action->objectName());
        action->setMenu(menu);
    }
    return action->menu();
}

// The groups of the module that list something: a level-2 item of the module, or of both, granted to the
// user or fixed. A group with nothing under it is not offered, whatever its own grant.
db::Status groupsWithItems(Session& session, int module, QSet<QString>& groups) {
    db::Recordset rows;
    db::Status status =
        rows.open(session.cnnConexion,
                  QStringLiteral(
                      "SELECT DISTINCT SUBSTR(FUN1COD, 1, LENGTH(FUN1COD) - 4) FROM ACCFUN WHERE FUNNNIV = 2 "
                      "AND (FUNNMOD = ? OR FUNNMOD = -1) AND (FUNBFIJ = 'T' OR FUN1COD IN (SELECT FUN3COD "
                      "FROM ACCUSU, ACCPYF WHERE PER3COD = PER2COD AND USU1COD = ?))"),
                  {module, session.strUsuario});
    for (; status.ok() && !rows.eof(); status = rows.moveNext()) {
        groups.insert(rows.value(0).toString());
    }
    return status;
}

// An item of the secondary list: its code and caption.
using ListEntry = std::pair<QString, QString>;

QList<ListEntry> entriesOf(db::Recordset& rows) {
    QList<ListEntry> entries;
    for (db::Status moved; moved.ok() && !rows.eof(); moved = rows.moveNext()) {
        entries.append({rows.value(0).toString(), rows.value(1).toString()});
    }
    return entries;
}

// The fixed items under a code as the fixed read lists them (FUN1COD LIKE the code and more, of the level,
// of the module or of both, in FUNNORD order), from what the login read of them.
QList<ListEntry> knownFixedEntries(const QHash<QString, FixedFunctionality>& fixed, const QString& code,
                                   int level, int module) {
    QList<std::pair<QString, const FixedFunctionality*>> under;
    for (auto it = fixed.constBegin(); it != fixed.constEnd(); ++it) {
        const FixedFunctionality& row = it.value();
        if (it.key().startsWith(code, Qt::CaseInsensitive) && row.level == level &&
            (row.module == module || row.module == -1)) {
            under.append({it.key(), &row});
        }
    }
    std::sort(under.begin(), under.end(), [](const auto& a, const auto& b) {
        return std::tie(a.second->order, a.first) < std::tie(b.second->order, b.first);
    });
    QList<ListEntry> entries;
    for (const auto& [key, row] : under) {
        entries.append({key, row->caption});
    }
    return entries;
}

} // namespace

db::Status Principal::CargarModulo(int intModulo) {
    intModuloActual = intModulo;
    moduloActual() = intModulo;
    const QString module = QString::number(intModulo);
    const QIcon fondo = Imagenes::fondoModulo(QStringLiteral("M") + module);
    if (fondo.isNull()) {
        return tellFailure(kErrorModulo, missingPicture(QStringLiteral("M") + module));
    }
    picPrincipal->setFondo(fondo);
    for (int button = 0; button < 2; ++button) {
        const QString key = QStringLiteral("M%1%2").arg(button).arg(intModulo);
        const QIcon picture = Imagenes::botonModulo(key);
        if (picture.isNull()) {
            return tellFailure(kErrorModulo, missingPicture(key));
        }
        imgModulo[button]->setPixmap(picture.pixmap(imgModulo[button]->size(), devicePixelRatioF()));
    }
    OcultarMenus();
    return CargarMenus(intModulo);
}

void Principal::OcultarMenus() {
    menuBar()->clear();
    // clear() only takes the groups off the bar: their menus, and the submenus of their items, are
    // children of the bar and would still be found by code when the bar is filled again. They go now,
    // out of the bar at once and deleted once whatever signal is running has returned.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!menu->objectName().isEmpty()) {
            menu->setParent(nullptr);
            menu->deleteLater();
        }
    }
    for (QLabel* group : imgMenu) {
        group->hide();
    }
    lvwSecundario->clear();
}

db::Status Principal::CargarMenus(int intModulo) {
    // A bar on screen measures every group again at each group added; hidden, it measures them once when
    // it shows again, before anything is painted.
    const bool oculta = menuBar()->isHidden();
    menuBar()->hide();
    const db::Status status = cargarGrupos(intModulo);
    menuBar()->setHidden(oculta);
    return status;
}

db::Status Principal::cargarGrupos(int intModulo) {
    intMenuActual = 999;
    strMenuNivel1.fill(QString());
    int place = 0;
    const QString columns = QStringLiteral("SELECT FUN1COD, FUNNNIV, FUNCDES, FUNBDEP, FUNBSEP FROM ");
    db::Recordset granted;
    db::Status status = granted.open(
        session_->cnnConexion,
        columns + QStringLiteral("ACCUSU, ACCPYF, ACCFUN WHERE FUN3COD = FUN1COD AND PER3COD = PER2COD AND "
                                 "(FUNNMOD = ? OR FUNNMOD = -1) AND USU1COD = ? ORDER BY FUNNNIV, FUNNORD"),
        {intModulo, session_->strUsuario});
    db::Recordset fixed;
    if (status.ok()) {
        // Fixed rows of every module reach the menu bar; groups come before their items.
        status = fixed.open(session_->cnnConexion,
                            columns + QStringLiteral("ACCFUN WHERE FUNBFIJ = 'T' AND FUNNMOD >= -1 ORDER BY "
                                                     "FUNNNIV, FUNNORD"));
    }
    QSet<QString> withItems;
    if (status.ok()) {
        status = groupsWithItems(*session_, intModulo, withItems);
    }
    if (!status.ok()) {
        return tellFailure(kErrorMenus, status);
    }
    for (db::Recordset* rows : {&granted, &fixed}) {
        for (db::Status moved; moved.ok() && !rows->eof(); moved = rows->moveNext()) {
            const QString code = rows->value(0).toString();
            const int level = rows->value(1).toInt();
            if (level != 1) {
                anadirElementoMenu(code, rows->value(2).toString(), isSet(rows->value(3)),
                                   isSet(rows->value(4)));
                continue;
            }
            // A group with nothing to list is not offered; a fixed group that the profile also grants is
            // shown once.
            if (!withItems.contains(code) ||
                std::find(strMenuNivel1.begin(), strMenuNivel1.end(), code) != strMenuNivel1.end()) {
                continue;
            }
            if (place == 14) {
                return tellFailure(kErrorMenus,
                                   db::Status(db::errors::kInvalidArgument,
                                              QStringLiteral("Hay más de catorce grupos de primer nivel.")));
            }
            QMenu* menu = menuBar()->addMenu(rows->value(2).toString());
            menu->setObjectName(code);
            menu->menuAction()->setObjectName(code);
            strMenuNivel1[place] = code;
            strEstadoMenu[place].clear();
            const QString key = code + QString::number(intModuloActual) + QStringLiteral("N");
            const QIcon picture = Imagenes::menuGrupo(key);
            if (picture.isNull()) {
                return tellFailure(kErrorMenus, missingPicture(key));
            }
            MarcarMenu(QStringLiteral("N"), place);
            imgMenu[place]->setToolTip(rows->value(2).toString());
            imgMenu[place]->show();
            ++place;
        }
    }
    RedimensionarPaneles(0);
    return status;
}

bool Principal::anadirElementoMenu(const QString& code, const QString& caption, bool dots, bool separator) {
    if (menuBar()->findChild<QAction*>(code)) {
        return true;
    }
    // The parent of an item is its code less the last four characters; an item whose parent is not
    // shown has no place in the menu bar.
    const QString parentCode = code.left(code.size() - 4);
    QMenu* parent = nullptr;
    if (auto* group = menuBar()->findChild<QMenu*>(parentCode)) {
        parent = group;
    } else if (auto* item = menuBar()->findChild<QAction*>(parentCode)) {
        parent = submenuOf(item, menuBar());
    }
    if (!parent) {
        return false;
    }
    if (separator) {
        parent->addSeparator()->setObjectName(QStringLiteral("SEP_") + code);
    }
    QAction* action =
        parent->addAction(Imagenes::funcionalidad(code), dots ? caption + QStringLiteral("...") : caption);
    action->setObjectName(code);
    action->setData(code);
    return true;
}

db::Status Principal::CargarSubMenu(const QString& strCodFun) {
    return cargarSubMenu(strCodFun, SubMenuLoad::Asked);
}

db::Status Principal::cargarSubMenu(const QString& strCodFun, SubMenuLoad load) {
    const int level = strCodFun.size() == 3 ? 2 : 3;
    const QString columns = QStringLiteral("SELECT FUN1COD, FUNCDES FROM ");
    const QString where =
        QStringLiteral("FUN1COD LIKE ? ESCAPE '\\' AND FUNNNIV = ? AND (FUNNMOD = ? OR FUNNMOD = -1)");
    QList<ListEntry> entries;
    db::Recordset granted;
    db::Status status = granted.open(
        session_->cnnConexion,
        columns +
            QStringLiteral("ACCUSU, ACCPYF, ACCFUN WHERE FUN3COD = FUN1COD AND PER3COD = PER2COD AND ") +
            where + QStringLiteral(" AND USU1COD = ? ORDER BY FUNNORD"),
        {startsWith(strCodFun), level, intModuloActual, session_->strUsuario});
    db::Recordset fixed;
    if (status.ok()) {
        entries = entriesOf(granted);
        status = fixed.open(session_->cnnConexion,
                            columns + QStringLiteral("ACCFUN WHERE ") + where +
                                QStringLiteral(" AND FUNBFIJ = 'T' ORDER BY FUNNORD"),
                            {startsWith(strCodFun), level, intModuloActual});
    }
    if (!status.ok() && load == SubMenuLoad::AfterResize && DatabaseTexts::heldByAnotherWrite(status)) {
        // The user asked nothing of the file by resizing: the rows shown stay, nothing is told.
        return status;
    }
    lvwSecundario->clear();
    if (status.ok()) {
        entries += entriesOf(fixed);
    } else if (DatabaseTexts::heldByAnotherWrite(status)) {
        // Another workstation's write: the fixed items known since the login (leaving, logging off) are still
        // offered, and the rest is told as the lock once they are.
        entries += knownFixedEntries(session_->fixedCodes, strCodFun, level, intModuloActual);
    } else {
        return tellFailure(kErrorSubMenu, status);
    }
    QStringList listed;
    for (const auto& [code, caption] : entries) {
        if (listed.contains(code)) {
            continue;
        }
        const QIcon picture = Imagenes::funcionalidad(code);
        if (picture.isNull()) {
            return tellFailure(kErrorSubMenu, missingPicture(code));
        }
        auto* item = new QListWidgetItem(picture, caption, lvwSecundario);
        item->setData(Qt::UserRole, code);
        item->setToolTip(caption);
        listed.append(code);
    }
    if (intAlineacion == 0) {
        intAlineacion = 2;
    }
    aplicarAlineacion(intAlineacion);
    picPrincipal->setFocus();
    return status.ok() ? status : tellFailure(kErrorSubMenu, status);
}

} // namespace dovra
