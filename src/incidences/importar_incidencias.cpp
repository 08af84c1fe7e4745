/*
 * Window that imports incidences from Excel workbooks, lets the user complete the rows and writes
 * them together. Cargar takes a connection and the starting number, ImportarExcel adds rows,
 * AbrirDetalle and takeRow correct them, and Aceptar writes them through GrabarIncidencias. The
 * rows live in filas_ under their provisional number, which is also the code of the row in the
 * visible list, so both must change together. booModificado_ tells whether there is something
 * unsaved, and the closing question and the write both depend on it. ActualizarBotones has to run
 * after a change to the rows, because Aceptar and the closing question trust the state of the
 * accept button.
 */
#include <incidences/importar_incidencias.h>

#include <db/recordset.h>
#include <foundation/closing_question.h>
#include <foundation/consultas.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/key_counters.h>
#include <foundation/list_rows.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <incidences/datos_importacion.h>
#include <incidences/detalle_incidencia.h>
#include <incidences/hoja_incidencias.h>
#include <incidences/lista_clases.h>
#include <incidences/lista_importacion.h>
#include <incidences/mensajes_importacion.h>
#include <reports/estado_importar.h>
#include <reports/exportar_plantilla.h>
#include <reports/mostrar_libro.h>
#include <reports/plantilla_ficheros.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace dovra {
namespace {

constexpr int kAncho = 13200;
constexpr int kAlto = 8760;
constexpr int kArribaLista = 840;
constexpr int kAltoLista = 5400;
constexpr int kIzquierdaBotones = 11640;

ListCommand orden(const char* nombre, const char* titulo, const char* boton, const char* ayuda,
                  const char* dibujo, std::function<void()> ejecutar) {
    return ListCommand::command(ListaClases::Carpeta(), nombre, titulo, boton, ayuda, dibujo, false,
                                std::move(ejecutar));
}

// A legend under the list, porFila entries a row, each ancho twips wide.
void leyenda(QWidget& ventana, const char* titulo, int arriba,
             const QList<std::pair<QString, QString>>& filas, int primera, int porFila, int ancho) {
    auto* etiqueta = new QLabel(QString::fromUtf8(titulo), &ventana);
    etiqueta->setGeometry(twipsRect(600, arriba, 3000, 255));
    QFont negrita = etiqueta->font();
    negrita.setBold(true);
    etiqueta->setFont(negrita);
    // The helper is given just the top left corner, so the loop below moves its controls into
    // columns of the requested width.
    addRowLegend(ventana, ListaClases::Carpeta(), filas, 600, arriba + 300);
    // The legend names its controls from 0: the second legend's follow the first's.
    for (int i = 0; i < filas.size(); ++i) {
        // With two entries a row and 5400 twips each, entry 1 stands at x = 6000 and entry 2
        // starts the second row, at x = 600 and 300 twips lower.
        const int x = 600 + (i % porFila) * ancho;
        const int y = arriba + 300 + (i / porFila) * 300;
        for (const char* control : {"imgLeyenda(%1)", "labLeyenda(%1)"}) {
            const QList<QWidget*> hijos = ventana.findChildren<QWidget*>(QString::fromLatin1(control).arg(i));
            if (!hijos.isEmpty()) {
                // When the second legend is built, the first one still owns controls numbered from
                // 0, so a name can match twice. The last match is the newest control, the one to
                // rename; taking the first would move the earlier legend.
                QWidget* hijo = hijos.last();
                hijo->setObjectName(QString::fromLatin1(control).arg(primera + i));
                hijo->setGeometry(QString::fromLatin1(control).startsWith(QLatin1String("img"))
                                      ? twipsRect(x, y, 240, 240)
                                      : twipsRect(x + 360, y, ancho - 480, 240));
            }
        }
    }
}

} // namespace

void ImportarIncidencias::Mostrar(Session& session) {
    showSingleLoaded<ImportarIncidencias>(session);
}

ImportarIncidencias* ImportarIncidencias::cargado() {
    return openWindow<ImportarIncidencias>();
}

