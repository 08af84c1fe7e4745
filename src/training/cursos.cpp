/*
 * Shows the training plan as a filtered list, from which courses are opened, created, deleted,
 * printed and exported. The constructor only builds the controls; Cargar then takes the
 * connection, fills the employee combos, sets the starting filter and reads the list. LeerFiltro
 * copies the controls into filtro_, and CargarCursos and Actualizar work from that copy, so
 * changes in the controls count only after the next search. Deletion runs course by course over
 * the selection, and the database's current state decides on each one.
 */
#include <training/cursos.h>

#include <training/controles_formacion.h>
#include <training/datos_cursos.h>
#include <training/detalle_curso.h>
#include <training/exportacion_cursos.h>
#include <training/imagenes_formacion.h>
#include <training/lista_cursos.h>

#include <access/usuarios_sel.h>
#include <db/recordset.h>
#include <foundation/combo_choice.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/optional_date_edit.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/selection_command.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <reports/motor.h>
#include <reports/seleccion_impresora.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <array>

namespace dovra {
namespace {

constexpr int kAncho = 12300;
constexpr int kAlto = 7080;
constexpr int kArribaLista = 2280;
constexpr int kAltoLista = 4095;
constexpr int kIzquierdaBotones = 10740;
constexpr int kAnchoFecha = 1440;
// Worked from the button column to the left: 10740 - 60 - 1440 = 9240 here, and 9240 - 60 - 1440 =
// 7740 for the "Desde" column. These are starting positions, which addFilter corrects once it can
// measure the texts.
constexpr int kIzquierdaHasta = kIzquierdaBotones - 60 - kAnchoFecha;
constexpr int kIzquierdaDesde = kIzquierdaHasta - 60 - kAnchoFecha;

// Serves both as the item's text and as the value LeerFiltro compares with, so the combo and the
// test cannot drift apart.
const QString kTodos = QStringLiteral("Todos");
const QString kErrorCarga = DatabaseTexts::tableAccessFailure();
const QString kErrorEmpleados =
    QStringLiteral("Error inesperado. Se ha producido un error al construir la lista de empleados.");
const QString kErrorBusqueda =
    QStringLiteral("Error inesperado. Se ha producido un error al procesar la búsqueda.");
const QString kErrorBorrar = DatabaseTexts::deleteFailure();
const QString kConfirmarBorrado =
    QStringLiteral("Los elementos seleccionados serán borrados definitivamente de la base de datos. ¿Está "
                   "seguro de que desea continuar?");

QLabel* lupa(QWidget& ventana, const char* nombre, int x, int y) {
    auto* imagen = new QLabel(&ventana);
    imagen->setObjectName(QLatin1String(nombre));
    imagen->setPixmap(QPixmap(ImagenesFormacion::Boton("lupa")));
    imagen->setToolTip(QStringLiteral(" Ir al listado de empleados "));
    imagen->setGeometry(twipsRect(x, y, 330, 315));
    // A QLabel has no click signal, so the window watches the label and Cursos::eventFilter turns
    // the mouse release into a selection.
    imagen->installEventFilter(&ventana);
    return imagen;
}

} // namespace

void Cursos::Mostrar(Session& session) {
    showSingleLoaded<Cursos>(session);
}

Cursos* Cursos::cargado() {
    return openWindow<Cursos>();
}

Cursos::Cursos(Session& session)
    : RegisterWindow(session, {.window = {.name = QStringLiteral("Cursos"),
                                          .caption = QStringLiteral("Plan de formación"),
                                          .flags = kFixedWindow,
                                          .widthTwips = kAncho,
                                          .heightTwips = kAlto,
                                          .helpKey = DatosCursos::Funcionalidad(),
                                          .deleteOnClose = true},
                               .folder = QStringLiteral("training"),
                               .title = QStringLiteral("Listado de formación"),
                               .titlePicture = QPixmap(ImagenesFormacion::Titulo("cursos")),
                               .columns = ListaCursos::Columnas(),
                               .list = QRect(600, kArribaLista, kIzquierdaBotones - 825, kAltoLista),
                               .buttonsLeft = kIzquierdaBotones,
                               .controlsAbove = true,
                               .closesOnEscape = false,
                               .pictures = ImagenesFormacion::Iconos(EstadosCurso::Letras())}) {
    addFilter();
    addList();
    addCommands();
    addLegend();
}

Cursos::~Cursos() = default;

void Cursos::addFilter() {
    ControlesFormacion::Etiqueta(*this, "", QStringLiteral("Estado"), 120, 870, 840);
    cmbEstado = new QComboBox(this);
    cmbEstado->setObjectName(QStringLiteral("cmbEstado"));
    // The combos start where "Formación" ends with today's fonts; their right edge stays.
    cmbEstado->setGeometry(twipsRect(1200, 840, 1260, 315));
    cmbEstado->addItem(kTodos);
    cmbEstado->addItems(EstadosCurso::Nombres());
    imgEstado = new QLabel(this);
    imgEstado->setObjectName(QStringLiteral("imgEstado"));
    imgEstado->setGeometry(twipsRect(2520, 870, 240, 240));
    connect(cmbEstado, &QComboBox::currentIndexChanged, this, &Cursos::CambiarEstado);

    ControlesFormacion::Etiqueta(*this, "", QStringLiteral("Formación"), 120, 1230, 1050);
    cmbFormacion = new QComboBox(this);
    cmbFormacion->setObjectName(QStringLiteral("cmbFormacion"));
    cmbFormacion->setGeometry(twipsRect(1200, 1200, 1260, 315));
    cmbFormacion->addItems({QStringLiteral("Todas"), QStringLiteral("Interna"), QStringLiteral("Externa")});
    // Connected only after the items are in: the first item added to an empty combo moves its
    // index from -1 to 0 and emits the signal, and CambiarFormacion uses cmbImpartido and
    // imgLImpartido, which are created further down.
    connect(cmbFormacion, &QComboBox::currentIndexChanged, this, &Cursos::CambiarFormacion);

    chkEval = new QCheckBox(QStringLiteral("Alerta plazo evaluación"), this);
    chkEval->setObjectName(QStringLiteral("chkEval"));
    chkEval->setGeometry(twipsRect(120, 1560, 2700, 315));

    // The employees' captions stand a little right of the check box's end, so that "Evaluado por" reads
    // apart from "Alerta plazo evaluación" with today's fonts.
    const std::array<std::tuple<const char*, QComboBox**, const char*, QLabel**, const char*>, 3> empleados{{
        {"Cursado por", &cmbRecibido, "cmbRecibido", &imgLRecibido, "imgLRecibido"},
        {"Impartido por", &cmbImpartido, "cmbImpartido", &imgLImpartido, "imgLImpartido"},
        {"Evaluado por", &cmbEvaluado, "cmbEvaluado", &imgLEvaluado, "imgLEvaluado"},
    }};
    std::array<QLabel*, 3> etiquetasEmpleado{};
    for (std::size_t i = 0; i < empleados.size(); ++i) {
        // The table holds the addresses of the member pointers, so that one loop can create the
        // widgets and store them in the class.
        const auto& [texto, combo, nombre, imagen, nombreImagen] = empleados[i];
        // Rows at 840, 1200 and 1560 twips, level with the state combo, the training combo and the
        // check box on the left.
        const int y = 840 + int(i) * 360;
        etiquetasEmpleado[i] =
            ControlesFormacion::Etiqueta(*this, "", QString::fromUtf8(texto), 2880, y + 30, 1290);
        *combo = new QComboBox(this);
        (*combo)->setObjectName(QLatin1String(nombre));
        (*combo)->setGeometry(twipsRect(4110, y, 1380, 315));
        (*combo)->installEventFilter(this);
        *imagen = lupa(*this, nombreImagen, 5520, y);
    }

    QLabel* desdeTitulo =
        ControlesFormacion::Etiqueta(*this, "", QStringLiteral("Desde"), kIzquierdaDesde, 600, 900);
    QLabel* hastaTitulo =
        ControlesFormacion::Etiqueta(*this, "", QStringLiteral("Hasta"), kIzquierdaHasta, 600, 900);
    const std::array<
        std::tuple<const char*, OptionalDateEdit**, OptionalDateEdit**, const char*, const char*>, 3>
        fechas{{
            {"F. previst.", &dtpPrevistaDesde, &dtpPrevistaHasta, "dtpPrevistaDesde", "dtpPrevistaHasta"},
            {"F. inicio", &dtpInicioDesde, &dtpInicioHasta, "dtpInicioDesde", "dtpInicioHasta"},
            {"F. fin", &dtpFinDesde, &dtpFinHasta, "dtpFinDesde", "dtpFinHasta"},
        }};
    std::array<QLabel*, 3> etiquetasFecha{};
    for (std::size_t i = 0; i < fechas.size(); ++i) {
        const auto& [texto, desde, hasta, nombreDesde, nombreHasta] = fechas[i];
        // Same three rows as the employee combos. The widths and left edges given here are
        // provisional and are set again after measuring.
        const int y = 840 + int(i) * 360;
        etiquetasFecha[i] = ControlesFormacion::Etiqueta(*this, "", QString::fromUtf8(texto),
                                                         kIzquierdaDesde - 960, y + 30, 960);
        *desde = new OptionalDateEdit(this, QLatin1String(nombreDesde));
        (*desde)->setGeometry(twipsRect(kIzquierdaDesde, y, kAnchoFecha, 315));
        *hasta = new OptionalDateEdit(this, QLatin1String(nombreHasta));
        (*hasta)->setGeometry(twipsRect(kIzquierdaHasta, y, kAnchoFecha, 315));
    }

    // The dates end left of the button column, whose search button stands level with their first row, each
    // box as wide as a whole date needs with today's fonts. The labels take the room their texts need, and
    // the employee combos what is left between them.
    int anchoFecha = twips(kAnchoFecha);
    for (const OptionalDateEdit* caja :
         {dtpPrevistaDesde, dtpPrevistaHasta, dtpInicioDesde, dtpInicioHasta, dtpFinDesde, dtpFinHasta}) {
        anchoFecha = std::max(anchoFecha, caja->sizeHint().width());
    }
    const auto anchoTextos = [](const std::array<QLabel*, 3>& etiquetas) {
        int ancho = 0;
        for (const QLabel* etiqueta : etiquetas) {
            ancho = std::max(ancho, etiqueta->sizeHint().width());
        }
        return ancho;
    };
    // From here on positions are in pixels. They run from right to left: button column, "Hasta"
    // box, "Desde" box, date caption, magnifier. The employee captions are fixed on the left, and
    // the combos fill the gap.
    const int hueco = twips(60);
    const int izquierdaHasta = twips(kIzquierdaBotones) - hueco - anchoFecha;
    const int izquierdaDesde = izquierdaHasta - hueco - anchoFecha;
    const int anchoEtiquetaFecha = anchoTextos(etiquetasFecha);
    const int izquierdaEtiquetaFecha = izquierdaDesde - twips(30) - anchoEtiquetaFecha;
    const int izquierdaLupa = izquierdaEtiquetaFecha - twips(30) - imgLRecibido->width();
    const int anchoEtiquetaEmpleado = anchoTextos(etiquetasEmpleado);
    // The three employee captions share one left edge, so the first one's x serves for the whole
    // column.
    const int izquierdaCombo = etiquetasEmpleado[0]->x() + anchoEtiquetaEmpleado + twips(30);
    // The combos absorb every change of width: a date box one pixel wider costs them two pixels,
    // because there are two date columns, and a date caption one pixel wider costs them one. Any
    // longer text or extra control in these rows is paid for here too.
    const int anchoCombo = izquierdaLupa - twips(30) - izquierdaCombo;
    desdeTitulo->move(izquierdaDesde, desdeTitulo->y());
    hastaTitulo->move(izquierdaHasta, hastaTitulo->y());
    const std::array<QComboBox*, 3> combos{cmbRecibido, cmbImpartido, cmbEvaluado};
    const std::array<QLabel*, 3> lupas{imgLRecibido, imgLImpartido, imgLEvaluado};
    const std::array<OptionalDateEdit*, 3> desdes{dtpPrevistaDesde, dtpInicioDesde, dtpFinDesde};
    const std::array<OptionalDateEdit*, 3> hastas{dtpPrevistaHasta, dtpInicioHasta, dtpFinHasta};
    for (std::size_t i = 0; i < fechas.size(); ++i) {
        // The combo's top gives the row for both date boxes. The captions and magnifiers keep the
        // y they were created with, the captions standing 30 twips lower than their row.
        const int y = combos[i]->y();
        etiquetasFecha[i]->setGeometry(izquierdaEtiquetaFecha, etiquetasFecha[i]->y(), anchoEtiquetaFecha,
                                       etiquetasFecha[i]->height());
        desdes[i]->setGeometry(izquierdaDesde, y, anchoFecha, desdes[i]->height());
        hastas[i]->setGeometry(izquierdaHasta, y, anchoFecha, hastas[i]->height());
        etiquetasEmpleado[i]->resize(anchoEtiquetaEmpleado, etiquetasEmpleado[i]->height());
        combos[i]->setGeometry(izquierdaCombo, y, anchoCombo, combos[i]->height());
        lupas[i]->move(izquierdaLupa, lupas[i]->y());
    }
}

// The search button stands level with the filter's first row, the others from the list's top down.
void Cursos::addCommands() {
    setCommands(
        commandTable()
            .command("", "", "BotBuscar", " Iniciar la búsqueda con el filtro introducido ", "buscar", false,
                     [this] {
                         BuscarCursos();
                         // After a search the focus goes to the list, so that the user can go on
                         // through the results with the keyboard.
                         lvwVista->focusList();
                     })
            .standingAt(840)
            .detail(" Detalle del curso", [this] { MostrarCurso(); })
            .detailOnEnter()
            .create([this] { NuevoCurso(); })
            .remove([this] { BorrarCursos(); })
            .separator("mnuSep1")
            .command("mnuImprimir", "Imprimir ...", "BotImprimir", " Imprimir informe ", "imprimir", false,
                     [this] { reports::ImprimirConSeleccion(session_, reports::motor(), *this, this); })
            .command("mnuExportar", "Exportar", "BotExportar", " Exportar a Excel ", "exportar", false,
                     [this] { ExportarExcel(); })
            .separator("mnuSep2")
            .selection()
            .separator("mnuSep3")
            .closeButton());
}

void Cursos::addLegend() {
    // 2280 + 4095 + 120 = 6495 twips, just under the list.
    constexpr int kArribaLeyenda = kArribaLista + kAltoLista + 120;
    for (qsizetype i = 0; i < EstadosCurso::Letras().size(); ++i) {
        // Each state takes 1800 twips: 240 for the icon, the text from 300 on and 1440 wide. The
        // five start at 600, 2400, 4200, 6000 and 7800, so the last ends at 9540.
        const int izquierda = 600 + int(i) * 1800;
        auto* imagen = new QLabel(this);
        imagen->setObjectName(QStringLiteral("imgInfoEstado(%1)").arg(i));
        imagen->setPixmap(QPixmap(ImagenesFormacion::Fila(EstadosCurso::Letras().at(i))));
        imagen->setGeometry(twipsRect(izquierda, kArribaLeyenda, 240, 240));
        // Takes the name at the letter's index, which holds only while Letras() and Nombres() keep
        // the same order.
        auto* texto = new QLabel(EstadosCurso::Nombres().at(i), this);
        texto->setObjectName(QStringLiteral("labInfoEstado(%1)").arg(i));
        texto->setGeometry(twipsRect(izquierda + 300, kArribaLeyenda, 1440, 240));
    }
}

bool Cursos::Cargar() {
    // Without the connection nothing below can be read, so loading stops before any control is
    // touched.
    if (!takeConnection(DatosCursos::Funcionalidad())) {
        return false;
    }
    permiso_ = writeGrantFor(session_, DatosCursos::Funcionalidad());
    CargarEmpleados();
    cmbEstado->setCurrentIndex(0);
    cmbFormacion->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) emits nothing when the combo already stands at 0;
    // the state icon and the teacher filter must be right from the start in that case too.
    CambiarEstado();
    CambiarFormacion();
    const int anio = QDate::currentDate().year();
    // The first list covers the courses planned from 1 January to 31 December of the current year.
    dtpPrevistaDesde->setDate(QDate(anio, 1, 1));
    dtpPrevistaHasta->setDate(QDate(anio, 12, 31));
    for (OptionalDateEdit* fecha : {dtpInicioDesde, dtpInicioHasta, dtpFinDesde, dtpFinHasta}) {
        fecha->setDate(QDate::currentDate());
        // The second call is the one that counts: the start and end limits are left on a null date
        // before LeerFiltro copies them.
        fecha->setDate(QDate());
    }
    // Must come before CargarCursos, which looks at filtro_ and not at the controls.
    LeerFiltro();
    CargarCursos();
    lvwVista->arrange(RegisterList::Arrangement::Top);
    setDefaultPointer();
    return true;
}

