/*
 * Shows the incidences that match a filter and opens the selected one to be rated. The constructor
 * only builds the controls; the first load then sets them to their starting state and runs the
 * same steps as a search: read the filter, read the user's grant, fill the list. Filling works
 * from the stored filter, not from the controls, so a change on screen has no effect until the
 * next search. Beside the list a vector keeps, under the same row index, the data the cells do not
 * show, and a whole incidence is put together again from both. Once an incidence has been rated,
 * its row can be refreshed without reading the list again.
 */
#include <evaluation/valorar_incidencias.h>

#include <evaluation/datos_valoracion.h>
#include <evaluation/exportacion_valoracion.h>
#include <evaluation/imagenes_valoracion.h>
#include <evaluation/valorar_incidencia.h>

#include <access/usuarios_sel.h>
#include <customers/clientes_sel.h>
#include <db/values.h>
#include <foundation/combo_choice.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/key_counters.h>
#include <foundation/lookups.h>
#include <foundation/optional_date_edit.h>
#include <foundation/permissions.h>
#include <foundation/picker_base.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <reports/seleccion_impresora.h>
#include <suppliers/proveedores_sel.h>

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <array>
#include <memory>
#include <tuple>

namespace dovra {
namespace {

constexpr int kArribaLista = 3120;
constexpr int kAltoLista = 4680;
// The most rows a fill makes room for before reading: the numbers the counter has given, up to this.
constexpr qint32 kPrevistasMaximas = 1 << 20;

const QString kErrorOrigenes =
    QStringLiteral("Error de base de datos. Se ha producido un error al construir la lista de origen.");
const QString kErrorClases = QStringLiteral(
    "Error de base de datos. Se ha producido un error al crear la lista de clases de incidencias.");
const QString kTodas = QStringLiteral("Todas");
const QString kTodos = QStringLiteral("Todos");

// The window is the Qt parent and so deletes the combo; callers keep a plain pointer.
QComboBox* desplegable(QWidget& ventana, const char* nombre, const QRect& sitio) {
    auto* combo = new QComboBox(&ventana);
    combo->setObjectName(QLatin1String(nombre));
    combo->setGeometry(sitio);
    return combo;
}

// The third button of a group need not be passed: when neither of these two is checked the answer
// is Todas.
FiltroValoracion::Calificacion calificacion(const QRadioButton* calificadas,
                                            const QRadioButton* noCalificadas) {
    return calificadas->isChecked()     ? FiltroValoracion::Calificacion::Calificadas
           : noCalificadas->isChecked() ? FiltroValoracion::Calificacion::NoCalificadas
                                        : FiltroValoracion::Calificacion::Todas;
}

} // namespace

void ValorarIncidencias::Mostrar(Session& session) {
    // Loading is part of the creation step, so the window is handed over already filled.
    showSingle<ValorarIncidencias>([&session] {
        auto* ventana = new ValorarIncidencias(session);
        ventana->Cargar();
        return ventana;
    });
}

ValorarIncidencias* ValorarIncidencias::cargado() {
    return openWindow<ValorarIncidencias>();
}

ValorarIncidencias::ValorarIncidencias(Session& session)
    : ListaIncidenciasVentana(session, {.nombre = QStringLiteral("ValorarIncidencias"),
                                        .titulo = QStringLiteral("Valorar y calificar incidencias"),
                                        .ayuda = DatosValoracion::Funcionalidad(),
                                        .imagenTitulo = ImagenesValoracion::Titulo("lista")}) {
    addFilter();
    addValuationFrames();
    addList(kArribaLista, kAltoLista, QStringLiteral("Origen de la incidencia "),
            QStringLiteral(" Detector de la incidencia"), ImagenesValoracion::Lista());
    addCommands(
        {.carpeta = QStringLiteral("evaluation"),
         .ayudaBuscar = " Buscar incidencias con el filtro introducido ",
         .abrir = {"mnuValorar", "Valorar incidencia ...", "botValorar", " Valorar incidencia  ", "valorar"},
         .tituloImprimir = "Imprimir ...",
         .buscar = [this] { BuscarIncidencias(); },
         .abrirFila = [this] { AbrirValoracion(); },
         .exportar = [this] { ExportarExcel(); }});
    // The legend takes its pictures by the same type keys, 1 to 3, that tell the incidence types
    // apart elsewhere in this window.
    QList<Leyenda> leyenda;
    for (const auto& [nombre, texto, tipo] :
         {std::tuple{"ImgRecClientes", "Reclamaciones de clientes", qint16(1)},
          {"imgRecProveedores", "Incidencias de proveedores", qint16(2)},
          {"ImgProcInternos", "Incidencias de procesos internos", qint16(3)}}) {
        leyenda.append({nombre, texto, ImagenesValoracion::Fila(ImagenesValoracion::ClaveTipo(tipo))});
    }
    addLegend(leyenda);
}

ValorarIncidencias::~ValorarIncidencias() = default;

void ValorarIncidencias::addFilter() {
    etiqueta(QStringLiteral("Desde"), 240, 960, 1800);
    dtpFDesde = new OptionalDateEdit(this, QStringLiteral("dtpFDesde"));
    dtpFDesde->setGeometry(twipsRect(240, 1200, 1800, 315));
    etiqueta(QStringLiteral("Hasta"), 2160, 960, 1800);
    dtpFHasta = new OptionalDateEdit(this, QStringLiteral("dtpFHasta"));
    dtpFHasta->setGeometry(twipsRect(2160, 1200, 1800, 315));

    etiqueta(QStringLiteral("Tipo incidencia"), 4080, 960, 3000);
    txtTipo = desplegable(*this, "txtTipo", twipsRect(4080, 1200, 3240, 315));
    // Positions double as type numbers: 0 is no type, 1 to 3 are the types. LeerFiltro, ElegirTipo
    // and the picker read the index directly, so an item inserted or reordered here changes what
    // they mean.
    txtTipo->addItem(kTodas);
    for (qint16 tipo = 1; tipo <= 3; ++tipo) {
        txtTipo->addItem(Consultas::NombreTipoIncidencia(tipo));
    }
    // Connected only after the items are in, because adding the first item to an empty combo
    // changes its index from -1 to 0. ElegirTipo would then run while txtOrigen and imgListado do
    // not exist yet.
    connect(txtTipo, &QComboBox::currentIndexChanged, this, &ValorarIncidencias::ElegirTipo);

    etiqueta(QStringLiteral("Origen"), 240, 1620, 3000);
    txtOrigen = desplegable(*this, "txtOrigen", twipsRect(240, 1860, 4800, 315));
    // Enter on this combo opens the picker, just as a click on the picture beside it does;
    // eventFilter handles both.
    txtOrigen->installEventFilter(this);
    imgListado = new QLabel(this);
    imgListado->setObjectName(QStringLiteral("imgListado"));
    imgListado->setToolTip(QStringLiteral(" Ir a listado de selección "));
    imgListado->setGeometry(twipsRect(5100, 1860, 360, 315));
    imgListado->installEventFilter(this);

    etiqueta(QStringLiteral("Clase incidencia"), 5640, 1620, 3000);
    txtClase = desplegable(*this, "txtClase", twipsRect(5640, 1860, 4680, 315));

    etiqueta(QStringLiteral("Gravedad"), 240, 2280, 1200);
    txtGra = desplegable(*this, "txtGra", twipsRect(240, 2520, 1080, 315));
    txtGra->addItem(kTodas);
    // Here too the position is the value: the item "4" sits at index 4, and LeerFiltro stores that
    // index as the severity.
    for (int valor = 1; valor <= 5; ++valor) {
        txtGra->addItem(QString::number(valor));
    }
    // As with the type, connecting after the items are added keeps ElegirGravedad from running
    // before LabCompara is created.
    connect(txtGra, &QComboBox::currentIndexChanged, this, &ValorarIncidencias::ElegirGravedad);
    LabCompara = new QLabel(this);
    LabCompara->setObjectName(QStringLiteral("LabCompara"));
    LabCompara->setGeometry(twipsRect(1380, 2520, 480, 315));
    LabCompara->setAlignment(Qt::AlignCenter);
    LabCompara->setFrameShape(QFrame::Panel);
    LabCompara->setFrameShadow(QFrame::Sunken);
    LabCompara->installEventFilter(this);
}

// The manager's frame follows the person in charge's, which grows as wide as its options need.
void ValorarIncidencias::addValuationFrames() {
    QGroupBox* responsable = marcoOpciones(
        QStringLiteral("Valoración responsable"), {2040, 2220}, 4080,
        {{"Calificadas", "No calificadas", "Todas"}, "OptValRes%1", {&OptValRes1, &OptValRes2, &OptValRes3}});
    QGroupBox* gerente = marcoOpciones(
        QStringLiteral("Valoración gerente"), {6240, 2220}, 4080,
        {{"Calificadas", "No calificadas", "Todas"}, "OptValGer%1", {&OptValGer1, &OptValGer2, &OptValGer3}});
    // The frame only ever moves to the right: it keeps its own x unless the first frame's edge
    // plus a gap of 120 twips reaches further.
    gerente->move(qMax(gerente->x(), responsable->geometry().right() + twips(120)), gerente->y());
}

// The order matters. The code width must be known before CargarLista builds rows, and the combos
// must be at their first item before LeerFiltro reads them. The grant is read before the list
// because CargarLista uses it to decide whether to query at all.
void ValorarIncidencias::Cargar() {
    setBusyPointer();
    dtpFDesde->setDate({});
    dtpFHasta->setDate({});
    const qint32 siguiente = Consultas::ConsultarClaveTecnica(session_.cnnConexion, QStringLiteral("KALINC"));
    // The width is the digit count of the counter value: 1250 gives 4.
    intAnchoCodigo_ = int(QString::number(siguiente).size());
    // Only a hint for reserving memory: 1250 reserves 1250 rows, a negative value none, and
    // 3000000 is cut to 1048576. The vectors still grow if more rows arrive.
    numeradas_ = std::size_t(qBound(0, siguiente, kPrevistasMaximas));
    // Called directly because the combos were filled before their signals were connected, so
    // neither handler has run yet.
    ElegirTipo(0);
    ElegirGravedad(0);
    CargarClases();
    LeerFiltro();
    LeerPermiso(DatabaseTexts::formLoadFailure());
    CargarLista();
}

// Rebuilds the origin list for the chosen type. Without a type the combo is left empty and
// disabled, its index becomes -1, and LeerFiltro takes that as no origin. Any origin chosen
// earlier is lost on a change of type, since its code belongs to the former type's list.
void ValorarIncidencias::ElegirTipo(int posicion) {
    const bool conTipo = posicion >= 1 && posicion <= 3;
    imgListado->setEnabled(conTipo);
    imgListado->setPixmap(QPixmap(ImagenesValoracion::Boton(conTipo ? "lupa" : "lupa_gris")));
    txtOrigen->setEnabled(conTipo);
    paintLocked(*txtOrigen, !conTipo);
    txtOrigen->clear();
    if (!conTipo) {
        return;
    }
    QList<QPair<QString, QString>> origenes;
    const db::Status status =
        DatosValoracion::CargarOrigenes(session_.cnnConexion, qint16(posicion), origenes);
    // Must be the first item: LeerFiltro treats only positions above 0 as a chosen origin. The
    // code travels as item data, so the filter never has to cut it out of the visible text.
    txtOrigen->addItem(kTodos);
    for (const auto& [codigo, nombre] : std::as_const(origenes)) {
        txtOrigen->addItem(codigo + QStringLiteral(" - ") + nombre, codigo);
    }
    txtOrigen->setCurrentIndex(0);
    // Checked after filling, so origins delivered before a failure remain selectable and the combo
    // has its first item in either case.
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, kErrorOrigenes, status);
    }
}

