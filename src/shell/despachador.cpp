#include <shell/despachador.h>

#include <db/recordset.h>
#include <foundation/funcionalidades.h>
#include <foundation/permissions.h>
#include <foundation/pointer.h>
#include <foundation/session.h>
#include <foundation/sonidos.h>

namespace dovra {

bool EsFuncionalidadFija(Session& session, const QString& code) {
    db::Recordset row;
    return row.open(session.cnnConexion, QStringLiteral("SELECT FUNBFIJ FROM ACCFUN WHERE FUN1COD = ?"),
                    {code})
               .ok() &&
           !row.eof() && row.value(0).toString() == QLatin1String("T");
}

void LanzarFuncionalidad(Session& session, const QString& Clave) {
    setBusyPointer();
    Sonidos::SonidoClic();
    const FunctionalityAction* action = funcionalidadRegistrada(Clave);
    if (action && (Consultas::TienePermiso(session, Clave) || EsFuncionalidadFija(session, Clave))) {
        // Copied: an action may end the session, and with it whatever registered it.
        const FunctionalityAction run = *action;
        run(session);
    }
    setDefaultPointer();
}

} // namespace dovra
