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
#include <array>

namespace dovra {
namespace {

constexpr int kAncho = 12000;
constexpr int kAlto = 8520;
constexpr int kArribaLista = 2520;
constexpr int kAltoLista = 4920;
constexpr int kIzquierdaBotones = 10440;
// Wide enough for any 32-bit number: the number column sorts as numbers whatever the shown padding.
constexpr int kRellenoOrden = 10;

const QString kErrorCarga = DatabaseTexts::tableAccessFailure();
const QString kErrorAutores =
    QStringLiteral("Error de base de datos. Se ha producido al construir la lista de "
                   "usuarios. Compruebe la conexión con la base de datos.");
const QString kTodos = QStringLiteral("Todos");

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

ListCommand orden(const char* nombre, const char* titulo, const char* boton, const char* ayuda,
                  const char* dibujo, std::function<void()> ejecutar) {
    return ListCommand::command(QStringLiteral("suggestions"), nombre, titulo, boton, ayuda, dibujo, false,
                                std::move(ejecutar));
}

} // namespace

void SeguimientoSugerencias::Mostrar(Session& session) {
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
    : WindowBase({.name = QStringLiteral("SeguimientoSugerencias"),
                  .caption = QStringLiteral("Sugerencias"),
                  .flags = kFixedWindow,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = DatosSugerencias::FuncionalidadSeguimiento(),
                  .deleteOnClose = true}),
      session_(session) {
    addTitleBand(QStringLiteral("Seguimiento de sugerencias"), ImagenesSugerencias::Titulo("seguimiento"));
    addFilter();
    lvwVista = new RegisterList(this, columnas(), false);
    lvwVista->setGeometry(twipsRect(600, kArribaLista, kIzquierdaBotones - 720, kAltoLista));
    lvwVista->model().setImages(ImagenesSugerencias::Lista());
    addCommands();
    addLegend();
    addHelpPicture();
}

SeguimientoSugerencias::~SeguimientoSugerencias() = default;

void SeguimientoSugerencias::addFilter() {
    etiqueta(*this, QStringLiteral("Autor"), 240, 1140, 600);
    cmbAutor = new QComboBox(this);
    cmbAutor->setObjectName(QStringLiteral("cmbAutor"));
    cmbAutor->setGeometry(twipsRect(900, 1080, 3600, 315));
    cmbAutor->installEventFilter(this);
    imgListado = new QLabel(this);
    imgListado->setObjectName(QStringLiteral("imgListado"));
    imgListado->setPixmap(QPixmap(ImagenesSugerencias::Boton("listado")));
    imgListado->setToolTip(QStringLiteral(" Ir a listado de selección "));
    imgListado->setGeometry(twipsRect(4560, 1080, 360, 315));
    imgListado->installEventFilter(this);

    etiqueta(*this, QStringLiteral("Desde"), 7440, 900, 1500);
    etiqueta(*this, QStringLiteral("Hasta"), 9360, 900, 1500);
    const std::array<
        std::tuple<const char*, OptionalDateEdit**, OptionalDateEdit**, const char*, const char*>, 3>
        filas{{
            {"Fecha de alta", &dtpFDesde, &dtpFHasta, "dtpFDesde", "dtpFHasta"},
            {"Fecha contestación", &dtpFDesdeC, &dtpFHastaC, "dtpFDesdeC", "dtpFHastaC"},
            {"Fecha entrega", &dtpFDesdeE, &dtpFHastaE, "dtpFDesdeE", "dtpFHastaE"},
        }};
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const auto& [texto, desde, hasta, nombreDesde, nombreHasta] = filas[i];
        const int y = 1140 + int(i) * 400;
        etiqueta(*this, QString::fromUtf8(texto), 5400, y + 30, 1980);
        *desde = new OptionalDateEdit(this, QLatin1String(nombreDesde));
        (*desde)->setGeometry(twipsRect(7440, y, 1800, 330));
        *hasta = new OptionalDateEdit(this, QLatin1String(nombreHasta));
        (*hasta)->setGeometry(twipsRect(9360, y, 1800, 330));
    }
}

void SeguimientoSugerencias::addCommands() {
    const auto buscar = [this] {
        BuscarSugerencias();
        lvwVista->focusList();
    };
    ListBehaviour comportamiento;
    comportamiento.commands = {
        orden("", "", "BotBuscar", " Buscar sugerencias con el filtro introducido ", "buscar", buscar),
        orden("mnuContestar", "Detalle ...", "BotContestar", " Detalle sugerencia ", "detalle",
              [this] { AbrirDetalle(); }),
        ListCommand::separator(QStringLiteral("mnuSep1")),
        orden("mnuBuscar", "Buscar", "", "", nullptr, [this] { BuscarSugerencias(); }),
        ListCommand::separator(QStringLiteral("mnuSep2")),
        orden("mnuImprimir", "Imprimir ...", "BotImprimir", " Imprimir informe ", "imprimir",
              [this] { reports::ImprimirConSeleccion(session_, reports::motor(), *this, this); }),
        orden("mnuExcel", "Exportar", "BotExportar", " Exportar a Excel ", "exportar",
              [this] { ExportarExcel(); }),
        ListCommand::separator(QStringLiteral("mnuSep3")),
        orden("", "", "BotCancelar", " Salir ", "cerrar", [this] { close(); }),
    };
    comportamiento.keys = {{QKeyCombination(Qt::Key_Space), QStringLiteral("mnuContestar")}};
    comportamiento.popupDefault = QStringLiteral("mnuContestar");
    comportamiento.doubleClick = QStringLiteral("mnuContestar");
    comportamiento.firstButton = QRect(kIzquierdaBotones, kArribaLista, 1335, 375);
    comportamiento.viewButtons = QPoint(120, kArribaLista);
    comandos_ = new RegisterCommands(*this, *lvwVista, std::move(comportamiento));
}

void SeguimientoSugerencias::addLegend() {
    constexpr int kArribaLeyenda = kArribaLista + kAltoLista + 240;
    const std::array<std::pair<const char*, const char*>, 2> leyenda{{
        {"CONTESTADA", "Sugerencia contestada"},
        {"ENTREGADO", "Impreso entregado"},
    }};
    for (std::size_t i = 0; i < leyenda.size(); ++i) {
        const int izquierda = 600 + int(i) * 3000;
        auto* imagen = new QLabel(this);
        imagen->setObjectName(QStringLiteral("imgLeyenda(%1)").arg(i));
        imagen->setPixmap(QPixmap(ImagenesSugerencias::Estado(leyenda[i].first)));
        imagen->setGeometry(twipsRect(izquierda, kArribaLeyenda, 240, 240));
        auto* texto = new QLabel(QString::fromUtf8(leyenda[i].second), this);
        texto->setObjectName(QStringLiteral("labLeyenda(%1)").arg(i));
        texto->setGeometry(twipsRect(izquierda + 360, kArribaLeyenda, 2520, 240));
    }
}

void SeguimientoSugerencias::Cargar() {
    setBusyPointer();
    anchoRelleno_ = int(
        QString::number(Consultas::ConsultarClaveTecnica(session_.cnnConexion, DatosSugerencias::Contador()))
            .size());
    CargarAutores();
    LeerFiltro();
    CargarLista();
}

void SeguimientoSugerencias::CargarAutores() {
    cmbAutor->clear();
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
    if (!elegido) {
        return;
    }
    chooseOrAppend(*cmbAutor, elegido->code, elegido->name);
}

void SeguimientoSugerencias::LeerFiltro() {
    // An unticked date filters nothing.
    const auto valor = [](const OptionalDateEdit* fecha) {
        const QDate dia = fecha->date();
        return dia.isValid() ? std::optional<QDate>(dia) : std::nullopt;
    };
    filtro_ = {cmbAutor->currentData().toString(),
               valor(dtpFDesde),
               valor(dtpFHasta),
               valor(dtpFDesdeC),
               valor(dtpFHastaC),
               valor(dtpFDesdeE),
               valor(dtpFHastaE)};
    nombreAutorFiltro_ = cmbAutor->currentText();
}

void SeguimientoSugerencias::BuscarSugerencias() {
    setBusyPointer();
    LeerFiltro();
    CargarLista();
    setDefaultPointer();
}

ListRow SeguimientoSugerencias::filaLista(const SugerenciaFila& fila) const {
    return {QString::number(fila.numero),
            QStringLiteral("ICONO"),
            {General::RellenarDerecha(QString::number(fila.numero), anchoRelleno_),
             SinSaltos(fila.descripcion), fila.fecha.isValid() ? db::toStoredDate(fila.fecha) : QString(),
             fila.contestada ? QStringLiteral("Contestada") : QString(),
             fila.entregada ? QStringLiteral("Entregado") : QString()}};
}

void SeguimientoSugerencias::CargarLista() {
    std::vector<SugerenciaFila> leidas;
    const db::Status status = DatosSugerencias::CargarSeguimiento(session_.cnnConexion, leidas);
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, kErrorCarga, status);
        return;
    }
    filas_.clear();
    porNumero_.clear();
    filas_.reserve(leidas.size());
    porNumero_.reserve(qsizetype(leidas.size()));
    std::vector<ListRow> mostradas;
    mostradas.reserve(leidas.size());
    for (SugerenciaFila& fila : leidas) {
        if (filtro_.Cumple(fila)) {
            porNumero_.insert(fila.numero, filas_.size());
            mostradas.push_back(filaLista(fila));
            filas_.push_back(std::move(fila));
        }
    }
    lvwVista->load(std::move(mostradas));
    HabilitarOpciones();
}