ImportarIncidencias::ImportarIncidencias(Session& session)
    : WindowBase({.name = QStringLiteral("ImportarIncidencias"),
                  .caption = QStringLiteral("Importar incidencias"),
                  .flags = kFixedWindow,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = DatosImportacion::Funcionalidad(),
                  .deleteOnClose = true}),
      session_(session) {
    // ConfirmarSalida answers true when the window must stay open, while the closing question
    // expects true when it may close, hence the negation.
    declareClosingQuestion(*this, [this] { return !ConfirmarSalida(); });
    addTitleBand(QStringLiteral("Importar listado de incidencias"),
                 QPixmap(picturePath(ListaClases::Carpeta(), QStringLiteral("titulo_importar"))));
    lvwVista = new RegisterList(this, ListaImportacion::Columnas(), false);
    lvwVista->setGeometry(twipsRect(600, kArribaLista, kIzquierdaBotones - 720, kAltoLista));
    lvwVista->model().setImages(ListaImportacion::Imagenes());

    ListBehaviour comportamiento;
    comportamiento.commands = {
        orden("", "", "BotAceptar", " Aceptar listado de incidencias ", "aceptar", [this] { Aceptar(); }),
        orden("mnuDetalle", "Detalle ...", "botDetalle", " Detalle de la incidencia ", "detalle",
              [this] { AbrirDetalle(); }),
        ListCommand::separator(QStringLiteral("mnuSep1")),
        orden("mnuImportar", "Importar ...", "botImportar", " Importar desde Excel ", "importar",
              [this] { ImportarExcel(); }),
        orden("mnuPlantilla", "Plantilla", "botPlantilla", " Obtener plantilla Excel ", "libro",
              [this] { CrearPlantillaImportacion(); }),
        ListCommand::separator(QStringLiteral("mnuSep2")),
        orden("", "", "BotCancelar", " Salir sin grabar ", "cancelar", [this] { close(); }),
    };
    // Space, the double click and the popup's default entry refer to the detail command by its
    // name, so renaming mnuDetalle in the list above means changing it here and in
    // ActualizarBotones.
    comportamiento.keys = {{QKeyCombination(Qt::Key_Space), QStringLiteral("mnuDetalle")}};
    comportamiento.popupDefault = QStringLiteral("mnuDetalle");
    comportamiento.doubleClick = QStringLiteral("mnuDetalle");
    comportamiento.firstButton = QRect(kIzquierdaBotones, kArribaLista, 1335, 375);
    comportamiento.buttonStep = 600;
    comportamiento.viewButtons = QPoint(120, kArribaLista);
    // The behaviour is moved into the command object, so it must be complete by now. Cargar later
    // calls ActualizarBotones, which needs comandos_ to exist.
    comandos_ = new RegisterCommands(*this, *lvwVista, std::move(comportamiento));
    window_frame::setCancelButton(*this, *comandos_->button(QStringLiteral("BotCancelar")));

    // The first legend starts at 840 + 5400 + 180 = 6420 twips. Its two rows of entries begin at
    // 6720 and 7020, and the second legend's title follows at 7380, so a third row of states would
    // run into it.
    const int arriba = kArribaLista + kAltoLista + 180;
    leyenda(*this, "Estado de la incidencia", arriba,
            {{QStringLiteral("ERR"), QStringLiteral("Incidencia con errores de lectura")},
             {QStringLiteral("NVA"), QStringLiteral("Incidencia no válida en el sistema (completar campos)")},
             {QStringLiteral("NER"), QStringLiteral("Incidencia con errores de lectura y no válida")},
             {QStringLiteral("COR"), QStringLiteral("Incidencia corregida")}},
            0, 2, 5400);
    leyenda(*this, "Tipo de incidencia", arriba + 960,
            {{QStringLiteral("CLI"), QStringLiteral("Reclamaciones de clientes")},
             {QStringLiteral("PRO"), QStringLiteral("Incidencias de proveedores")},
             {QStringLiteral("INT"), QStringLiteral("Incidencias de procesos internos")},
             {QStringLiteral("DES"), QStringLiteral("Tipo de incidencia desconocido")}},
            // Two to a row like the states: four to a row cut "Incidencias de procesos internos".
            4, 2, 5400);
    addHelpPicture();
}

