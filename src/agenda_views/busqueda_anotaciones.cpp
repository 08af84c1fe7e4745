/*
 * Shows a window that searches annotations by date, notice, owner, state, category, text, notes
 * and voice, and opens or prints what it finds. The constructor builds the controls, and Cargar
 * then takes the connection, the user's permission and the combo contents. A search copies the
 * controls into filtro_, after which CargarLista reads the visible rows, keeps those that pass the
 * filter and loads them into lvwVista. Cargar must have succeeded before a search or the detail is
 * run, because both use conexion_. The same intEspecial_ decides which owners can be chosen and
 * which rows are read.
 */
#include <agenda_views/busqueda_anotaciones.h>

#include <agenda/controles_agenda.h>
#include <agenda/servicios_agenda.h>
#include <agenda_views/categorias_estados_transaccion.h>
#include <agenda_views/iconos_catalogos.h>
#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/lookups.h>
#include <foundation/optional_date_edit.h>
#include <foundation/permissions.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <foundation/write_grant.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

namespace dovra {
namespace {

// One key serves the help, the permission query and the write grant passed to the detail window,
// so the three stay on the same functionality.
const QString kFuncionalidad = QStringLiteral("AGE_BUS");
// Top of the list in twips. The buttons beside it are placed from this value, the first at 3000 -
// 480 = 2520, so they move with the list.
constexpr int kArribaLista = 3000;

using BusquedaAnotaciones::Presencia;

ListCommand orden(const char* nombre, const char* titulo, const char* boton, const char* ayuda,
                  const char* dibujo, std::function<void()> ejecutar) {
    return ListCommand::command(IconosCatalogos::Carpeta(), nombre, titulo, boton, ayuda, dibujo, false,
                                std::move(ejecutar));
}

// The mark columns show their letter's picture.
const QList<std::pair<QString, QString>>& Marcas() {
    // The position in this list matters: FilaDe picks the letter by index 0 to 3 and the legend
    // under the list takes its pictures by the same index. Reordering the pairs means reordering
    // both.
    static const QList<std::pair<QString, QString>> marcas{{QStringLiteral("P"), QStringLiteral("PER")},
                                                           {QStringLiteral("A"), QStringLiteral("AVI")},
                                                           {QStringLiteral("N"), QStringLiteral("NOT")},
                                                           {QStringLiteral("V"), QStringLiteral("VOZ")}};
    return marcas;
}

// The category pictures and the four mark letters share one table because the list model is given
// a single set of images. A letter equal to a category key would replace that category's picture.
QHash<QString, QIcon> Imagenes() {
    QHash<QString, QIcon> imagenes = IconosCatalogos::Categorias();
    for (const auto& [letra, clave] : Marcas()) {
        imagenes.insert(letra, IconosCatalogos::Marca(clave));
    }
    return imagenes;
}

// Builds one framed set of radio buttons and returns the group that LeerFiltro later asks for its
// choice. At least three texts are needed, since the button with id 2 is checked at the end and
// must exist.
QButtonGroup* Opciones(QWidget& ventana, const char* nombre, const QString& titulo, const QStringList& textos,
                       int x) {
    auto* marco = new QGroupBox(titulo, &ventana);
    marco->setGeometry(twipsRect(x, 660, 1500, 1380));
    auto* grupo = new QButtonGroup(&ventana);
    for (int i = 0; i < textos.size(); ++i) {
        auto* opcion = new QRadioButton(textos[i], marco);
        opcion->setObjectName(QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i));
        opcion->setGeometry(twipsRect(120, 300 + i * 330, 1300, 285));
        // The id is the text's position, and PresenciaDe relies on it: 0 is with, 1 is without, 2
        // is no condition.
        grupo->addButton(opcion, i);
    }
    grupo->button(2)->setChecked(true);
    return grupo;
}

// Id 2 falls to the default, as does the -1 that Qt returns when no button is checked, so an
// undecided group filters nothing.
Presencia PresenciaDe(const QButtonGroup& grupo) {
    switch (grupo.checkedId()) {
    case 0:
        return Presencia::Con;
    case 1:
        return Presencia::Sin;
    default:
        return Presencia::Todas;
    }
}

// Turns a found annotation into a list row. The cells must follow the column order given to
// lvwVista. A mark cell holds its letter when the annotation has that feature and is empty
// otherwise, and the printed list tests that emptiness to decide whether to draw the picture.
ListRow FilaDe(const BusquedaAnotaciones::Fila& fila, const CatalogosAgenda::Descripciones& descripciones) {
    const auto marca = [](bool tiene, int cual) { return tiene ? Marcas()[cual].first : QString(); };
    return {QString::number(fila.codigo),
            descripciones.icono(fila.categoria),
            {fila.fecha, fila.descripcion, descripciones.estado(fila.estado), marca(fila.frecuencia > 0, 0),
             marca(!fila.aviso.isEmpty(), 1), marca(!fila.notas.isEmpty(), 2), marca(fila.voz > 0, 3)}};
}

} // namespace