// The three employee filters offer the active employees by name; each keeps the code.
void Cursos::CargarEmpleados() {
    std::vector<std::pair<QString, QString>> empleados;
    const db::Status status = DatosCursos::CargarEmpleados(connection(), empleados);
    for (QComboBox* combo : {cmbRecibido, cmbImpartido, cmbEvaluado}) {
        combo->clear();
        combo->addItem(kTodos, QString());
        for (const auto& [codigo, nombre] : empleados) {
            combo->addItem(nombre, codigo);
        }
        combo->setCurrentIndex(0);
    }
    if (!status.ok()) {
        // The message function wants a record set and the one used for reading is gone by now, so
        // it gets an unopened one; the error itself travels in status.
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(this, ninguno, true, kErrorEmpleados, status);
    }
}

void Cursos::SeleccionarEmpleado(QComboBox* combo) {
    if (!combo->isEnabled()) {
        return;
    }
    setBusyPointer();
    UsuariosSel selector(session_, this);
    showModal(selector);
    setDefaultPointer();
    const auto& elegido = selector.picked();
    // Nothing was picked in the selector, so the combo keeps its earlier choice.
    if (!elegido) {
        return;
    }
    chooseOrAppend(*combo, elegido->code, elegido->name);
}

// "Externa" never tests teachers: the teacher filter goes back to "Todos" and greys.
void Cursos::CambiarFormacion() {
    const bool externa = cmbFormacion->currentText() == QLatin1String("Externa");
    if (externa) {
        // Disabling alone would not be enough: LeerFiltro also reads a disabled combo, and a
        // teacher left chosen in it would still go into the filter.
        cmbImpartido->setCurrentIndex(0);
    }
    cmbImpartido->setEnabled(!externa);
    imgLImpartido->setEnabled(!externa);
    imgLImpartido->setPixmap(QPixmap(ImagenesFormacion::Boton(externa ? "lupa_gris" : "lupa")));
}

