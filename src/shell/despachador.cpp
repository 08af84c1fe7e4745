#include <shell/despachador.h>

#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/funcionalidades.h>
#include <foundation/permissions.h>
#include <foundation/pointer.h>
#include <foundation/session.h>
#include <foundation/sonidos.h>

namespace dovra {
namespace {

const QString kCheckFailed = DatabaseTexts::accessGrantReadFailure();

// Whether the user may run the code now: fixed for everyone, or granted. A code the login read as fixed
// runs without a read; for any other a read that failed is its failure, and the fixed flag is not read
// after a grant that could not be, which would only wait as long again.
db::Result<bool> mayRun(Session& session, const QString& code) {
    if (session.fixedCodes.contains(code)) {
        return true;
    }
    const db::Result<bool> granted = Consultas::LeerTienePermiso(session, code);
    if (!granted.ok() || granted.value()) {
        return granted;
    }
    return EsFuncionalidadFija(session, code);
}

} // namespace

db::Result<bool> EsFuncionalidadFija(Session& session, const QString& code) {
    db::Recordset row;
    if (const db::Status read = row.open(
            session.cnnConexion, QStringLiteral("SELECT FUNBFIJ FROM ACCFUN WHERE FUN1COD = ?"), {code});
        !read.ok()) {
        return read;
    }
    return !row.eof() && row.value(0).toString() == QLatin1String("T");
}

void LanzarFuncionalidad(Session& session, const QString& Clave) {
    setBusyPointer();
    Sonidos::SonidoClic();
    if (const FunctionalityAction* action = funcionalidadRegistrada(Clave)) {
        const db::Result<bool> allowed = mayRun(session, Clave);
        if (!allowed.ok()) {
            // Told, never taken for a grant the user lacks: another workstation's write as the lock.
            Ficheros::MostrarErrorGeneral(true, kCheckFailed, allowed.status());
        } else if (allowed.value()) {
            // Copied: an action may end the session, and with it whatever registered it.
            const FunctionalityAction run = *action;
            run(session);
        }
    }
    setDefaultPointer();
}

} // namespace dovra