ImportarIncidencias::~ImportarIncidencias() = default;

bool ImportarIncidencias::Cargar() {
    // The connection is held by the window from here on and GrabarIncidencias writes through it.
    // When none can be taken the member is emptied again and the false result reports that loading
    // failed.
    conexion_.emplace(session_.pool);
    if (!conexion_->taken()) {
        conexion_.reset();
        return false;
    }
    setBusyPointer();
    // The first row shows the number the next incidence would take; nothing is reserved.
    ultimoNumero_ = Consultas::ConsultarClaveTecnica(session_.cnnConexion, QStringLiteral("KALINC")) - 1;
    // With 128 as the next number, ultimoNumero_ is 127 and the width is 3 + 3 = 6. The width is
    // fixed at loading so that rows from successive workbooks are built with the same one.
    anchoNumero_ = int(QString::number(ultimoNumero_).size()) + 3;
    ActualizarBotones();
    return true;
}

// Returns a pointer into filas_, or null for a number that is not there. It must not be kept
// across changes to the container.
const FilaImportada* ImportarIncidencias::fila(const QString& numero) const {
    const auto sitio = filas_.constFind(numero);
    return sitio == filas_.constEnd() ? nullptr : &*sitio;
}

void ImportarIncidencias::ActualizarBotones() {
    const bool conFilas = lvwVista->count() > 0;
    bool completas = conFilas;
    for (const FilaImportada& f : filas_) {
        // The statuses that begin with N, NVA and NER, mark rows that are not valid yet, and one
        // of them is enough to block acceptance. ERR alone does not block it, nor does COR or an
        // empty status. An empty list cannot be accepted either.
        completas = completas && !f.estado.startsWith(QLatin1Char('N'));
    }
    comandos_->button(QStringLiteral("BotAceptar"))->setEnabled(completas);
    comandos_->button(QStringLiteral("botDetalle"))->setEnabled(conFilas);
    comandos_->item(QStringLiteral("mnuDetalle"))->setEnabled(conFilas);
}

// The row editor on the selected row; an accepted row is checked again: complete, a row that had a status
// is marked corrected; incomplete, it cannot be accepted.
void ImportarIncidencias::AbrirDetalle() {
    const int posicion = lvwVista->current();
    // No row is selected, so there is nothing to edit.
    if (posicion < 0) {
        return;
    }
    const QString numero = lvwVista->code(posicion);
    const auto sitio = filas_.find(numero);
    if (sitio == filas_.end()) {
        return;
    }
    // The callback carries the row's number and not the iterator: takeRow searches for the row
    // again when the editor delivers it, so it does not depend on the iterator still being valid.
    DetalleIncidencia::Editar(session_, this, *sitio,
                              [this, numero](const FilaImportada& fila) { takeRow(numero, fila); });
}

// The row as its editor accepted it, taken while the editor may still be open.
void ImportarIncidencias::takeRow(const QString& numero, FilaImportada aceptada) {
    const auto sitio = filas_.find(numero);
    if (sitio == filas_.end()) {
        return;
    }
    // The old status decides the new one: a complete row that came as ERR, NVA or NER becomes COR,
    // and one without a status stays without it. An incomplete row becomes NVA whatever it was
    // before, so NER loses its mention of reading errors here.
    if (FilasImportadas::Completa(aceptada)) {
        aceptada.estado = aceptada.estado.isEmpty() ? QString() : QStringLiteral("COR");
    } else {
        aceptada.estado = QStringLiteral("NVA");
    }
    *sitio = std::move(aceptada);
    // The list row is built from the stored record, because the parameter has just been moved
    // from.
    lvwVista->refreshRow(ListaImportacion::Fila(*sitio, anchoNumero_));
    ActualizarBotones();
}

