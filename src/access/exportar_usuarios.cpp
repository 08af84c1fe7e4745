/*
 * Exports the listed employees in three ways. For a workbook made from a template, the values
 * behind the markers come from the database, read in one query at the first row and then found by
 * code. For a plain sheet, the cells are the texts of the list itself, with its date columns
 * written as dates. For vCard, the selected rows become contacts, also from the list's texts. The
 * column numbers of these sources differ, so each has its own tables and must be kept in step with
 * them.
 */
#include <access/exportar_usuarios.h>

#include <access/mensajes_usuarios.h>
#include <db/recordset.h>
#include <db/values.h>
#include <foundation/ficheros.h>
#include <foundation/funcionalidades.h>
#include <foundation/general.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/sheet_stream.h>
#include <vcard/vcard.h>

#include <QDate>
#include <array>

namespace dovra {
namespace {

// The markers, their stored columns, and the list's columns of the plain sheet.
constexpr std::array<const char*, 16> kMarcas{"[CÓDIGO]",
                                              "[NOMBRE]",
                                              "[NIF]",
                                              "[NSS]",
                                              "[TELÉFONO]",
                                              "[MÓVIL]",
                                              "[DIRECCIÓN]",
                                              "[CP]",
                                              "[PROVINCIA]",
                                              "[POBLACIÓN]",
                                              "[FECHA NACIMIENTO]",
                                              "[LUGAR NACIMIENTO]",
                                              "[EMAIL]",
                                              "[FECHA ADMISIÓN]",
                                              "[FECHA BAJA]",
                                              "[CARGO]"};
// The order must be that of kMarcas, since values and markers are matched by place: USUDFEN is at
// place 10, as is [FECHA NACIMIENTO]. The left join keeps the employees who have no position.
// Moving a column also means changing esFecha.
constexpr const char* kGuardados =
    "SELECT USU1COD, USUCNOM, USUCNIF, USUCNSS, USUCTEL, USUCMOV, USUCDIR, USUCCOP, USUCPRO, USUCPOB, "
    "USUDFEN, "
    "USUCLUN, USUCEMA, USUDADM, USUDBAJ, CARCDES FROM ACCUSU LEFT JOIN ACCCAR ON ACCCAR.CAR1COD = "
    "ACCUSU.CAR2COD";
// The stored columns that are dates, by their place in kGuardados.
bool esFecha(int columna) {
    return columna == 10 || columna == 13 || columna == 14;
}

// The headings follow the columns of the list, because EscribirPaso uses the same number for the
// heading's place and for the list's text.
constexpr std::array<const char*, 17> kCabeceras{
    "Código",      "Nombre",    "Cargo",     "Perfil",        "Correo electrónico",
    "NIF",         "NSS",       "Teléfono",  "Móvil",         "Dirección",
    "C.P.",        "Provincia", "Población", "F. nacimiento", "Lugar nacimiento",
    "F. admisión", "F. de baja"};
// The list's date columns, which the sheet takes as dates.
bool esColumnaFecha(int columna) {
    // These places count in kCabeceras, not in kGuardados: the birth date is 13 here and 10 there.
    return columna == 13 || columna == 15 || columna == 16;
}

// The list columns that a contact takes, numbered as in kCabeceras; a column inserted in the list
// shifts them.
constexpr int kNombre = 1;
constexpr int kTelefono = 7;
constexpr int kCorreo = 4;
constexpr int kDireccion = 9;
constexpr int kCodigoPostal = 10;
constexpr int kProvincia = 11;
constexpr int kPoblacion = 12;
constexpr int kNacimiento = 13;
constexpr int kNif = 5;
// The most characters that a contact takes from the fields cut with it; shorter texts stay whole.
constexpr int kCorte = 188;

} // namespace

ExportacionEmpleados::ExportacionEmpleados(Session& session, QWidget& ventana, RegisterList& lista)
    : session_(session), ventana_(ventana), lista_(lista) {}

QString ExportacionEmpleados::grupoInterruptor() const {
    return moduloActual() == 0 ? QStringLiteral("PER") : QStringLiteral("GRH");
}

QString ExportacionEmpleados::mensajeProgreso() const {
    return QStringLiteral("Exportando el listado de personal a Excel ...");
}

QString ExportacionEmpleados::mensajeErrorHojaSimple() const {
    return QStringLiteral(
        "Error de exportación. Se ha producido un error al exportar los empleados a Excel.");
}

QList<reports::OrigenLista::Marca> ExportacionEmpleados::Marcas() const {
    QList<Marca> marcas;
    for (const char* marca : kMarcas) {
        marcas.append({QString::fromUtf8(marca), false});
    }
    return marcas;
}

qint32 ExportacionEmpleados::filas() {
    return lista_.count();
}

// Reads the stored employees into a map from code to values. The map is built apart and handed to
// guardados_ only when the whole query was read, so after a failure the next row tries again
// instead of using half the data.
ErrorInfo ExportacionEmpleados::leerGuardados() {
    QHash<QString, QVariantList> guardados;
    db::Recordset filas;
    db::Status status = filas.open(session_.cnnConexion, QString::fromLatin1(kGuardados));
    // The status of moveNext ends the loop too, so an error halfway is told apart from the end of
    // the rows by the test below.
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        QVariantList valores;
        // Starts at 1 because the code is the key, not one of the values; ValoresFila puts it back
        // in front.
        for (int columna = 1; columna < filas.fieldCount(); ++columna) {
            const QVariant valor = filas.value(columna);
            // Dates stay dates so that the template gets them as such; a null date becomes an
            // empty text, like other null values.
            valores << (esFecha(columna) && !valor.isNull() ? QVariant(db::fromStoredDate(valor))
                                                            : QVariant(valor.toString()));
        }
        // The key is in upper case, as in the lookup, so a code matches whatever case the list
        // shows it in.
        guardados.insert(filas.value(0).toString().toUpper(), valores);
    }
    if (!status.ok()) {
        return status;
    }
    guardados_ = std::move(guardados);
    return {};
}