void SeguimientoSugerencias::HabilitarOpciones() {
    const bool hay = lvwVista->count() > 0;
    for (const char* nombre : {"BotContestar", "BotImprimir", "BotExportar"}) {
        comandos_->button(QLatin1String(nombre))->setEnabled(hay);
    }
    for (const char* nombre : {"mnuContestar", "mnuImprimir", "mnuExcel"}) {
        comandos_->item(QLatin1String(nombre))->setEnabled(hay);
    }
}

const SugerenciaFila& SeguimientoSugerencias::filaMostrada(int posicion) const {
    return filas_[porNumero_.value(lvwVista->code(posicion).toInt())];
}

void SeguimientoSugerencias::ActualizarLista(const SugerenciaFila& contestacion) {
    const auto encontrada = porNumero_.constFind(contestacion.numero);
    if (encontrada == porNumero_.cend()) {
        return;
    }
    SugerenciaFila& fila = filas_[*encontrada];
    fila.contestada = contestacion.contestada;
    fila.fechaContestacion = contestacion.fechaContestacion;
    fila.contestadaPor = contestacion.contestadaPor;
    fila.entregada = contestacion.entregada;
    fila.fechaEntrega = contestacion.fechaEntrega;
    lvwVista->refreshRow(filaLista(fila));
}

void SeguimientoSugerencias::AbrirDetalle() {
    const int posicion = lvwVista->current();
    if (posicion < 0) {
        return;
    }
    Contestar::Abrir(session_, filaMostrada(posicion).numero);
}

void SeguimientoSugerencias::ExportarExcel() {
    ExportacionSeguimiento origen(session_, *this);
    reports::SeleccionarPlantillaExportacion(session_, origen);
}

bool SeguimientoSugerencias::eventFilter(QObject* watched, QEvent* event) {
    if (asksForPicker(watched, *event, imgListado, cmbAutor)) {
        SeleccionarAutor();
        return true;
    }
    return WindowBase::eventFilter(watched, event);
}

void SeguimientoSugerencias::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setDefaultPointer();
    }
    WindowBase::changeEvent(event);
}

} // namespace dovra