void Cursos::CambiarEstado() {
    const QString letra = EstadosCurso::Letra(cmbEstado->currentText());
    if (EstadosCurso::Nombre(letra).isEmpty()) {
        imgEstado->clear();
    } else {
        imgEstado->setPixmap(QPixmap(ImagenesFormacion::Fila(letra)));
    }
}

void Cursos::LeerFiltro() {
    const QString estado = cmbEstado->currentText();
    filtro_.estado = estado == kTodos ? QString() : EstadosCurso::Letra(estado);
    const QString formacion = cmbFormacion->currentText();
    filtro_.formacion = formacion == QLatin1String("Interna")   ? FiltroCursos::Formacion::Interna
                        : formacion == QLatin1String("Externa") ? FiltroCursos::Formacion::Externa
                                                                : FiltroCursos::Formacion::Todas;
    filtro_.previstaDesde = dtpPrevistaDesde->date();
    filtro_.previstaHasta = dtpPrevistaHasta->date();
    filtro_.inicioDesde = dtpInicioDesde->date();
    filtro_.inicioHasta = dtpInicioHasta->date();
    filtro_.finDesde = dtpFinDesde->date();
    filtro_.finHasta = dtpFinHasta->date();
    filtro_.alertaEvaluacion = chkEval->isChecked();
    filtro_.recibido = cmbRecibido->currentData().toString();
    filtro_.impartido = cmbImpartido->currentData().toString();
    filtro_.evaluado = cmbEvaluado->currentData().toString();
}