// Keeps the operator in step with the severity. Going back to "Todas" empties and disables it, and
// the next severity starts again at ">=". Moving from 3 to 4 keeps the operator already set, for
// example "<=".
void ValorarIncidencias::ElegirGravedad(int posicion) {
    if (posicion <= 0) {
        LabCompara->clear();
        LabCompara->setEnabled(false);
        return;
    }
    if (LabCompara->text().isEmpty()) {
        LabCompara->setText(QStringLiteral(">="));
    }
    LabCompara->setEnabled(true);
}

// Steps through the operators in a circle: ">=" to "<=" to "=" and back to ">=". An empty text
// would lead to "=", but eventFilter calls this only while the label is enabled, and then
// ElegirGravedad has already given it an operator.
void ValorarIncidencias::CambiarOperador() {
    const QString actual = LabCompara->text();
    LabCompara->setText(actual == QLatin1String("=")    ? QStringLiteral(">=")
                        : actual == QLatin1String(">=") ? QStringLiteral("<=")
                                                        : QStringLiteral("="));
    txtGra->setFocus();
}

// Built like the origin list: "Todas" at position 0 stands for no class, and each further item
// carries its code as data. On an error the classes already read stay and the message follows.
void ValorarIncidencias::CargarClases() {
    txtClase->clear();
    txtClase->addItem(kTodas);
    QList<QPair<QString, QString>> clases;
    const db::Status status = DatosValoracion::CargarClases(session_.cnnConexion, clases);
    for (const auto& [codigo, descripcion] : std::as_const(clases)) {
        txtClase->addItem(codigo + QStringLiteral(" - ") + descripcion, codigo);
    }
    txtClase->setCurrentIndex(0);
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, kErrorClases, status);
    }
}

