#include <customers/clientes.h>

#include <customers/importar_clientes.h>
#include <customers/lista_clientes.h>
#include <customers/mensajes_clientes.h>
#include <db/recordset.h>
#include <foundation/consultas.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <reports/estado_importar.h>
#include <reports/exportar_plantilla.h>
#include <reports/plantilla_ficheros.h>

#include <QLabel>

// The register's import of customers from an Excel sheet.
namespace dovra {

void Clientes::ImportarExcel() {
    if (!ConfirmarPermisoEscritura(this, permiso_)) {
        return;
    }
    const QString ruta = Consultas::SeleccionarFichero(this, reports::FiltroLibrosExcel());
    if (ruta.isEmpty()) {
        lvwVista->focusList();
        return;
    }
    setBusyPointer();
    std::vector<ClienteFila> nuevos;
    ErrorInfo error;
    {
        reports::EstadoImportar progreso(this);
        progreso.imgTitulo->setPixmap(imgTitulo->pixmap());
        progreso.labTitulo->setText(labTitulo->text());
        progreso.labMensajes->setText(MensajesClientes::ProgresoImportar());
        progreso.show();
        auto filas = reports::LeerHojaImportacion(ruta, ImportacionClientes::kColumnas,
                                                  [&progreso] { progreso.Incrementa(); });
        if (!filas.ok()) {
            error = reports::ErrorDeHoja(filas.status());
        } else if (db::Status status =
                       ImportacionClientes::Importar(session_, connection(), filas.value(), nuevos);
                   !status.ok()) {
            error = status;
        }
    }
    setDefaultPointer();
    if (!error.ok()) {
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(this, ninguno, true, MensajesClientes::ErrorImportar(), error);
        // Nothing of the sheet was stored: the list shows the database as it is now.
        CargarClientes();
        return;
    }
    for (const ClienteFila& cliente : nuevos) {
        lvwVista->model().append(ListaClientes::Fila(cliente));
    }
    lvwVista->focusList();
}

} // namespace dovra
