/*
 * Imports an Excel workbook into a register: it checks the write permission, asks for the file,
 * reads the rows and passes them to import.store. Success ends in import.shown, failure in a
 * message and import.reload.
 */
#include <reports/register_import.h>

#include <db/recordset.h>
#include <foundation/consultas.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/register_window.h>
#include <reports/estado_importar.h>
#include <reports/exportar_plantilla.h>
#include <reports/plantilla_ficheros.h>

#include <QLabel>

namespace dovra::reports {

void importRegisterWorkbook(RegisterWindow& window, const RegisterImport& import) {
    if (!ConfirmarPermisoEscritura(&window, import.grant)) {
        return;
    }
    const QString ruta = Consultas::SeleccionarFichero(&window, FiltroLibrosExcel());
    // An empty path means that no file was chosen.
    if (ruta.isEmpty()) {
        window.lista().focusList();
        return;
    }
    setBusyPointer();
    // Declared outside the block so that it outlives the progress window, which is destroyed
    // before a message or the refreshed list appears.
    ErrorInfo error;
    {
        EstadoImportar progreso(&window);
        progreso.imgTitulo->setPixmap(window.imgTitulo->pixmap());
        progreso.labTitulo->setText(window.labTitulo->text());
        progreso.labMensajes->setText(import.progress);
        progreso.show();
        auto filas = LeerHojaImportacion(ruta, import.columns, [&progreso] { progreso.Incrementa(); });
        if (!filas.ok()) {
            error = ErrorDeHoja(filas.status());
        } else if (db::Status status = import.store(filas.value()); !status.ok()) {
            error = status;
        }
    }
    setDefaultPointer();
    if (!error.ok()) {
        // The error call takes a recordset and there is none at hand, so it gets an unopened one.
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(&window, ninguno, true, import.failure, error);
        import.reload();
        return;
    }
    import.shown();
    window.lista().focusList();
}

} // namespace dovra::reports