// The picker's row is the origin by its code: one added since the list was filled is appended.
void ValorarIncidencias::AbrirListadoSeleccion() {
    const int tipo = txtTipo->currentIndex();
    // Needed as well as the disabled picture, because the last branch below would take any type
    // other than 1 or 2 for an internal process.
    if (tipo < 1 || tipo > 3) {
        return;
    }
    setBusyPointer();
    std::unique_ptr<PickerBase> selector;
    if (tipo == 1) {
        selector = std::make_unique<ClientesSel>(session_, this, false);
    } else if (tipo == 2) {
        selector = std::make_unique<ProveedoresSel>(session_, this);
    } else {
        selector = std::make_unique<UsuariosSel>(session_, this);
    }
    showModal(*selector);
    setDefaultPointer();
    // This is a reference into the dialog object, so the selector has to stay alive until the
    // choice has been used below.
    const auto& elegido = selector->picked();
    if (!elegido) {
        return;
    }
    // The text is put together exactly as in ElegirTipo, so an appended origin looks like the
    // others.
    chooseOrAppend(*txtOrigen, elegido->code, elegido->code + QStringLiteral(" - ") + elegido->name);
}

// Takes a snapshot of the controls, once as typed values for matching and once as display texts.
// Both are filled in the same call so that the texts describe the filter the list was built with,
// even if the user changes a control afterwards.
void ValorarIncidencias::LeerFiltro() {
    const auto fecha = [](const OptionalDateEdit* control) {
        const QDate dia = control->date();
        return dia.isValid() ? std::optional<QDate>(dia) : std::nullopt;
    };
    // Index 0 (the "all" item) and -1 (an empty combo) both mean no restriction; from 1 on, the
    // code comes from the item data.
    const auto codigo = [](const QComboBox* combo) {
        return combo->currentIndex() > 0 ? std::optional<QString>(combo->currentData().toString())
                                         : std::nullopt;
    };
    // The lower limit turns the -1 of a combo without selection into 0, the position of "Todas".
    filtro_.tipo = qint16(qMax(0, txtTipo->currentIndex()));
    filtro_.desde = fecha(dtpFDesde);
    filtro_.hasta = fecha(dtpFHasta);
    filtro_.compara = LabCompara->text();
    filtro_.gravedad = qint16(qMax(0, txtGra->currentIndex()));
    filtro_.responsable = calificacion(OptValRes1, OptValRes2);
    filtro_.gerente = calificacion(OptValGer1, OptValGer2);
    filtro_.clase = codigo(txtClase);
    filtro_.origen = codigo(txtOrigen);

    textosFiltro_ = {fechaCorta(filtro_.desde),
                     fechaCorta(filtro_.hasta),
                     filtro_.compara,
                     txtGra->currentText(),
                     opcionElegida({OptValRes1, OptValRes2, OptValRes3}),
                     opcionElegida({OptValGer1, OptValGer2, OptValGer3}),
                     txtTipo->currentText(),
                     txtOrigen->currentText(),
                     txtClase->currentText()};
}

