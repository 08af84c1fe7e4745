#include <reports/exportar_plantilla.h>

#include <db/recordset.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/session.h>
#include <reports/exportar_progreso.h>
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

// What the user sees of a workbook: a new file in the documents folder, opened by the desktop.
ErrorInfo mostrarLibro(const spreadsheet::Workbook& libro, const QString& nombre) {
    const auto mostrado = libro.showToUser(nombre);
    return mostrado.ok() ? ErrorInfo() : ErrorDeHoja(mostrado.status());
}

void ExportarConPlantilla(OrigenExportacion& origen, const QString& rutaPlantilla) {
    PunteroOcupado puntero;
    auto progreso = abrirProgreso(origen, origen.mensajeProgreso(), origen.pasosPlantilla());
    auto libro = spreadsheet::Workbook::createFromTemplate(rutaPlantilla);
    ErrorInfo error = ErrorDeHoja(libro.status());
    if (libro.ok()) {
        HojaExcel hoja(*libro->sheet(0));
        const QString noInsertar = QStringLiteral("[NO INSERTAR]");
        const bool insertar = !BuscarMarca(hoja, noInsertar);
        if (!insertar) {
            error = ErrorDeHoja(ReemplazarMarca(hoja, noInsertar, QString()));
        }
        if (error.ok()) {
            error = origen.RellenarPlantilla(hoja, insertar, *progreso);
        }
    }
    // A workbook that failed half way is shown all the same, as far as it was filled.
    const bool rellenado = libro.ok() && error.ok();
    if (rellenado) {
        progreso->Incrementa();
        error = mostrarLibro(libro.value(), origen.nombreLibro());
        if (error.ok()) {
            return;
        }
    }
    Ficheros::MostrarError(origen.ventana(), true, kErrorExportacion, error);
    progreso.reset();
    if (libro.ok() && !rellenado) {
        // The failure has been shown; should the part filled not open either, there is nothing more to tell.
        static_cast<void>(mostrarLibro(libro.value(), origen.nombreLibro()));
    }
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
    const bool escrita = error.ok();
    if (escrita) {
        error = mostrarLibro(libro, origen.nombreLibro());
        if (error.ok()) {
            return;
        }
    }
    Ficheros::MostrarError(origen.ventana(), true, origen.mensajeErrorHojaSimple(), error);
    if (!escrita) {
        // The failure has been shown; should the part written not open either, there is nothing more to tell.
        static_cast<void>(mostrarLibro(libro, origen.nombreLibro()));
    }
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
