#include <dbfiles/reinitialisation.h>

#include <db/journal_decision.h>
#include <dbfiles/database_messages.h>
#include <dbfiles/database_replacement.h>
#include <dbfiles/login_restart.h>
#include <dovra/build_config.h>
#include <foundation/ficheros.h>
#include <foundation/parametros.h>
#include <foundation/pointer.h>
#include <foundation/window_base.h>

#include <QWidget>
#include <functional>

namespace dovra {

namespace {

QString twoReturns() {
    return QStringLiteral("\r\r");
}

void replaceWithTemplate(const char* templateName, const QString& errorMessage,
                         const std::function<void()>& notice) {
    QWidget* window = mainWindow();
    // Nothing is written on a share the database cannot be used on, not even the presence file that the
    // look at other workstations makes; and the user is not asked to give up data for what cannot be done.
    if (const db::Status refused = db::refuseShareWithoutLocks(Parametros::strRutaBD); !refused.ok()) {
        Ficheros::MostrarError(window, true, refused.description(), refused);
        return;
    }
    const Answer answer = Ficheros::Preguntar(
        window, QStringLiteral("Si continua este proceso se perderán todos los datos almacenados "
                               "en la base de datos. Es recomendable realizar una copia de "
                               "seguridad antes de continuar. ¿Desea continuar?"));
    if (answer != Answer::Yes) {
        return;
    }
    // Another workstation on the file would make the replacement fail after the log-off: the user stays
    // logged in instead.
    if (const ErrorInfo inUse = checkNotOpenElsewhere(Parametros::strRutaBD); !inUse.ok()) {
        Ficheros::MostrarError(window, true, errorMessage, inUse);
        return;
    }
    setBusyPointer();
    StagedDatabase staged(Parametros::strRutaBD);
    if (const ErrorInfo staging =
            stageTemplate(staged, QString::fromLatin1(templateName), &Parametros::databasePassword);
        !staging.ok()) {
        setDefaultPointer();
        Ficheros::MostrarError(window, true, leadingText(staging, errorMessage), staging);
        return;
    }
    // The window that asked is gone by then: the messages stand over the login window.
    sustituirBaseDatos(staged, [errorMessage, notice](const Replacement& replacement) {
        if (replacement.replaced()) {
            notice();
        } else {
            Ficheros::MostrarErrorGeneral(true, replacementFailureText(replacement, errorMessage),
                                          replacement.error);
        }
    });
}

} // namespace

void IniciarBD() {
    replaceWithTemplate(
        build::kEmptyTemplateName,
        QStringLiteral("Se ha producido un error al iniciar la base de datos. Compruebe que no hay "
                       "ningún usuario conectado a la base de datos."),
        [] {});
}

void CargarPrueba() {
    replaceWithTemplate(
        build::kSampleTemplateName,
        QStringLiteral(
            "Se ha producido un error al cargar los datos de prueba. Compruebe que no hay ningún usuario "
            "conectado a la base de datos."),
        [] {
            Ficheros::Informar(
                nullptr, QStringLiteral("Se han cargado los datos de prueba correctamente. ") + twoReturns() +
                             QStringLiteral("Para poder acceder al sistema, utilice el siguiente usuario y "
                                            "contraseña:") +
                             twoReturns() + QStringLiteral("       Usuario: ") + usuarioDatosPrueba() +
                             twoReturns() + QStringLiteral("       Contraseña: ") + contrasenaDatosPrueba());
        });
}

} // namespace dovra