// Reads one workbook: the registers once, then every row of the sheet. A failure keeps nothing of this
// workbook in the list.
void ImportarIncidencias::ImportarExcel() {
    // Cancelling the file choice gives an empty path and leaves the list as it was.
    const QString ruta = Consultas::SeleccionarFichero(this, reports::FiltroLibrosExcel());
    if (ruta.isEmpty()) {
        lvwVista->focusList();
        return;
    }
    setBusyPointer();
    ErrorInfo error;
    std::vector<FilaImportada> leidas;
    {
        // The progress window lives in this inner block, so it is gone before an error message or
        // the new rows are shown.
        reports::EstadoImportar progreso(this);
        progreso.imgTitulo->setPixmap(imgTitulo->pixmap());
        progreso.labTitulo->setText(labTitulo->text());
        progreso.labMensajes->setText(MensajesImportacion::ProgresoImportar());
        progreso.show();
        HojaIncidencias::Registros registros;
        // The callback advances the progress window during the reading, and FinDeHoja tells the
        // reader at which row the data ends.
        auto filas = reports::LeerHojaImportacion(
            ruta, HojaIncidencias::kColumnas, [&progreso] { progreso.Incrementa(); },
            &HojaIncidencias::FinDeHoja);
        if (!filas.ok()) {
            error = reports::ErrorDeHoja(filas.status());
        } else if (db::Status status = DatosImportacion::CargarRegistros(session_.cnnConexion, registros);
                   !status.ok()) {
            error = status;
        } else {
            // The count runs on a local copy. If this import fails, ultimoNumero_ is untouched and
            // the next workbook starts from the same number.
            qint32 numero = ultimoNumero_;
            leidas.reserve(filas->size());
            for (const reports::FilaHoja& hoja : filas.value()) {
                // The number is raised before use: after 127 the first row gets 128. A second
                // workbook goes on from the last row of the first one.
                leidas.push_back(HojaIncidencias::LeerFila(hoja, registros, ++numero));
            }
        }
    }
    setDefaultPointer();
    if (!error.ok()) {
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(this, ninguno, true, MensajesImportacion::ErrorImportar(), error);
        return;
    }
    std::vector<ListRow> mostradas;
    mostradas.reserve(leidas.size());
    for (FilaImportada& leida : leidas) {
        ultimoNumero_ = leida.numero;
        // The visible row has to be built before the next statement moves the record into filas_.
        mostradas.push_back(ListaImportacion::Fila(leida, anchoNumero_));
        filas_.insert(QString::number(leida.numero), std::move(leida));
    }
    // The records are already in filas_ when the list receives the rows, so a code found in the
    // list can be looked up at once.
    for (ListRow& fila : mostradas) {
        lvwVista->model().append(std::move(fila));
    }
    // As the list always has a row at hand, "Detalle ..." opens on the first one until another is chosen.
    if (lvwVista->current() < 0 && lvwVista->count() > 0) {
        lvwVista->select(0);
    }
    booModificado_ = true;
    ActualizarBotones();
    lvwVista->focusList();
}

// The blank workbook with the headers of the sheet, shown to the user unsaved.
void ImportarIncidencias::CrearPlantillaImportacion() {
    setBusyPointer();
    spreadsheet::Workbook libro = spreadsheet::Workbook::create();
    spreadsheet::Worksheet* hoja = libro.sheet(0);
    spreadsheet::Status status;
    const QStringList& cabeceras = HojaIncidencias::Cabeceras();
    // Sheet cells count from 1 and the headers from 0, so header 0 goes to A1 and header 16 to Q1.
    // The loop stops at the first failure, and the later steps are then skipped because they test
    // the same status.
    for (int columna = 0; status.ok() && columna < cabeceras.size(); ++columna) {
        status = hoja->setText({1, columna + 1}, cabeceras[columna]);
    }
    if (status.ok()) {
        status = hoja->autoFitColumns(QStringLiteral("A:Q"));
    }
    // These widths come after the automatic fit, which would otherwise size the columns to their
    // headers; K and L take the long description and solution texts.
    for (const char* columna : {"K:K", "L:L"}) {
        if (status.ok()) {
            status = hoja->setColumnWidth(QString::fromLatin1(columna), 30);
        }
    }
    if (status.ok()) {
        status = hoja->setFillColorIndex(QStringLiteral("A1:Q1"), 37);
    }
    // A1 and N1 are recoloured after the whole header row, as the row's fill would cover them.
    // They head the two columns that the import does not read.
    for (const char* celda : {"A1", "N1"}) {
        if (status.ok()) {
            status = hoja->setFillColorIndex(QString::fromLatin1(celda), 15);
        }
    }
    setDefaultPointer();
    const ErrorInfo error = status.ok()
                                ? reports::MostrarLibro(this, libro, QStringLiteral("Importar incidencias"))
                                : reports::ErrorDeHoja(status);
    if (!error.ok()) {
        Ficheros::MostrarError(this, true, MensajesImportacion::ErrorPlantilla(), error);
    }
}