void BuscarAnotaciones::Mostrar(Session& session) {
    showSingleLoaded<BuscarAnotaciones>(session);
}

BuscarAnotaciones* BuscarAnotaciones::cargado() {
    return openWindow<BuscarAnotaciones>();
}

// Builds controls and commands without running a query of its own; the combos stay empty until
// Cargar fills them.
BuscarAnotaciones::BuscarAnotaciones(Session& session)
    : WindowBase({.name = QStringLiteral("BuscarAnotaciones"),
                  .caption = QStringLiteral("Buscar anotaciones"),
                  .flags = kFixedWindow,
                  .widthTwips = 11880,
                  .heightTwips = 8400,
                  .helpKey = kFuncionalidad,
                  .deleteOnClose = true}),
      session_(session) {
    addTitleBand(QStringLiteral("Listado de anotaciones"), IconosCatalogos::Titulo("titulo_busqueda"));
    using ControlesAgenda::Etiqueta;
    const auto fecha = [this](const char* nombre, const QString& etiqueta, int x) {
        Etiqueta(*this, "", etiqueta, x, 720, 1800);
        auto* campo = new OptionalDateEdit(this, QLatin1String(nombre));
        campo->setGeometry(twipsRect(x, 960, 1800, 315));
        // An empty date is invalid, and Cumple skips invalid bounds, so a fresh window starts with
        // no date condition.
        campo->setDate({});
        return campo;
    };
    dtpFechaDesde = fecha("dtpFechaDesde", QStringLiteral("Desde f. anotación"), 600);
    dtpFechaHasta = fecha("dtpFechaHasta", QStringLiteral("hasta"), 2520);
    dtpAvisoDesde = fecha("dtpAvisoDesde", QStringLiteral("Desde f. aviso"), 4440);
    dtpAvisoHasta = fecha("dtpAvisoHasta", QStringLiteral("hasta"), 6360);
    const auto lista = [this](const char* nombre, const QString& etiqueta, int x, int ancho) {
        Etiqueta(*this, "", etiqueta, x, 1440, ancho);
        auto* combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(nombre));
        combo->setGeometry(twipsRect(x, 1680, ancho, 315));
        return combo;
    };
    cmbUsuario = lista("cmbUsuario", QStringLiteral("Propietario"), 600, 2700);
    cmbEstado = lista("cmbEstado", QStringLiteral("Estado"), 3480, 2040);
    cmbCategoria = lista("cmbCategoria", QStringLiteral("Categoría"), 5700, 2460);
    Etiqueta(*this, "", QStringLiteral("Con parte del siguiente texto en la descripción:"), 600, 2160, 5000);
    txtDesc = new QLineEdit(this);
    txtDesc->setObjectName(QStringLiteral("txtDesc"));
    txtDesc->setGeometry(twipsRect(600, 2400, 7560, 315));
    optNotas =
        Opciones(*this, "optNotas", QStringLiteral("Notas"),
                 {QStringLiteral("Con notas"), QStringLiteral("Sin notas"), QStringLiteral("Todas")}, 8400);
    optVoz = Opciones(*this, "optVoz", QStringLiteral("Voz"),
                      {QStringLiteral("Con voz"), QStringLiteral("Sin voz"), QStringLiteral("Todas")}, 10020);

    // FilaDe fills these columns by position and the report reads them by number, 0 to 2 for the
    // texts and 3 to 6 for the marks. Adding or moving a column means changing both.
    lvwVista =
        new RegisterList(this,
                         {{QStringLiteral("Fecha/hora"), QStringLiteral("NOTTDAT"), 1700, ColumnKind::Minute},
                          {QStringLiteral("Descripción"), QStringLiteral("NOTCDES"), 3780},
                          {QStringLiteral("Estado"), QStringLiteral("EST2COD"), 1250},
                          {QString(), QStringLiteral("NOTNFRE"), 300, ColumnKind::Picture},
                          {QString(), QStringLiteral("NOTTAVI"), 300, ColumnKind::Picture},
                          {QString(), QStringLiteral("NOTCNOT"), 300, ColumnKind::Picture},
                          {QString(), QStringLiteral("VOZ2COD"), 300, ColumnKind::Picture}},
                         false);
    lvwVista->setGeometry(twipsRect(600, kArribaLista, 9000, 4500));
    lvwVista->model().setImages(Imagenes());

    ListBehaviour comportamiento;
    comportamiento.commands = {
        orden("", "", "BotBuscar", " Buscar anotaciones con el filtro introducido ", "buscar",
              [this] { EjecutarBusqueda(); }),
        orden("mnuModificar", "Detalle ...", "botDetalle", " Mostrar detalle de la anotación seleccionada ",
              "detalle", [this] { MostrarDetalle(); }),
        ListCommand::separator(QStringLiteral("mnuSep1")),
        orden("mnuImprimir", "Imprimir ...", "BotImprimir", " Imprimir listado de anotaciones  ", "imprimir",
              [this] { ImprimirListado(); }),
        ListCommand::separator(QStringLiteral("mnuSep2")),
        orden("", "", "botSalir", " Salir ", "salir", [this] { close(); }),
    };
    // Space, the popup default and the double click all refer to the detail command by its name,
    // so a new name for mnuModificar has to be carried to all three.
    comportamiento.keys = {{QKeyCombination(Qt::Key_Space), QStringLiteral("mnuModificar")}};
    comportamiento.popupDefault = QStringLiteral("mnuModificar");
    comportamiento.doubleClick = QStringLiteral("mnuModificar");
    comportamiento.firstButton = QRect(9840, kArribaLista - 480, 1335, 375);
    comportamiento.viewButtons = QPoint(120, kArribaLista);
    // The list must exist by now because the commands are built on it, and the lines below need
    // comandos_ to find the search button.
    comandos_ = new RegisterCommands(*this, *lvwVista, std::move(comportamiento));
    // The search button stands with the filter, the others beside the list.
    comandos_->button(QStringLiteral("BotBuscar"))->setGeometry(twipsRect(8400, 2220, 1335, 375));

    const QStringList leyendas{QStringLiteral("Anotación periódica"), QStringLiteral("Anotación con aviso"),
                               QStringLiteral("Anotación con notas"), QStringLiteral("Anotación de voz")};
    const char* imagenes[] = {"imgPer", "imgAvi", "imgNot", "imgVoz"};
    // The legends, the object names and Marcas run in step, one entry every 2400 twips: for i = 2
    // the picture stands at 5400 and its text at 5700.
    for (int i = 0; i < leyendas.size(); ++i) {
        auto* imagen = new QLabel(this);
        imagen->setObjectName(QLatin1String(imagenes[i]));
        imagen->setPixmap(IconosCatalogos::Marca(Marcas()[i].second).pixmap(16, 16));
        imagen->setGeometry(twipsRect(600 + i * 2400, 7680, 240, 240));
        Etiqueta(*this, "", leyendas[i], 900 + i * 2400, 7680, 2000);
    }
    addHelpPicture();
}