// The grant is read again on every search, so a change in the user's rights counts from the next
// one. Grant and filter must both be in place before CargarLista, which reads them from the
// members.
void ValorarIncidencias::BuscarIncidencias() {
    setBusyPointer();
    LeerPermiso(QStringLiteral("Error inesperado. Se ha producido un error al procesar la búsqueda."));
    LeerFiltro();
    CargarLista();
    setDefaultPointer();
}

// A grant that cannot be read counts as none, so the list shows nothing the user may not see; the failure
// is told, so that an empty list is not taken for an empty register.
void ValorarIncidencias::LeerPermiso(const QString& fallo) {
    if (const db::Status status =
            Consultas::ReadGrant(session_, DatosValoracion::Funcionalidad(), booEscritura_, intEspecial_);
        !status.ok()) {
        Ficheros::MostrarError(this, true, fallo, status);
    }
}

// A type outside 1 to 3 gives an empty type text. CargarLista shares one fechas object among all
// the rows of a pass; refreshing a single row goes without it.
ListRow ValorarIncidencias::filaLista(const IncidenciaValorada& fila, TextosFechas* fechas) const {
    const bool conTipo = fila.tipo >= 1 && fila.tipo <= 3;
    return FilaListaIncidencias(fila, intAnchoCodigo_, fila.origenNombre, fila.detectorNombre,
                                conTipo ? textoValor(fila.tipo) : QString(), fechas);
}

