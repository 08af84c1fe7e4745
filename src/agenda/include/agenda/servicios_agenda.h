#pragma once

#include <foundation/write_grant.h>

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace dovra {
struct Session;
}

namespace dovra::Agenda {

class DetalleAnotacion;

// How an annotation editor is opened: the annotation (0 for a new one), whether it may be changed, the
// special privilege of the functionality that opens it (2 keeps the owner fixed), and the owner and day of
// a new one. permiso is asked again at every save and delete; without it, booEscritura alone counts.
struct AperturaAnotacion {
    qint32 lonCodigo = 0;
    bool booEscritura = true;
    qint16 intEspecial = -1;
    QString strPropietarioDef;
    QDate datFechaDef;
    WriteGrant permiso;
};

// A new annotation editor for the logged-in user on today (the functionality AGE_NUE), writable, with the
// special privilege of his grant.
DetalleAnotacion* NuevaAnotacion(Session& session);

// The one way into an annotation for the views, the search and the alerts: a new editor window each
// time, shown modeless. Another owner's private annotation is refused ("Acceso denegado. ..."); nullptr
// then, and when the editor cannot be loaded.
DetalleAnotacion* AbrirAnotacion(Session& session, const AperturaAnotacion& apertura);

// The notes dialog over ventana: tomar takes the new notes as soon as the user accepts them, and is not
// called when they are to stay as they were.
void EditarNotas(QWidget* ventana, const QString& strTextoNotas, bool booEscritura,
                 const std::function<void(const QString&)>& tomar);

// The picker of the logged-in user's predefined annotations, which the agenda views' subsystem registers:
// it answers the code chosen, or nothing. The editor offers its import only while one is registered.
using SelectorPredefinidas = std::function<std::optional<qint32>(Session& session, QWidget* sobre)>;
void registrarSelectorPredefinidas(SelectorPredefinidas selector);
const SelectorPredefinidas* selectorPredefinidas();

} // namespace dovra::Agenda
