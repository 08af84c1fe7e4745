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
#include <spreadsheet/workbook.h>

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QWidget>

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
    PunteroOcupado(const PunteroOcupado&) = delete;
    PunteroOcupado& operator=(const PunteroOcupado&) = delete;
};

QLabel* controlTitulo(QWidget* ventana, const char* nombre) {
    return ventana ? ventana->findChild<QLabel*>(QLatin1String(nombre)) : nullptr;
}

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
                         const spreadsheet::Workbook& libro, ErrorInfo error, const QString& mensaje) {
    progreso.reset();
    if (error.ok()) {
        error = MostrarLibro(origen.ventana(), libro, origen.nombreLibro());
        if (!error.ok()) {
            Ficheros::MostrarError(origen.ventana(), true, mensaje, error);
        }
        return;
    }
    Ficheros::MostrarError(origen.ventana(), true, mensaje, error);
    // The failure has been shown; should the part filled not be saved either, there is nothing more to tell.
    static_cast<void>(MostrarLibro(origen.ventana(), libro, origen.nombreLibro()));
}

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
    const bool insertar = !BuscarMarca(hoja, noInsertar);
    ErrorInfo error;
    if (!insertar) {
        error = ErrorDeHoja(ReemplazarMarca(hoja, noInsertar, QString()));
    }
    if (error.ok()) {
        error = origen.RellenarPlantilla(hoja, insertar, *progreso);
    }
    if (error.ok()) {
        progreso->Incrementa();
    }
    // A workbook that failed half way is shown all the same, as far as it was filled.
    TerminarExportacion(origen, std::move(progreso), libro.value(), error, kErrorExportacion);
}

void ExportarExcel(OrigenExportacion& origen) {
    PunteroOcupado puntero;
    auto progreso = abrirProgreso(origen, origen.mensajeProgresoHojaSimple(), origen.pasosHojaSimple());
    spreadsheet::Workbook libro = spreadsheet::Workbook::create();
    spreadsheet::Worksheet& hoja = *libro.sheet(0);
    ErrorInfo error = origen.EscribirCabecera(hoja);
    const qint32 pasos = origen.pasosHojaSimple();
    for (qint32 paso = 0; paso < pasos && error.ok(); ++paso) {
        error = origen.EscribirPaso(hoja, paso);
        progreso->Incrementa();
    }
    if (error.ok()) {
        error = origen.FormatearHoja(hoja);
    }
    // A sheet that failed half way is shown all the same, as far as it was written.
    TerminarExportacion(origen, std::move(progreso), libro, error, origen.mensajeErrorHojaSimple());
}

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
    const QString ruta =
        carpeta.filePath(NombreFicheroLimpio(plantilla.value(QStringLiteral("PLACNFI")).toString()) + u'.' +
                         ExtensionCopia(QStringLiteral("E"), contenido));
    QFile fichero(ruta);
    if (!carpeta.isValid() || !fichero.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        fichero.write(contenido) != contenido.size() || !fichero.flush()) {
        const QString detalle = carpeta.isValid() ? fichero.errorString() : carpeta.errorString();
        Ficheros::MostrarErrorRegistro(origen.ventana(), plantilla, true, kErrorObtencion,
                                       ErrorInfo(db::errors::kUnspecified, detalle, QStringLiteral("Dovra")));
        return;
    }
    fichero.close();
    if (EsExcelAntiguo(QStringLiteral("E"), contenido)) {
        // Stored by an earlier version, which took such files: the export goes on with its values.
        Ficheros::Informar(
            origen.ventana(),
            QStringLiteral(
                "Plantilla en formato antiguo. La plantilla está guardada en el formato de Excel "
                "97-2003, del que solo se leen los valores: el libro exportado no tendrá sus "
                "formatos, anchos de columna ni celdas combinadas. Para conservarlos, ábrala desde "
                "Plantillas de exportación, guárdela como libro de Excel (.xlsx) y añada ese "
                "fichero como plantilla."));
    }
    ExportarConPlantilla(origen, ruta);
}

} // namespace

QString OrigenExportacion::nombreLibro() const {
    if (QLabel* titulo = controlTitulo(ventana(), "labTitulo"); titulo && !titulo->text().isEmpty()) {
        return titulo->text();
    }
    return ventana() ? ventana()->windowTitle() : QString();
}

ErrorInfo ErrorDeHoja(const spreadsheet::Status& estado) {
    if (estado.ok()) {
        return {};
    }
    return ErrorInfo(db::errors::kUnspecified, estado.description(), QStringLiteral("Dovra.HojaDeCalculo"));
}

void SeleccionarPlantillaExportacion(Session& session, OrigenExportacion& origen) {
    PunteroOcupado puntero;
    const qint32 punto = origen.puntoExportacion();
    const QString grupo = origen.grupoInterruptor();
    db::Recordset consulta;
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
    if (consulta.value(QStringLiteral("FYFBHAB")).toString() != QLatin1String("T")) {
        ExportarExcel(origen);
        return;
    }
    // Exports fill Excel templates only: Word templates of the point neither count nor serve as default.
    estado = consulta.open(
        session.cnnConexion,
        QStringLiteral("SELECT COUNT(PLA1COD) FROM PLAPLA WHERE FUP2COD = ? AND PLACTIP = 'E'"), {punto});
    if (estado.ok() && consulta.value(0).toLongLong() <= 0) {
        ExportarExcel(origen);
        return;
    }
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
    if (!consulta.eof()) {
        ObtenerPlantillaExportacion(session, origen, consulta.value(0).toInt());
        return;
    }
    std::optional<qint32> elegida;
    {
        PlantillasSel selector(session, origen.ventana(), QStringLiteral("E"), punto);
        showModal(selector);
        elegida = selector.chosen();
    }
    if (elegida) {
        ObtenerPlantillaExportacion(session, origen, *elegida);
    }
}

} // namespace dovra::reports