// A user whose grant could not be read (or has none) sees no incidence: never more than his role allows.
// One pass over the statement: an incidence the filter leaves out is never kept, one it lists becomes its
// list row and what the list keeps beside it as it is read. A failed read keeps the list as it was.
void ValorarIncidencias::CargarLista() {
    // Filled locally and moved into the window only after a successful read. Both vectors get one
    // entry for each matching incidence in the same order, and this is what lets one index serve
    // the list model and listadas_ alike.
    std::vector<Listada> listadas;
    std::vector<ListRow> mostradas;
    listadas.reserve(numeradas_);
    mostradas.reserve(numeradas_);
    TextosFechas fechas;
    // With a negative level no query is run, and the two empty vectors below then clear the list.
    if (intEspecial_ >= 0) {
        const db::Status status = DatosValoracion::CargarIncidencias(
            session_.cnnConexion, intEspecial_, session_.strUsuario, [&](IncidenciaValorada&& fila) {
                if (filtro_.Cumple(fila)) {
                    // Has to come before the next statement, which moves the texts out of fila and
                    // leaves nothing dependable in them for building the row.
                    mostradas.push_back(filaLista(fila, &fechas));
                    listadas.push_back({fila.numero, fila.tipo, std::move(fila.descripcion),
                                        std::move(fila.solucion), std::move(fila.claseCodigo),
                                        std::move(fila.claseDescripcion), std::move(fila.registradorNombre)});
                }
            });
        if (!status.ok()) {
            MostrarErrorCarga(status);
            return;
        }
    }
    // The two are replaced together: guardada looks up listadas_ by the model's row index, so
    // changing one without the other would join texts to the wrong incidence.
    listadas_ = std::move(listadas);
    lvwVista->load(std::move(mostradas));
    // The row added first is the selected one, wherever a sorted list shows it, so that the commands on a
    // row work at once.
    if (!listadas_.empty()) {
        lvwVista->select(lvwVista->position(QString::number(listadas_.front().numero)));
    }
    HabilitarBotones();
}