void Cursos::BuscarCursos() {
    setBusyPointer();
    LeerFiltro();
    // Passes its own message, so that a failed search is told apart from a failed first load.
    CargarCursos(kErrorBusqueda);
    setDefaultPointer();
}

// One read of the plan, filtered as it is read.
void Cursos::CargarCursos(const QString& fallo) {
    std::vector<ListRow> filas;
    const db::Status status = ListaCursos::CargarFilas(connection(), filtro_, QDate::currentDate(), filas);
    if (!status.ok()) {
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(this, ninguno, true, fallo.isEmpty() ? kErrorCarga : fallo, status);
        // On failure the method leaves before showRows, so the rows of the last good read stay on
        // screen, while filtro_ already holds the new filter.
        return;
    }
    showRows(std::move(filas), status, {});
}

void Cursos::Actualizar(const Curso& curso, const QSet<QString>& profesores, const QSet<QString>& alumnos,
                        const QSet<QString>& evaluadores) {
    // Tests the changed course against the filter of the last search. A planned course moved to
    // "Realizado" while the list shows only "Previsto" loses its row instead of being refreshed.
    if (!filtro_.Cumple(curso, profesores, alumnos, evaluadores, QDate::currentDate())) {
        // The list identifies a row by the course code as text; MostrarCurso and BorrarCursos turn
        // the same text back into a number.
        lvwVista->removeRow(QString::number(curso.codigo));
        return;
    }
    lvwVista->refreshRow(ListaCursos::Fila(curso));
}

