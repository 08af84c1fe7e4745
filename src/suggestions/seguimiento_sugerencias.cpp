/*
 * Runs the follow-up window: it reads the suggestions, keeps those that pass the filter, and
 * starts the detail, the report and the export. Cargar() prepares the authors, the filter and the
 * list; a search repeats only the last two. filtro_ is a copy taken at that moment, so later
 * changes in the controls affect neither the rows nor the report. seguidas_ and contestadasPor_ go
 * by the index of the list's stored rows and must be renewed together with them. Shown positions
 * are turned into that index through the row's code.
 */
#include <suggestions/seguimiento_sugerencias.h>

#include <suggestions/contestar.h>
#include <suggestions/controles_sugerencias.h>
#include <suggestions/datos_sugerencias.h>
#include <suggestions/exportacion_seguimiento.h>
#include <suggestions/hoja_sugerencia.h>
#include <suggestions/imagenes_sugerencias.h>

#include <access/usuarios_sel.h>
#include <db/values.h>
#include <foundation/combo_choice.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/key_counters.h>
#include <foundation/list_rows.h>
#include <foundation/optional_date_edit.h>
#include <foundation/picker_base.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <reports/motor.h>
#include <reports/seleccion_impresora.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <array>
#include <charconv>

namespace dovra {
namespace {

// The number right-aligned in ancho blanks as General::RellenarDerecha(QString::number(numero), ancho)
// writes it, built in one text.
QString numeroRelleno(qint32 numero, int ancho) {
    // Room for any qint32: the longest, -2147483648, takes eleven characters.
    std::array<char, 12> cifras{};
    const int largo =
        int(std::to_chars(cifras.data(), cifras.data() + cifras.size(), numero).ptr - cifras.data());
    // A number longer than ancho widens the text instead of losing digits: 57 in 4 gives two
    // blanks and "57", 1234 in 3 gives "1234".
    QString texto(std::max(ancho, largo), u' ');
    QChar* destino = texto.data() + (texto.size() - largo);
    for (int i = 0; i < largo; ++i) {
        destino[i] = QLatin1Char(cifras[std::size_t(i)]);
    }
    return texto;
}

// The list starts at 600 and is 10440 - 720 = 9720 wide, so it ends at 10320, 120 before the
// buttons.
constexpr int kAncho = 12000;
constexpr int kAlto = 8520;
constexpr int kArribaLista = 2520;
constexpr int kAltoLista = 4920;
constexpr int kIzquierdaBotones = 10440;
// Wide enough for any 32-bit number: the number column sorts as numbers whatever the shown padding.
constexpr int kRellenoOrden = 10;
// The most rows a fill makes room for before reading: the numbers the counter has given, up to this.
constexpr qint32 kPrevistasMaximas = 1 << 20;

const QString kErrorCarga = DatabaseTexts::tableAccessFailure();
const QString kErrorAutores =
    QStringLiteral("Error de base de datos. Se ha producido al construir la lista de "
                   "usuarios. Compruebe la conexión con la base de datos.");
const QString kTodos = QStringLiteral("Todos");

// The order is that of the cells filaLista() builds. sugerencia() and the report read cells by
// position, the number at 0 and the description at 1, so moving a column means changing them too.
QList<ListColumn> columnas() {
    return {{QStringLiteral("Código"), {}, 900, ColumnKind::PaddedCode, kRellenoOrden},
            {QStringLiteral("Descripción"), {}, 5820},
            {QStringLiteral("Fecha de alta"), {}, 1200, ColumnKind::Date},
            {QStringLiteral(" "), {}, 300, ColumnKind::Picture},
            {QStringLiteral(" "), {}, 300, ColumnKind::Picture}};
}

QLabel* etiqueta(QWidget& ventana, const QString& texto, int x, int y, int ancho) {
    auto* label = new QLabel(texto, &ventana);
    label->setGeometry(twipsRect(x, y, ancho, 255));
    return label;
}

} // namespace

void SeguimientoSugerencias::Mostrar(Session& session) {
    // The window is loaded inside the factory, so showSingle() receives it already filled.
    showSingle<SeguimientoSugerencias>([&session] {
        auto* ventana = new SeguimientoSugerencias(session);
        ventana->Cargar();
        return ventana;
    });
}

SeguimientoSugerencias* SeguimientoSugerencias::cargado() {
    return openWindow<SeguimientoSugerencias>();
}

SeguimientoSugerencias::SeguimientoSugerencias(Session& session)
    : RegisterWindow(session, {.window = {.name = QStringLiteral("SeguimientoSugerencias"),
                                          .caption = QStringLiteral("Sugerencias"),
                                          .flags = kFixedWindow,
                                          .widthTwips = kAncho,
                                          .heightTwips = kAlto,
                                          .helpKey = DatosSugerencias::FuncionalidadSeguimiento(),
                                          .deleteOnClose = true},
                               .folder = ImagenesSugerencias::Carpeta(),
                               .title = QStringLiteral("Seguimiento de sugerencias"),
                               .titlePicture = ImagenesSugerencias::Titulo("seguimiento"),
                               .columns = columnas(),
                               .list = QRect(600, kArribaLista, kIzquierdaBotones - 720, kAltoLista),
                               .buttonsLeft = kIzquierdaBotones,
                               .multipleSelection = false,
                               .controlsAbove = true,
                               .closesOnEscape = false,
                               .pictures = ImagenesSugerencias::Lista()}) {
    // The list and the commands have to exist before Cargar() runs, because CargarLista() fills
    // lvwVista and then enables the commands through comandos_.
    addFilter();
    addList();
    addCommands();
    addRowLegend(*this, ImagenesSugerencias::Carpeta(),
                 {{QStringLiteral("CONTESTADA"), QStringLiteral("Sugerencia contestada")},
                  {QStringLiteral("ENTREGADO"), QStringLiteral("Impreso entregado")}},
                 600, kArribaLista + kAltoLista + 240);
}

SeguimientoSugerencias::~SeguimientoSugerencias() = default;

void SeguimientoSugerencias::addFilter() {
    etiqueta(*this, QStringLiteral("Autor"), 240, 1140, 600);
    cmbAutor = new QComboBox(this);
    cmbAutor->setObjectName(QStringLiteral("cmbAutor"));
    cmbAutor->setGeometry(twipsRect(900, 1080, 3600, 315));
    // The combo and the picture beside it both send their events through eventFilter(), which
    // opens the employee picker for either.
    cmbAutor->installEventFilter(this);
    imgListado = new QLabel(this);
    imgListado->setObjectName(QStringLiteral("imgListado"));
    imgListado->setPixmap(QPixmap(ImagenesSugerencias::Boton("listado")));
    imgListado->setToolTip(QStringLiteral(" Ir a listado de selección "));
    imgListado->setGeometry(twipsRect(4560, 1080, 360, 315));
    imgListado->installEventFilter(this);

    etiqueta(*this, QStringLiteral("Desde"), 7440, 900, 1500);
    etiqueta(*this, QStringLiteral("Hasta"), 9360, 900, 1500);
    // Each entry holds the addresses of two members, so the loop below creates the pickers and
    // stores them in the window.
    const std::array<
        std::tuple<const char*, OptionalDateEdit**, OptionalDateEdit**, const char*, const char*>, 3>
        filas{{
            {"Fecha de alta", &dtpFDesde, &dtpFHasta, "dtpFDesde", "dtpFHasta"},
            {"Fecha contestación", &dtpFDesdeC, &dtpFHastaC, "dtpFDesdeC", "dtpFHastaC"},
            {"Fecha entrega", &dtpFDesdeE, &dtpFHastaE, "dtpFDesdeE", "dtpFHastaE"},
        }};
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const auto& [texto, desde, hasta, nombreDesde, nombreHasta] = filas[i];
        // The rows start at 1140, 1540 and 1940; the last picker ends at 2270, above the list at
        // 2520.
        const int y = 1140 + int(i) * 400;
        etiqueta(*this, QString::fromUtf8(texto), 5400, y + 30, 1980);
        *desde = new OptionalDateEdit(this, QLatin1String(nombreDesde));
        (*desde)->setGeometry(twipsRect(7440, y, 1800, 330));
        *hasta = new OptionalDateEdit(this, QLatin1String(nombreHasta));
        (*hasta)->setGeometry(twipsRect(9360, y, 1800, 330));
    }
}