BuscarAnotaciones::~BuscarAnotaciones() = default;

// Prepares the data the window works with and returns false if no connection could be taken. Query
// failures further on are shown to the user but don't make it fail.
bool BuscarAnotaciones::Cargar() {
    conexion_.emplace(session_.pool);
    if (!conexion_->taken()) {
        // Emptied again so that conexion_ holds a value only when it is usable; showEvent tests
        // this before it queues the first search.
        conexion_.reset();
        return false;
    }
    setBusyPointer();
    // Has to come before CargarUsuarios, which reads intEspecial_ to decide whether the owner can
    // be chosen.
    Consultas::ConsultarPermiso(session_, kFuncionalidad, booEscritura_, intEspecial_);
    CargarUsuarios();
    CargarCombos();
    // Read after the combos are filled, so that the first search already carries the user's own
    // code when the owner combo is locked to it.
    filtro_ = LeerFiltro();
    return true;
}

// "Todos" and the active users, codes as item data. Only special privilege 1 searches other users: for
// anybody else the combo shows his own name, disabled, and the query keeps him to his own annotations.
void BuscarAnotaciones::CargarUsuarios() {
    cmbUsuario->clear();
    cmbUsuario->addItem(QStringLiteral("Todos"));
    db::Recordset rs;
    db::Status status = rs.open(conexion_->connection(),
                                QStringLiteral("SELECT USU1COD, USUCNOM FROM ACCUSU WHERE USUDBAJ IS NULL"));
    for (; status.ok() && !rs.eof(); status = rs.moveNext()) {
        cmbUsuario->addItem(rs.value(1).toString(), rs.value(0).toString());
    }
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, DatabaseTexts::userListFailure(), status);
    }
    if (intEspecial_ == 1) {
        cmbUsuario->setCurrentIndex(0);
        return;
    }
    int propio = -1;
    for (int i = 1; i < cmbUsuario->count() && propio < 0; ++i) {
        if (cmbUsuario->itemData(i).toString().compare(session_.strUsuario, Qt::CaseInsensitive) == 0) {
            propio = i;
        }
    }
    // The user may be absent from the list, for instance when the query failed. He is then added
    // by hand: with no current entry LeerFiltro would set no owner and the disabled combo would
    // show nothing.
    if (propio < 0) {
        cmbUsuario->addItem(Consultas::NombreUsuario(session_, session_.strUsuario), session_.strUsuario);
        propio = cmbUsuario->count() - 1;
    }
    cmbUsuario->setCurrentIndex(propio);
    cmbUsuario->setEnabled(false);
}

