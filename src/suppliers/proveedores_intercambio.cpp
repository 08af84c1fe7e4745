/*
 * Moves suppliers between the register and other programs. An import reads the whole sheet in
 * leerLibro before anything is written, then inserts the new suppliers in one transaction and
 * reads the list again. Failures of either stage end in the same ErrorInfo, shown once the
 * progress window has gone. ExportarExcel prepares its data from the list and the connection and
 * passes it to the template selection, while ExportarVCard works from the list cells alone.
 */
#include <suppliers/proveedores.h>

#include <db/connection.h>
#include <foundation/consultas.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/write_grant.h>
#include <reports/estado_importar.h>
#include <spreadsheet/workbook.h>
#include <suppliers/datos_proveedores.h>
#include <suppliers/exportacion_proveedores.h>
#include <suppliers/hoja_proveedores.h>
#include <suppliers/lista_proveedores.h>
#include <suppliers/mensajes_proveedores.h>
#include <vcard/vcard.h>
#include <vcard/vcard_file_name.h>

#include <QLabel>

// The register's exchange with other programs: the import from a workbook, the export to a workbook
// (template or plain sheet) and the export of the selected rows to vCard files.
namespace dovra {
namespace {

// Each format is a label and a pattern, both closed by a null character, so three formats make six
// pieces. A new format must add both parts in that order.
QString filtroLibros() {
    const QChar nulo(0);
    return QStringLiteral("Libro de Excel (*.xlsx)") + nulo + QStringLiteral("*.xlsx") + nulo +
           QStringLiteral("Libro de Excel 97-2003 (*.xls)") + nulo + QStringLiteral("*.xls") + nulo +
           QStringLiteral("Plantilla (*.xltx;*.xlt)") + nulo + QStringLiteral("*.xltx;*.xlt") + nulo;
}

// Reads the workbook's sheet "Hoja1" against the codes and types read once from the database.
ErrorInfo leerLibro(const QString& ruta, db::Connection& conexion, std::vector<ProveedorFila>& nuevos,
                    const std::function<void()>& avanzar) {
    spreadsheet::Result<spreadsheet::Workbook> libro = spreadsheet::Workbook::open(ruta);
    // The file and its sheet are checked before the database is read, so a wrong workbook costs no
    // query.
    if (!libro.ok()) {
        return reports::ErrorDeHoja(libro.status());
    }
    spreadsheet::Worksheet* hoja = libro.value().sheet(QStringLiteral("Hoja1"));
    if (hoja == nullptr) {
        return ErrorInfo(db::errors::kUnspecified, QStringLiteral("El libro no tiene la hoja \"Hoja1\"."),
                         QStringLiteral("Dovra.ImportarProveedores"));
    }
    std::vector<ProveedorFila> existentes;
    std::vector<TipoEvaluacion> tipos;
    db::Status status = DatosProveedores::CargarTipos(conexion, tipos);
    if (status.ok()) {
        status = DatosProveedores::CargarProveedores(conexion, existentes);
    }
    if (!status.ok()) {
        return status;
    }
    // Codes and type names are gathered here because Leer gets no connection: it works from these
    // tables instead of a query for each sheet row.
    HojaProveedores::Codigos codigos;
    for (const ProveedorFila& p : existentes) {
        codigos.insert(p.PRO1COD);
    }
    HojaProveedores::TiposPorNombre porNombre;
    for (const TipoEvaluacion& tipo : tipos) {
        porNombre.emplace(tipo.descripcion, tipo.codigo); // the first of a name, in code order
    }
    return HojaProveedores::Leer(*hoja, codigos, porNombre, nuevos, avanzar);
}

} // namespace

void Proveedores::ImportarExcel() {
    // Permission is settled before the file is chosen, so a user without it is not asked for a
    // workbook.
    if (!ConfirmarPermisoEscritura(this, writeGrantFor(session_, DatosProveedores::Funcionalidad()))) {
        return;
    }
    const QString ruta = Consultas::SeleccionarFichero(this, filtroLibros());
    // An empty path means no file was chosen; the import ends without a message.
    if (ruta.isEmpty()) {
        lvwVista->focusList();
        return;
    }
    setBusyPointer();
    db::Connection& conexion = connection();
    // Declared outside the block because it must outlive the progress window and carry the result
    // to the message below.
    ErrorInfo fallo;
    {
        reports::EstadoImportar estado(this);
        // The progress window takes over this window's picture and title, but only where both
        // sides have the label.
        if (imgTitulo && estado.imgTitulo) {
            estado.imgTitulo->setPixmap(imgTitulo->pixmap());
        }
        if (labTitulo && estado.labTitulo) {
            estado.labTitulo->setText(labTitulo->text());
        }
        estado.labMensajes->setText(QStringLiteral("Importando proveedores desde Excel ..."));
        estado.show();
        std::vector<ProveedorFila> nuevos;
        // The callback holds a reference to estado, which is valid because the reading takes place
        // within this block.
        fallo = leerLibro(ruta, conexion, nuevos, [&estado] { estado.Incrementa(); });
        if (fallo.ok()) {
            // One transaction: every new supplier of the sheet, or none.
            db::TransactionGuard transaccion(conexion);
            db::Status status;
            // The first failed insert stops the loop. Commit is then skipped, and the guard undoes
            // the earlier inserts when it goes out of scope: if the third of five fails, the first
            // two are not kept either.
            for (const ProveedorFila& proveedor : nuevos) {
                if (status = DatosProveedores::Insertar(conexion, proveedor); !status.ok()) {
                    break;
                }
            }
            if (status.ok()) {
                status = transaccion.commit();
            }
            fallo = status;
        }
    }
    setDefaultPointer();
    if (!fallo.ok()) {
        Ficheros::MostrarError(this, true, MensajesProveedores::ErrorImportar(), fallo);
    }
    // The list shows what the file holds, whether the import was kept or rolled back.
    CargarLista();
    lvwVista->focusList();
}

void Proveedores::ExportarExcel() {
    setBusyPointer();
    db::Status leido;
    // The constructor reports through leido, so the status must be tested before the object is
    // used for the selection.
    ExportacionProveedores exportacion(*this, *lvwVista, session_.cnnConexion, leido);
    setDefaultPointer();
    if (!leido.ok()) {
        Ficheros::MostrarError(this, true, MensajesProveedores::ErrorExportarHoja(), leido);
        return;
    }
    // exportacion is a local object passed by reference, so it lives only until this method
    // returns.
    reports::SeleccionarPlantillaExportacion(session_, exportacion);
}

// The selected rows as their cells show them; the notice only once every file has been written.
void Proveedores::ExportarVCard() {
    QList<VCD::DatosContacto> contactos;
    for (int fila = 0; fila < lvwVista->count(); ++fila) {
        if (!lvwVista->isSelected(fila)) {
            continue;
        }
        // fila is a position in the view, which need not be the row number in the model, so the
        // cells are found through the code.
        const QStringList& celdas =
            lvwVista->model().row(lvwVista->model().rowOfCode(lvwVista->code(fila))).cells;
        // QStringList::value gives an empty string for an index out of range, so a row with fewer
        // cells leaves those contact fields empty.
        const auto celda = [&celdas](int columna) { return celdas.value(columna); };
        VCD::DatosContacto contacto;
        contacto.Nombre = celda(ListaProveedores::kNombre);
        contacto.Telefono = celda(ListaProveedores::kTelefono);
        contacto.Fax = celda(ListaProveedores::kFax);
        contacto.Email = celda(ListaProveedores::kEmail);
        contacto.Web = celda(ListaProveedores::kWeb);
        contacto.Direccion = celda(ListaProveedores::kDireccion);
        contacto.Poblacion = celda(ListaProveedores::kPoblacion);
        contacto.Provincia = celda(ListaProveedores::kProvincia);
        contacto.CodigoPostal = celda(ListaProveedores::kCodigoPostal);
        contacto.Observaciones = celda(ListaProveedores::kObservaciones);
        contacto.Identificador = celda(ListaProveedores::kNif);
        contactos << contacto;
    }
    if (const VCD::ResultadoExportacion resultado = VCD::ExportarVCard(this, contactos);
        resultado.completa()) {
        Ficheros::Informar(this, MensajesProveedores::VCardExportada(resultado.carpeta));
    }
    // Focus returns to the list whether the export was complete or not.
    lvwVista->focusList();
}

} // namespace dovra