void SeguimientoSugerencias::addCommands() {
    // Shared by the button and the menu entry. The button's handler keeps its own copy, as this
    // local is gone by the time it is pressed, and also moves the focus to the list.
    const auto buscar = [this] { BuscarSugerencias(); };
    setCommands(
        commandTable()
            .command("", "", "BotBuscar", " Buscar sugerencias con el filtro introducido ", "buscar", false,
                     [this, buscar] {
                         buscar();
                         lvwVista->focusList();
                     })
            .command("mnuContestar", "Detalle ...", "BotContestar", " Detalle sugerencia ", "detalle", false,
                     [this] { AbrirDetalle(); })
            .key(QKeyCombination(Qt::Key_Space), QStringLiteral("mnuContestar"))
            .opens(QStringLiteral("mnuContestar"))
            .separator("mnuSep1")
            .command("mnuBuscar", "Buscar", "", "", nullptr, false, buscar)
            .separator("mnuSep2")
            .command("mnuImprimir", "Imprimir ...", "BotImprimir", " Imprimir informe ", "imprimir", false,
                     [this] { reports::ImprimirConSeleccion(session_, reports::motor(), *this, this); })
            .command("mnuExcel", "Exportar", "BotExportar", " Exportar a Excel ", "exportar", false,
                     [this] { ExportarExcel(); })
            .separator("mnuSep3")
            .closeButton(" Salir "));
}

