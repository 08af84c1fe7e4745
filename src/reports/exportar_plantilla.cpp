/*
 * Chooses how an export is written and carries it out. SeleccionarPlantillaExportacion asks the
 * database whether the export point works with templates; if not, the origin writes a plain sheet
 * through ExportarHojaSimple. Otherwise ObtenerPlantillaExportacion copies the default or chosen
 * template to a temporary file and ExportarConPlantilla fills it. The origin supplies data, texts
 * and step counts, while the code here keeps the order, the progress window and the messages. Both
 * ways end in TerminarExportacion, which shows the book even when the filling failed.
 */
#include <reports/exportar_plantilla.h>

#include <db/recordset.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/session.h>
#include <reports/exportar_progreso.h>
#include <reports/mostrar_libro.h>
#include <reports/plantilla_ficheros.h>
#include <reports/plantillas_sel.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/sheet_stream.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>

namespace dovra::reports {

namespace {

const QString kErrorSeleccion =
    QStringLiteral("Error inesperado. Se ha producido un error al seleccionar la plantilla de exportación.");
const QString kErrorObtencion = QStringLiteral(
    "Error inesperado. Se ha producido un error al intentar obtener la plantilla de exportación.");
const QString kErrorExportacion =
    QStringLiteral("Error de exportación. Se ha producido un error al exportar el informe.");

// The hourglass for the length of one procedure.
class PunteroOcupado {
public:
    PunteroOcupado() { setBusyPointer(); }
    ~PunteroOcupado() { setDefaultPointer(); }
    // Copying is ruled out because each copy would restore the pointer at the end of its own life,
    // too early for the others.
    PunteroOcupado(const PunteroOcupado&) = delete;
    PunteroOcupado& operator=(const PunteroOcupado&) = delete;
};

// Gives null without a window or without a label of that name, so callers must test the result.
QLabel* controlTitulo(QWidget* ventana, const char* nombre) {
    return ventana ? ventana->findChild<QLabel*>(QLatin1String(nombre)) : nullptr;
}

// Dresses the progress window with the title picture and text of the origin's window, as far as it
// has them, and sets the total before the first step can be counted.
std::unique_ptr<ProgresoExportacion> abrirProgreso(OrigenExportacion& origen, const QString& mensaje,
                                                   qint32 pasos) {
    DatosProgreso datos;
    datos.propietario = origen.ventana();
    if (QLabel* imagen = controlTitulo(origen.ventana(), "imgTitulo")) {
        datos.imgTitulo = imagen->pixmap();
    }
    if (QLabel* titulo = controlTitulo(origen.ventana(), "labTitulo")) {
        datos.labTitulo = titulo->text();
    }
    datos.labMensajes = mensaje;
    auto progreso = crearProgresoExportacion(datos);
    progreso->Inicializa(pasos);
    return progreso;
}

// Ends a run: the progress closes, then the workbook is shown as far as it was filled, then any failure
// is told (the failure first when the filling failed, as the workbook shown then is only a part).
void TerminarExportacion(OrigenExportacion& origen, std::unique_ptr<ProgresoExportacion> progreso,
                         const std::function<ErrorInfo()>& mostrar, ErrorInfo error, const QString& mensaje) {
    // Closed by hand because the parameter would otherwise live to the end of the function and the
    // progress window would stand beside the workbook or the message.
    progreso.reset();
    if (error.ok()) {
        error = mostrar();
        if (!error.ok()) {
            Ficheros::MostrarError(origen.ventana(), true, mensaje, error);
        }
        return;
    }
    Ficheros::MostrarError(origen.ventana(), true, mensaje, error);
    // The failure has been shown; should the part filled not be saved either, there is nothing more to tell.
    static_cast<void>(mostrar());
}

// Opens a new workbook from the template and lets the origin fill its first sheet. If the template
// cannot be opened there is nothing to show, so only the failure is told.
void ExportarConPlantilla(OrigenExportacion& origen, const QString& rutaPlantilla) {
    PunteroOcupado puntero;
    auto progreso = abrirProgreso(origen, origen.mensajeProgreso(), origen.pasosPlantilla());
    auto libro = spreadsheet::Workbook::createFromTemplate(rutaPlantilla);
    if (!libro.ok()) {
        progreso.reset();
        Ficheros::MostrarError(origen.ventana(), true, kErrorExportacion, ErrorDeHoja(libro.status()));
        return;
    }
    HojaExcel hoja(*libro->sheet(0));
    const QString noInsertar = QStringLiteral("[NO INSERTAR]");
    // A template that carries this marker anywhere in the search area turns insertion off, and the
    // origin is told so through insertar.
    const bool insertar = !BuscarMarca(hoja, noInsertar);
    ErrorInfo error;
    if (!insertar) {
        // The marker is only an instruction, so it is blanked before the filling and does not
        // remain in the exported workbook.
        error = ErrorDeHoja(ReemplazarMarca(hoja, noInsertar, QString()));
    }
    if (error.ok()) {
        error = origen.RellenarPlantilla(hoja, insertar, *progreso);
    }
    if (error.ok()) {
        // Counts the finished filling as a step of its own; after a failure the progress stays
        // where it was.
        progreso->Incrementa();
    }
    // A workbook that failed half way is shown all the same, as far as it was filled.
    TerminarExportacion(
        origen, std::move(progreso),
        [&origen, &libro] { return MostrarLibro(origen.ventana(), libro.value(), origen.nombreLibro()); },
        error, kErrorExportacion);
}

// The plain sheet: what comes before the steps, the steps, each followed by a progress step, and what
// comes after them. The sheet is shown as far as it was written, also when a step failed.
void ExportarPasos(OrigenExportacion& origen, const std::function<ErrorInfo()>& antes,
                   const std::function<ErrorInfo(qint32)>& paso, const std::function<ErrorInfo()>& despues,
                   const std::function<ErrorInfo()>& mostrar) {
    // With a total of 0 the loop is skipped, but antes and despues still run, so a list without
    // rows gets its header.
    PunteroOcupado puntero;
    const qint32 pasos = origen.pasosHojaSimple();
    auto progreso = abrirProgreso(origen, origen.mensajeProgresoHojaSimple(), pasos);
    ErrorInfo error = antes();
    // Steps are numbered from 0. The first failure ends the loop and also leaves out despues, and
    // its error goes on to TerminarExportacion.
    for (qint32 numero = 0; numero < pasos && error.ok(); ++numero) {
        error = paso(numero);
        progreso->Incrementa();
    }
    if (error.ok()) {
        error = despues();
    }
    TerminarExportacion(origen, std::move(progreso), mostrar, error, origen.mensajeErrorHojaSimple());
}

// A list's layout, given to the stream before any row: fitted columns and rows, widths by hand, the
// header's fill, then the header itself.
ErrorInfo EmpezarHoja(spreadsheet::SheetStream& hoja, const OrigenLista::FormatoHoja& formato) {
    // Without headers there is no last column to work out, so the whole layout is left out, widths
    // included.
    if (formato.cabeceras.isEmpty()) {
        return {};
    }
    // Five headers give "E", hence the columns "A:E" and the header fill "A1:E1".
    const QString ultima = spreadsheet::columnName(int(formato.cabeceras.size()));
    const QString columnas = QStringLiteral("A:") + ultima;
    // The list is built before the loop looks at it, so all three calls are made even if the first
    // fails; the first failure in order is the one returned.
    for (const spreadsheet::Status& paso :
         {hoja.autoFitColumns(columnas), hoja.autoFitRows(columnas),
          hoja.setFillColorIndex(QStringLiteral("A1:%1").arg(ultima + u'1'), 37)}) {
        if (!paso.ok()) {
            return ErrorDeHoja(paso);
        }
    }
    for (const auto& [rango, ancho] : formato.anchos) {
        if (const spreadsheet::Status estado = hoja.setColumnWidth(rango, ancho); !estado.ok()) {
            return ErrorDeHoja(estado);
        }
    }
    for (int columna = 0; columna < formato.cabeceras.size(); ++columna) {
        // Cells count from 1 and the list from 0, so header 0 goes to column 1 of row 1.
        if (const spreadsheet::Status estado = hoja.setText({1, columna + 1}, formato.cabeceras[columna]);
            !estado.ok()) {
            return ErrorDeHoja(estado);
        }
    }
    return {};
}

// Copies the stored template to disk, since the workbook is opened from a path, and exports with
// it. A failed read or write is told to the user and ends the export.
void ObtenerPlantillaExportacion(Session& session, OrigenExportacion& origen, qint32 numero) {
    db::Recordset plantilla;
    db::Status estado = plantilla.open(
        session.cnnConexion,
        QStringLiteral("SELECT PLA1COD, PLACNFI, PLANLON, PLACFIC FROM PLAPLA WHERE PLA1COD = ?"), {numero});
    if (!estado.ok()) {
        Ficheros::MostrarErrorRegistro(origen.ventana(), plantilla, true, kErrorObtencion, estado);
        return;
    }
    if (plantilla.eof()) {
        return; // deleted meanwhile at another workstation
    }
    // A folder of this run's own, readable by the user alone and removed with everything in it.
    QTemporaryDir carpeta;
    const QByteArray contenido = plantilla.value(QStringLiteral("PLACFIC")).toByteArray();
    // The stored name is cleaned before it becomes part of a path, and the extension is worked out
    // from the content rather than taken from the name.
    const QString ruta =
        carpeta.filePath(NombreFicheroLimpio(plantilla.value(QStringLiteral("PLACNFI")).toString()) + u'.' +
                         ExtensionCopia(QStringLiteral("E"), contenido));
    QFile fichero(ruta);
    // The folder is tested first, as without it the file cannot be opened and the folder holds the
    // useful error text. The flush brings out a write error, such as a full disk, here and not
    // later as a damaged template.
    if (!carpeta.isValid() || !fichero.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        fichero.write(contenido) != contenido.size() || !fichero.flush()) {
        const QString detalle = carpeta.isValid() ? fichero.errorString() : carpeta.errorString();
        Ficheros::MostrarErrorRegistro(origen.ventana(), plantilla, true, kErrorObtencion,
                                       ErrorInfo(db::errors::kUnspecified, detalle, QStringLiteral("Dovra")));
        return;
    }
    // Closed before the template is read, as an open handle can keep others from the file on
    // Windows.
    fichero.close();
    if (EsExcelAntiguo(QStringLiteral("E"), contenido)) {
        // Already stored (a database taken over from an earlier installation may hold one): the export goes
        // on with its values.
        Ficheros::Informar(
            origen.ventana(),
            QStringLiteral(
                "Plantilla en formato antiguo. La plantilla está guardada en el formato de Excel "
                "97-2003, del que solo se leen los valores: el libro exportado no tendrá sus "
                "formatos, anchos de columna ni celdas combinadas. Para conservarlos, ábrala desde "
                "Plantillas de exportación, guárdela como libro de Excel (.xlsx) y añada ese "
                "fichero como plantilla."));
    }
    // Has to finish inside this function: the folder and the template in it vanish when carpeta
    // goes out of scope.
    ExportarConPlantilla(origen, ruta);
}

} // namespace

// Writes a list row by row to a stream. The layout goes in before the steps, so nothing is left to
// do after them. The lambdas may hold the local sheet by reference because ExportarPasos has
// called them all by the time it returns.
void OrigenLista::ExportarHojaSimple() {
    spreadsheet::SheetStream hoja;
    ExportarPasos(
        *this, [this, &hoja] { return EmpezarHoja(hoja, formatoHoja()); },
        [this, &hoja](qint32 paso) { return EscribirPaso(hoja, paso); }, [] { return ErrorInfo(); },
        [this, &hoja] { return MostrarLibro(ventana(), hoja, nombreLibro()); });
}

// Works on a whole workbook in memory, so unlike the list it can format the sheet after the steps,
// when the content is known.
void OrigenFicha::ExportarHojaSimple() {
    spreadsheet::Workbook libro = spreadsheet::Workbook::create();
    spreadsheet::Worksheet& hoja = *libro.sheet(0);
    ExportarPasos(
        *this, [this, &hoja] { return EscribirCabecera(hoja); },
        [this, &hoja](qint32 paso) { return EscribirPaso(hoja, paso); },
        [this, &hoja] { return FormatearHoja(hoja); },
        [this, &libro] { return MostrarLibro(ventana(), libro, nombreLibro()); });
}

// Prefers the visible title, then the window's caption; without a window the name is empty.
QString OrigenExportacion::nombreLibro() const {
    if (QLabel* titulo = controlTitulo(ventana(), "labTitulo"); titulo && !titulo->text().isEmpty()) {
        return titulo->text();
    }
    return ventana() ? ventana()->windowTitle() : QString();
}

// Turns a sheet status into the error type used here; success becomes an empty ErrorInfo, so
// results can be passed through without a test.
ErrorInfo ErrorDeHoja(const spreadsheet::Status& estado) {
    if (estado.ok()) {
        return {};
    }
    return ErrorInfo(db::errors::kUnspecified, estado.description(), QStringLiteral("Dovra.HojaDeCalculo"));
}

// Entry point of an export. It settles in turn whether the point uses templates, whether it has
// any Excel ones, which is the default and, failing that, which one the user picks; the first two
// answers can lead to the plain sheet instead.
void SeleccionarPlantillaExportacion(Session& session, OrigenExportacion& origen) {
    PunteroOcupado puntero;
    const qint32 punto = origen.puntoExportacion();
    const QString grupo = origen.grupoInterruptor();
    db::Recordset consulta;
    // Without a group the row with the lowest FUN3COD decides for the point; with one, only the
    // row of that group counts.
    db::Status estado =
        grupo.isEmpty()
            ? consulta.open(session.cnnConexion,
                            QStringLiteral("SELECT FYFBHAB FROM PLAFYF WHERE FUP3COD = ? ORDER BY FUN3COD"),
                            {punto})
            : consulta.open(session.cnnConexion,
                            QStringLiteral("SELECT FYFBHAB FROM PLAFYF WHERE FUP3COD = ? AND FUN3COD = ?"),
                            {punto, grupo});
    if (estado.ok() && consulta.eof()) {
        // The placements come with the database: without one the export is not set up at all.
        estado = db::Status(
            db::errors::kNoCurrentRecord,
            grupo.isEmpty() ? QStringLiteral("La tabla PLAFYF no sitúa el punto de exportación %1 bajo "
                                             "ningún grupo de funcionalidades.")
                                  .arg(punto)
                            : QStringLiteral("La tabla PLAFYF no sitúa el punto de exportación %1 bajo el "
                                             "grupo de funcionalidades %2.")
                                  .arg(punto)
                                  .arg(grupo));
    }
    if (!estado.ok()) {
        Ficheros::MostrarError(origen.ventana(), true, kErrorSeleccion, estado);
        return;
    }
    // Anything but "T", an empty field included, means that templates are off here.
    if (consulta.value(QStringLiteral("FYFBHAB")).toString() != QLatin1String("T")) {
        origen.ExportarHojaSimple();
        return;
    }
    // Exports fill Excel templates only: Word templates of the point neither count nor serve as default.
    estado = consulta.open(
        session.cnnConexion,
        QStringLiteral("SELECT COUNT(PLA1COD) FROM PLAPLA WHERE FUP2COD = ? AND PLACTIP = 'E'"), {punto});
    // COUNT returns a row even when nothing matches, so the value can be read without testing eof.
    if (estado.ok() && consulta.value(0).toLongLong() <= 0) {
        origen.ExportarHojaSimple();
        return;
    }
    // A failed count skips this query and reaches the check below, so one message serves both
    // queries.
    if (estado.ok()) {
        estado =
            consulta.open(session.cnnConexion,
                          QStringLiteral("SELECT PLA1COD FROM PLAPLA WHERE FUP2COD = ? AND PLACTIP = 'E' "
                                         "AND PLABPRE = 'T' ORDER BY PLA1COD"),
                          {punto});
    }
    if (!estado.ok()) {
        Ficheros::MostrarError(origen.ventana(), true, kErrorSeleccion, estado);
        return;
    }
    // If several templates are marked as default, the one with the lowest PLA1COD is taken,
    // through the ORDER BY.
    if (!consulta.eof()) {
        ObtenerPlantillaExportacion(session, origen, consulta.value(0).toInt());
        return;
    }
    std::optional<qint32> elegida;
    {
        // The inner block destroys the dialog before the export opens its own windows; only the
        // choice is carried out of it.
        PlantillasSel selector(session, origen.ventana(), QStringLiteral("E"), punto);
        showModal(selector);
        elegida = selector.chosen();
    }
    // Leaving the dialog without a choice ends the export without a message, and no plain sheet is
    // written instead.
    if (elegida) {
        ObtenerPlantillaExportacion(session, origen, *elegida);
    }
}

} // namespace dovra::reports