// Puts an incidence together from the row's cells and its entry in listadas_. The index is the
// model's row, not the position on screen, and must be valid. The column numbers have to follow
// the order in which filaLista lays out the cells; a column inserted there shifts all the reads
// here.
IncidenciaValorada ValorarIncidencias::guardada(int indice) const {
    const QStringList& textos = lvwVista->model().row(indice).cells;
    const auto valor = [&textos](int columna) { return textos.at(columna).toShort(); };
    const auto dia = [&textos](int columna) { return db::fromStoredDate(textos.at(columna)); };
    const Listada& listada = listadas_[std::size_t(indice)];
    IncidenciaValorada fila;
    fila.numero = listada.numero;
    fila.fecha = dia(1);
    fila.tipo = listada.tipo;
    fila.origenNombre = textos.at(2);
    fila.detectorNombre = textos.at(3);
    fila.gravedad = valor(4);
    fila.valoracionResponsable = valor(5); // not rated shows empty: 0
    fila.fechaResponsable = dia(6);
    fila.valoracionGerente = valor(7);
    fila.fechaGerente = dia(8);
    fila.descripcion = listada.descripcion;
    fila.solucion = listada.solucion;
    fila.claseCodigo = listada.claseCodigo;
    fila.claseDescripcion = listada.claseDescripcion;
    fila.registradorNombre = listada.registradorNombre;
    return fila;
}

// Goes from screen position to code to model row, since sorting makes the two differ. If 10, 11
// and 12 were loaded in that order and are shown descending, position 0 holds 12, which is model
// row 2.
IncidenciaValorada ValorarIncidencias::filaMostrada(int posicion) const {
    return guardada(lvwVista->model().rowOfCode(lvwVista->code(posicion)));
}

// Brings one row up to date after a rating, without a query. An incidence that is not in the list
// is ignored. The filter is not applied again, so a row that no longer matches stays until the
// next search.
void ValorarIncidencias::ActualizarLista(qint32 numero, qint16 valoracionResponsable,
                                         qint16 valoracionGerente, const QDate& fechaResponsable,
                                         const QDate& fechaGerente, const QString& claseCodigo,
                                         const QString& claseDescripcion) {
    const int indice = lvwVista->model().rowOfCode(QString::number(numero));
    if (indice < 0) {
        return;
    }
    // The class is kept only in listadas_, so it is written there first and guardada picks it up.
    // Ratings and dates are held only in the cells, so they are set on the copy and go back
    // through refreshRow.
    Listada& listada = listadas_[std::size_t(indice)];
    listada.claseCodigo = claseCodigo;
    listada.claseDescripcion = claseDescripcion;
    IncidenciaValorada fila = guardada(indice);
    fila.valoracionResponsable = valoracionResponsable;
    fila.valoracionGerente = valoracionGerente;
    fila.fechaResponsable = fechaResponsable;
    fila.fechaGerente = fechaGerente;
    lvwVista->refreshRow(filaLista(fila));
}

void ValorarIncidencias::AbrirValoracion() {
    const int posicion = lvwVista->current();
    // Nothing is selected, for example in an empty list, so there is no row to look up.
    if (posicion < 0) {
        return;
    }
    setBusyPointer();
    // Only the number is passed on, not the row's data as listed.
    ValorarIncidencia::Abrir(session_, filaMostrada(posicion).numero, this);
    setDefaultPointer();
}

void ValorarIncidencias::ExportarExcel() {
    // Lives on the stack, so it is available to the template selection only until that call
    // returns.
    ExportacionValoracion origen(session_, *this);
    reports::SeleccionarPlantillaExportacion(session_, origen);
}

// Turns events on plain widgets into commands: a press on the operator label steps it, while
// releasing the mouse on the picture or pressing Enter in the origin combo opens the picker.
// Returning true ends the event's handling there; anything else goes on to the base class.
bool ValorarIncidencias::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LabCompara && event->type() == QEvent::MouseButtonPress && LabCompara->isEnabled()) {
        CambiarOperador();
        return true;
    }
    const bool pideSelector = (watched == imgListado && event->type() == QEvent::MouseButtonRelease) ||
                              (watched == txtOrigen && event->type() == QEvent::KeyPress &&
                               (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter));
    // The picture's enabled state, set by ElegirTipo, governs the key as well as the click, so
    // Enter without a type chosen is left to the base class.
    if (pideSelector && imgListado->isEnabled()) {
        AbrirListadoSeleccion();
        return true;
    }
    return WindowBase::eventFilter(watched, event);
}

} // namespace dovra