// The order matters: filaLista() pads with anchoRelleno_, so the width comes before the rows, and
// LeerFiltro() reads the author combo, so the authors come before the filter.
void SeguimientoSugerencias::Cargar() {
    setBusyPointer();
    const qint32 siguiente =
        Consultas::ConsultarClaveTecnica(session_.cnnConexion, DatosSugerencias::Contador());
    // As many digits as the counter's value has: 1235 gives a width of 4.
    anchoRelleno_ = int(QString::number(siguiente).size());
    // Only a hint for reserving memory, as the vectors still grow past it. The lower bound keeps a
    // negative value from becoming a huge size; a counter at 3000000 reserves 1048576.
    numeradas_ = std::size_t(qBound(0, siguiente, kPrevistasMaximas));
    CargarAutores();
    LeerFiltro();
    CargarLista();
}

void SeguimientoSugerencias::CargarAutores() {
    cmbAutor->clear();
    // The empty code is what the filter takes as every author.
    cmbAutor->addItem(kTodos, QString());
    std::vector<Autor> autores;
    const db::Status status = DatosSugerencias::CargarAutores(session_.cnnConexion, autores);
    for (const Autor& autor : autores) {
        cmbAutor->addItem(autor.nombre, autor.codigo);
    }
    cmbAutor->setCurrentIndex(0);
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, kErrorAutores, status);
    }
}

// The picker's employee is the author by his code: one added since the list opened is appended.
void SeguimientoSugerencias::SeleccionarAutor() {
    setBusyPointer();
    UsuariosSel selector(session_, this);
    showModal(selector);
    setDefaultPointer();
    const auto& elegido = selector.picked();
    // Leaving the picker without a choice keeps the author that was selected.
    if (!elegido) {
        return;
    }
    // Changes only the combo; the rows follow at the next search.
    chooseOrAppend(*cmbAutor, elegido->code, elegido->name);
}

void SeguimientoSugerencias::LeerFiltro() {
    // An unticked date filters nothing.
    const auto valor = [](const OptionalDateEdit* fecha) {
        const QDate dia = fecha->date();
        return dia.isValid() ? std::optional<QDate>(dia) : std::nullopt;
    };
    // Filled by position in the member order of FiltroSugerencias. Swapping two dates would still
    // compile and would filter by the wrong one.
    filtro_ = {cmbAutor->currentData().toString(),
               valor(dtpFDesde),
               valor(dtpFHasta),
               valor(dtpFDesdeC),
               valor(dtpFHastaC),
               valor(dtpFDesdeE),
               valor(dtpFHastaE)};
    // Kept with the filter so that the report names the author the rows were searched by, even if
    // the combo has changed since.
    nombreAutorFiltro_ = cmbAutor->currentText();
}

void SeguimientoSugerencias::BuscarSugerencias() {
    setBusyPointer();
    LeerFiltro();
    CargarLista();
    setDefaultPointer();
}

ListRow SeguimientoSugerencias::filaLista(const SugerenciaFila& fila) const {
    // The row's code is the plain number, which rowOfCode() looks for; the padded form is only a
    // cell. Number 57 at width 4 has the code "57" and a first cell with two blanks before it. A
    // missing date or an unset state gives an empty cell.
    return {QString::number(fila.numero),
            QStringLiteral("ICONO"),
            {numeroRelleno(fila.numero, anchoRelleno_), SinSaltos(fila.descripcion),
             fila.fecha.isValid() ? db::toStoredDate(fila.fecha) : QString(),
             fila.contestada ? QStringLiteral("Contestada") : QString(),
             fila.entregada ? QStringLiteral("Entregado") : QString()}};
}