void Cursos::MostrarCurso() {
    const int posicion = lvwVista->current();
    // A negative position means that the list has no current row, as when it is empty.
    if (posicion < 0) {
        return;
    }
    static_cast<void>(DetalleCurso::Abrir(session_, lvwVista->code(posicion).toInt(),
                                          lvwVista->text(posicion, ListaCursos::kDescripcion), this));
}

void Cursos::NuevoCurso() {
    // Code 0 with an empty description stands for a course that does not exist yet, where
    // MostrarCurso passes the code of its row.
    static_cast<void>(DetalleCurso::Abrir(session_, 0, {}, this));
}

// Each selected course is deleted only while the database holds it planned; the run holds the write lock
// from its first check to its commit.
void Cursos::BorrarCursos() {
    if (Ficheros::Preguntar(this, kConfirmarBorrado) != Answer::Yes) {
        lvwVista->focusList();
        return;
    }
    SelectionCommand orden;
    orden.window = this;
    orden.list = lvwVista;
    orden.connection = &connection();
    orden.grant = permiso_;
    // Runs for one course at a time and reports in two ways: resultado says what happens to the
    // row, and the returned status whether the database worked. A refusal carries its message to
    // the row; on a database failure resultado is left as it came.
    orden.step = [this](const QString& codigo, RowEffect& resultado) {
        const Resultado borrado = DatosCursos::BorrarCurso(connection(), codigo.toInt());
        if (borrado.rechazado()) {
            resultado = RowEffect::refused(borrado.mensaje);
        } else if (borrado.ok()) {
            // This includes a course somebody else has already deleted: BorrarCurso reports it as
            // done, and its row goes.
            resultado = RowEffect::removed();
        }
        return borrado.status;
    };
    orden.failed = [this](const db::Status& estado) {
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(this, ninguno, true, kErrorBorrar, estado);
        // After a failure the plan is read again with the last filter, so that the list shows what
        // the database holds and not what the run had got to.
        CargarCursos();
    };
    static_cast<void>(runOverSelection(orden));
}

void Cursos::ExportarExcel() {
    // A local object that lives only until this method returns, so the template selection must be
    // finished with it by then.
    ExportacionCursos origen(session_, *this);
    reports::SeleccionarPlantillaExportacion(session_, origen);
}

bool Cursos::eventFilter(QObject* watched, QEvent* event) {
    for (const auto& [imagen, combo] :
         {std::pair{imgLRecibido, cmbRecibido}, std::pair{imgLImpartido, cmbImpartido},
          std::pair{imgLEvaluado, cmbEvaluado}}) {
        // Reacts to the release of any mouse button on the magnifier.
        const bool pulsada = watched == imagen && event->type() == QEvent::MouseButtonRelease;
        // The event type is tested before the cast, since only a key event may be read as
        // QKeyEvent. Return and the keypad's Enter count alike.
        const bool intro = watched == combo && event->type() == QEvent::KeyPress &&
                           (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (pulsada || intro) {
            SeleccionarEmpleado(combo);
            // Returning true ends the event here, so Enter in an employee combo opens the selector
            // and goes no further.
            return true;
        }
    }
    return WindowBase::eventFilter(watched, event);
}

} // namespace dovra