void BuscarAnotaciones::CargarCombos() {
    CatalogosAgenda::Descripciones descripciones;
    const db::Status status = CatalogosAgenda::LeerDescripciones(conexion_->connection(), descripciones);
    // The first entry sets no filter; the names follow in alphabetical order, each with its code.
    const auto llenar = [](QComboBox& combo, const QString& todos, const QHash<qint32, QString>& nombres) {
        QList<std::pair<QString, qint32>> orden;
        for (auto it = nombres.cbegin(); it != nombres.cend(); ++it) {
            orden.append({it.value(), it.key()});
        }
        // A hash has no order of its own, so two entries with the same name are put in order of
        // their codes to make the result the same each time.
        std::sort(orden.begin(), orden.end(), [](const auto& a, const auto& b) {
            const int comparacion = QString::localeAwareCompare(a.first, b.first);
            return comparacion != 0 ? comparacion < 0 : a.second < b.second;
        });
        // Code 0 stands for no filter, because Cumple applies a category or state only when it is
        // above 0.
        combo.addItem(todos, 0);
        for (const auto& [nombre, codigo] : orden) {
            combo.addItem(nombre, codigo);
        }
        combo.setCurrentIndex(0);
    };
    llenar(*cmbCategoria, QStringLiteral("Todas"), descripciones.categorias);
    llenar(*cmbEstado, QStringLiteral("Todos"), descripciones.estados);
    // Told once both combos are filled, so each has at least its first entry and can be read by
    // LeerFiltro even after a failure.
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral(
                "Error de base de datos. Se ha producido un error al construir la lista de categorías."),
            status);
    }
}

