#include <access/funcionalidades_access.h>
#include <agenda/funcionalidades_agenda.h>
#include <agenda_views/funcionalidades_agenda_vistas.h>
#include <agenda_views/funcionalidades_catalogos_agenda.h>
#include <customers/funcionalidades_customers.h>
#include <dbfiles/ficheros_base_datos.h>
#include <evaluation/funcionalidades_evaluation.h>
#include <foundation/language.h>
#include <foundation/program.h>
#include <foundation/recursos.h>
#include <foundation/startup.h>
#include <incidences/funcionalidades_incidences.h>
#include <messaging/funcionalidades_mensajeria.h>
#include <nonconformities/funcionalidades_auditoria.h>
#include <nonconformities/funcionalidades_nonconformities.h>
#include <personnel/funcionalidades_personal.h>
#include <reports/funcionalidades.h>
#include <reports/plantillas_registro.h>
#include <shell/funcionalidades_ayuda.h>
#include <shell/sesion_principal.h>
#include <suggestions/funcionalidades_sugerencias.h>
#include <suppliers/funcionalidades_suppliers.h>
#include <training/funcionalidades_formacion.h>

#include <QApplication>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "test_hook.h"

int main(int argc, char** argv) {
    // Blocks under 1 MiB (pictures, window buffers) come from the heap, where a freed one is used again,
    // rather than each mapped afresh and faulted in page by page until the allocator raises its own
    // threshold; the start to the login window makes dozens of them. Only the GNU C library has the knob.
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
    QApplication app(argc, argv);
    if (!dovra::useSpanish(app)) {
        qWarning("Qt's Spanish translations are not installed: its standard dialogs stay in English.");
    }
    QApplication::setApplicationName(dovra::program::name());
    QApplication::setWindowIcon(dovra::programIcon());
    // The menu entry installed with the program, which names its icon to the desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("dovra"));
    // The main window may stand hidden while the session goes on: the program ends when the login
    // window has gone, not when the last visible window closes.
    QApplication::setQuitOnLastWindowClosed(false);
    dovra::installTestHook();

    dovra::instalarPrincipal([] { QCoreApplication::quit(); });
    dovra::access::registrarAccess();
    dovra::customers::registrarCustomers();
    dovra::reports::registrarFuncionalidades();
    dovra::reports::registrarPlantillas();
    dovra::registrarFicherosBaseDatos();
    dovra::registrarAyuda();
    dovra::suppliers::registrarSuppliers();
    dovra::incidences::registrarIncidences();
    dovra::evaluation::registrarEvaluation();
    dovra::nonconformities::registrarNoConformidades();
    dovra::nonconformities::registrarNoConformidadesAuditoria();
    dovra::suggestions::registrarSugerencias();
    dovra::training::registrarFormacion();
    dovra::personnel::registrarPersonal();
    dovra::Mensajeria::registrarMensajeria();
    dovra::Agenda::registrarAgenda();
    dovra::Agenda::registrarCatalogosAgenda();
    dovra::Agenda::registrarAgendaVistas();
    dovra::startupSteps().showLogin = [] { dovra::mostrarLogin(false); };
    if (!dovra::Arrancar()) {
        return 0;
    }
    return QApplication::exec();
}