// One pass over the statement: a suggestion the filter leaves out is never kept, one it lists becomes its
// list row as it is read, beside what the row does not show. A failed read keeps the list as it was.
void SeguimientoSugerencias::CargarLista() {
    // Filled side by side, one entry in each for every listed suggestion, so the same index means
    // the same suggestion in both.
    std::vector<Seguida> seguidas;
    std::vector<ListRow> mostradas;
    seguidas.reserve(numeradas_);
    mostradas.reserve(numeradas_);
    const db::Status status =
        DatosSugerencias::CargarSeguimiento(session_.cnnConexion, [&](SugerenciaFila&& fila) {
            if (filtro_.Cumple(fila)) {
                // The row is built and the filter tested before autor is moved out of fila just
                // below.
                mostradas.push_back(filaLista(fila));
                seguidas.push_back({.autor = std::move(fila.autor),
                                    .fecha = fila.fecha,
                                    .fechaContestacion = fila.fechaContestacion,
                                    .fechaEntrega = fila.fechaEntrega,
                                    .numero = fila.numero,
                                    .contestada = fila.contestada,
                                    .entregada = fila.entregada});
            }
        });
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, kErrorCarga, status);
        return;
    }
    seguidas_ = std::move(seguidas);
    // Its keys are indexes of the previous rows and would name other suggestions after the reload.
    contestadasPor_.clear();
    lvwVista->load(std::move(mostradas));
    HabilitarOpciones();
}

// Runs after each successful fill, since a search may list nothing to open, print or export. The
// search commands are left alone. The names must match those in addCommands().
void SeguimientoSugerencias::HabilitarOpciones() {
    const bool hay = lvwVista->count() > 0;
    for (const char* nombre : {"BotContestar", "BotImprimir", "BotExportar"}) {
        comandos_->button(QLatin1String(nombre))->setEnabled(hay);
    }
    for (const char* nombre : {"mnuContestar", "mnuImprimir", "mnuExcel"}) {
        comandos_->item(QLatin1String(nombre))->setEnabled(hay);
    }
}

// guardada is an index of the stored rows, not a shown position, and must be valid. The names, the
// recipients and the registering user stay empty, because the list does not keep them.
SugerenciaFila SeguimientoSugerencias::sugerencia(int guardada) const {
    const Seguida& seguida = seguidas_[std::size_t(guardada)];
    SugerenciaFila fila;
    fila.numero = seguida.numero;
    fila.autor = seguida.autor;
    fila.fecha = seguida.fecha;
    // The flattened text of the cell, so the original line breaks are not in it.
    fila.descripcion = lvwVista->model().row(guardada).cells.value(1);
    fila.contestada = seguida.contestada;
    fila.fechaContestacion = seguida.fechaContestacion;
    // Empty unless the answer dialog has reported on this row since the fill, even when the
    // suggestion is answered.
    fila.contestadaPor = contestadasPor_.value(guardada);
    fila.entregada = seguida.entregada;
    fila.fechaEntrega = seguida.fechaEntrega;
    return fila;
}

// Sorting can make the shown order differ from the stored one, so the code links them: if
// suggestion 57 is stored at index 3 and shown first, position 0 gives index 3. posicion must be
// that of a shown row.
SugerenciaFila SeguimientoSugerencias::filaMostrada(int posicion) const {
    return sugerencia(lvwVista->model().rowOfCode(lvwVista->code(posicion)));
}

void SeguimientoSugerencias::ActualizarLista(const SugerenciaFila& contestacion) {
    // Looked up by the unpadded number, the form filaLista() gives as the code.
    const int guardada = lvwVista->model().rowOfCode(QString::number(contestacion.numero));
    if (guardada < 0) {
        return;
    }
    // Only the answer and the delivery are taken over; author, entry date and description stay as
    // the fill read them.
    Seguida& seguida = seguidas_[std::size_t(guardada)];
    seguida.contestada = contestacion.contestada;
    seguida.fechaContestacion = contestacion.fechaContestacion;
    contestadasPor_.insert(guardada, contestacion.contestadaPor);
    seguida.entregada = contestacion.entregada;
    seguida.fechaEntrega = contestacion.fechaEntrega;
    // Comes last because sugerencia() reads the values just stored. The filter is not tested
    // again, so a row whose new dates no longer fit stays listed until the next search.
    lvwVista->refreshRow(filaLista(sugerencia(guardada)));
}

void SeguimientoSugerencias::AbrirDetalle() {
    const int posicion = lvwVista->current();
    // Negative when no row is current.
    if (posicion < 0) {
        return;
    }
    // Only the number is handed on; the dialog loads the suggestion itself.
    Contestar::Abrir(session_, filaMostrada(posicion).numero, this);
}

void SeguimientoSugerencias::ExportarExcel() {
    // A new origin for each export: it remembers what it has read, so a reused one would export
    // old data.
    ExportacionSeguimiento origen(session_, *this);
    reports::SeleccionarPlantillaExportacion(session_, origen);
}

bool SeguimientoSugerencias::eventFilter(QObject* watched, QEvent* event) {
    if (asksForPicker(watched, *event, imgListado, cmbAutor)) {
        SeleccionarAutor();
        // The event that opened the picker ends here, so the combo does not act on it too; other
        // events go on to the base class.
        return true;
    }
    return RegisterWindow::eventFilter(watched, event);
}

} // namespace dovra