BusquedaAnotaciones::Filtro BuscarAnotaciones::LeerFiltro() const {
    BusquedaAnotaciones::Filtro filtro;
    filtro.fechaDesde = dtpFechaDesde->date();
    filtro.fechaHasta = dtpFechaHasta->date();
    filtro.avisoDesde = dtpAvisoDesde->date();
    filtro.avisoHasta = dtpAvisoHasta->date();
    if (cmbUsuario->currentIndex() > 0) {
        filtro.propietario = cmbUsuario->currentData().toString();
    }
    filtro.texto = txtDesc->text();
    filtro.categoria = cmbCategoria->currentData().toInt();
    filtro.estado = cmbEstado->currentData().toInt();
    filtro.notas = PresenciaDe(*optNotas);
    filtro.voz = PresenciaDe(*optVoz);
    return filtro;
}

void BuscarAnotaciones::showEvent(QShowEvent* evento) {
    WindowBase::showEvent(evento);
    // The first search reads the file and tells what fails: once the show has been handled, never inside it,
    // where the read would wait for another workstation's write and a message's loop may delete what the
    // show still uses.
    if (booPrimeraActivacion_ && conexion_) {
        // Cleared before the call is queued, so hiding and showing the window again doesn't start
        // another first search.
        booPrimeraActivacion_ = false;
        QMetaObject::invokeMethod(this, &BuscarAnotaciones::CargarLista, Qt::QueuedConnection);
    }
}

// Apart from Cargar, this is where the controls reach filtro_: a change in them has no effect on
// the list until the search is run.
void BuscarAnotaciones::EjecutarBusqueda() {
    filtro_ = LeerFiltro();
    CargarLista();
    lvwVista->focusList();
}

// Every annotation the user may see is read once and tested in memory; the names of states and the
// pictures of categories are read once for the whole search.
void BuscarAnotaciones::CargarLista() {
    setBusyPointer();
    std::vector<BusquedaAnotaciones::Fila> filas;
    CatalogosAgenda::Descripciones descripciones;
    db::Status status = CatalogosAgenda::LeerDescripciones(conexion_->connection(), descripciones);
    if (status.ok()) {
        // Anyone without special privilege 1 gets only his own rows from the query itself,
        // whatever the filter says.
        status =
            BusquedaAnotaciones::Leer(conexion_->connection(), session_.strUsuario, intEspecial_ != 1, filas);
    }
    std::vector<ListRow> mostradas;
    // After a failed read this goes over the rows that did arrive, none if the descriptions
    // failed. The list is replaced either way, so no result of an earlier search is left in it.
    for (const BusquedaAnotaciones::Fila& fila : filas) {
        if (BusquedaAnotaciones::Cumple(fila, filtro_)) {
            mostradas.push_back(FilaDe(fila, descripciones));
        }
    }
    lvwVista->load(std::move(mostradas));
    // Restored before a possible message, so the user doesn't have to answer it under the busy
    // pointer.
    setDefaultPointer();
    if (!status.ok()) {
        MostrarErrorTabla(this, status);
    }
}

// Opens the current row's annotation. With an empty list or no current row it does nothing, which
// matters because the space key can call it at any time.
void BuscarAnotaciones::MostrarDetalle() {
    const int posicion = lvwVista->current();
    if (lvwVista->count() == 0 || posicion < 0) {
        return;
    }
    const QString codigo = lvwVista->code(posicion);
    // The list is a copy from the last search, so the annotation is looked up again before
    // opening; another user may have deleted it meanwhile.
    db::Recordset rs;
    const db::Status status =
        rs.open(conexion_->connection(), QStringLiteral("SELECT NOT1COD FROM AGENOT WHERE NOT1COD = ?"),
                {codigo.toInt()});
    if (!status.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error indefinido. Se ha producido un error al cargar el formulario de detalle."),
            status);
        return;
    }
    if (rs.eof()) {
        Ficheros::MostrarError(
            this, false,
            QStringLiteral("Error de bloqueo. La anotación seleccionada ha sido borrada por otro usuario."));
        // Takes the vanished annotation off the list without repeating the search.
        lvwVista->removeRow(codigo);
        return;
    }
    // The window's own permission values go along with a write grant for the same functionality.
    Agenda::AbrirAnotacion(session_, {.lonCodigo = codigo.toInt(),
                                      .booEscritura = booEscritura_,
                                      .intEspecial = intEspecial_,
                                      .strPropietarioDef = {},
                                      .datFechaDef = {},
                                      .permiso = writeGrantFor(session_, kFuncionalidad)});
}

} // namespace dovra