bool ImportarIncidencias::GrabarIncidencias() {
    // With nothing unsaved the write counts as done, so callers may go on to close.
    if (!booModificado_) {
        return true;
    }
    // The list's order at this moment gives the numbers.
    std::vector<const FilaImportada*> ordenadas;
    ordenadas.reserve(std::size_t(lvwVista->count()));
    for (int i = 0; i < lvwVista->count(); ++i) {
        // The pointers refer to records inside filas_, which must not gain or lose rows until the
        // write has returned.
        ordenadas.push_back(fila(lvwVista->code(i)));
    }
    setBusyPointer();
    QString detalle;
    const Resultado resultado =
        DatosImportacion::Grabar(session_, conexion_->connection(), ordenadas, detalle);
    setDefaultPointer();
    if (!resultado.ok()) {
        const db::Status& status = resultado.status;
        db::Recordset ninguno;
        ErrorInfo error = status;
        if (!detalle.isEmpty()) {
            // The error is rebuilt with the longer description but keeps the number and source of
            // the original status.
            error = ErrorInfo(status.number(), detalle + QLatin1Char(' ') + status.description(),
                              status.source());
        }
        Ficheros::MostrarErrorRegistro(this, ninguno, true, resultado.mensajeO(DatabaseTexts::saveFailure()),
                                       error);
        // booModificado_ stays set, so the rows still count as unsaved and the user can try again.
        return false;
    }
    booModificado_ = false;
    return true;
}

// "Aceptar" writes the list and closes the window; it stays off while the write runs.
void ImportarIncidencias::Aceptar() {
    QPushButton* aceptar = comandos_->button(QStringLiteral("BotAceptar"));
    if (!aceptar->isEnabled()) {
        return;
    }
    aceptar->setEnabled(false);
    const bool escrito = GrabarIncidencias();
    // The button's state is worked out again from the rows, which turns it back on after a failed
    // write.
    ActualizarBotones();
    if (escrito) {
        // A successful write has cleared booModificado_, so closing here does not ask the
        // question.
        close();
    }
}

// True means that the window must stay open.
bool ImportarIncidencias::ConfirmarSalida() {
    if (!booModificado_) {
        return false;
    }
    // The state of the accept button tells the question whether saving is possible; with
    // incomplete rows it is not.
    const bool puedeGrabar = comandos_->button(QStringLiteral("BotAceptar"))->isEnabled();
    switch (Ficheros::Preguntar(this, MensajesImportacion::PreguntaSalir(), puedeGrabar)) {
    case Answer::Yes:
        // A write that fails keeps the window open, so the rows are not lost.
        return !GrabarIncidencias();
    case Answer::No:
        return false;
    // Any other answer, such as cancelling, keeps the window open.
    default:
        return true;
    }
}

void ImportarIncidencias::closeEvent(QCloseEvent* evento) {
    // closingAllowed relies on the question declared in the constructor. Ignoring the event is
    // what keeps a Qt window open, so the base class must not see a refused close.
    if (!closingAllowed(*this)) {
        evento->ignore();
        return;
    }
    WindowBase::closeEvent(evento);
}

} // namespace dovra