reports::RowValues ExportacionEmpleados::ValoresFila(qint32 fila) {
    // The rows after the first use the same reading, so one export object does not see later
    // changes in the database.
    if (!guardados_) {
        if (ErrorInfo error = leerGuardados(); !error.ok()) {
            return error;
        }
    }
    const QString codigo = lista_.code(fila);
    const auto guardado = guardados_->find(codigo.toUpper());
    if (guardado == guardados_->end()) {
        // An employee who is in the list but no longer stored gives an empty optional, which is
        // not an error.
        return std::optional<QVariantList>();
    }
    return reports::RowValues(QVariantList{codigo} + *guardado);
}

reports::OrigenLista::FormatoHoja ExportacionEmpleados::formatoHoja() const {
    FormatoHoja formato;
    for (const char* cabecera : kCabeceras) {
        formato.cabeceras << QString::fromUtf8(cabecera);
    }
    return formato;
}

ErrorInfo ExportacionEmpleados::EscribirPaso(spreadsheet::SheetStream& hoja, qint32 paso) {
    for (int columna = 0; columna < int(kCabeceras.size()); ++columna) {
        // Step 0 and column 0 go to row 2, column 1, which leaves row 1 to the headings.
        const spreadsheet::CellPosition celda{paso + 2, columna + 1};
        const QString texto = lista_.text(paso, columna);
        spreadsheet::Status status;
        if (texto.isEmpty()) {
            continue;
        }
        if (esColumnaFecha(columna)) {
            const QDate fecha = General::LeerFecha(texto);
            // A text that cannot be read as a date leaves its cell empty and counts as success, so
            // one odd date does not stop the export.
            status = fecha.isValid() ? hoja.setDate(celda, fecha) : spreadsheet::Status();
        } else {
            status = hoja.setText(celda, texto);
        }
        if (!status.ok()) {
            // The first cell that fails ends the step; the cells already written in this row are
            // not undone.
            return reports::ErrorDeHoja(status);
        }
    }
    return {};
}

namespace ExportarUsuarios {

void VCard(QWidget* ventana, const RegisterList& lista) {
    QList<VCD::DatosContacto> contactos;
    for (const QString& codigo : lista.selectedCodes()) {
        const int fila = lista.position(codigo);
        // Reads a cell of the current row. Without a limit the whole text is taken; with kCorte, a
        // text of 200 characters keeps its first 188.
        const auto celda = [&lista, fila](int columna, int corte = -1) {
            return corte < 0 ? lista.text(fila, columna) : lista.text(fila, columna).left(corte);
        };
        VCD::DatosContacto contacto;
        contacto.Nombre = celda(kNombre, kCorte);
        contacto.Telefono = celda(kTelefono, kCorte);
        contacto.Email = celda(kCorreo, kCorte);
        contacto.Direccion = celda(kDireccion, kCorte);
        contacto.Poblacion = celda(kPoblacion, kCorte);
        contacto.Provincia = celda(kProvincia, kCorte);
        contacto.CodigoPostal = celda(kCodigoPostal);
        contacto.FechaNacimiento = celda(kNacimiento);
        contacto.Identificador = celda(kNif);
        contactos << contacto;
    }
    const VCD::ResultadoExportacion resultado = VCD::ExportarVCard(ventana, contactos);
    // A cancelled export says nothing, and a failed file has been reported already.
    if (resultado.completa()) {
        Ficheros::Informar(ventana, MensajesUsuarios::VCardExportado(resultado.carpeta));
    }
}

} // namespace ExportarUsuarios

} // namespace dovra
