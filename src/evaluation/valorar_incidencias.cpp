#include <evaluation/valorar_incidencias.h>

#include <evaluation/datos_valoracion.h>
#include <evaluation/exportacion_valoracion.h>
#include <evaluation/imagenes_valoracion.h>
#include <evaluation/valorar_incidencia.h>

#include <access/usuarios_sel.h>
#include <customers/clientes_sel.h>
#include <db/values.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/general.h>
#include <foundation/key_counters.h>
#include <foundation/lookups.h>
#include <foundation/optional_date_edit.h>
#include <foundation/permissions.h>
#include <foundation/picker_base.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <reports/motor.h>
#include <reports/seleccion_impresora.h>
#include <suppliers/proveedores_sel.h>

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <memory>

namespace dovra {
namespace {

constexpr int kAncho = 12000;
constexpr int kAlto = 8880;
constexpr int kArribaLista = 3120;
constexpr int kAltoLista = 4680;
constexpr int kIzquierdaBotones = 10440;
// Wide enough for any 32-bit number: the number column sorts as numbers whatever the shown padding.
constexpr int kRellenoOrden = 10;

const QString kErrorCarga =
    QStringLiteral("Error de base de datos. Se ha producido un error al intentar acceder a la tabla. "
                   "Compruebe que el formato de la tabla está correcto, o bien, que la conexión a la base de "
                   "datos es posible.");
const QString kErrorOrigenes =
    QStringLiteral("Error de base de datos. Se ha producido un error al construir la lista de origen.");
const QString kErrorClases = QStringLiteral(
    "Error de base de datos. Se ha producido un error al crear la lista de clases de incidencias.");
const QString kTodas = QStringLiteral("Todas");
const QString kTodos = QStringLiteral("Todos");

QList<ListColumn> columnas() {
    return {{QStringLiteral("Código"), {}, 900, ColumnKind::PaddedCode, kRellenoOrden},
            {QStringLiteral("Fecha alta"), {}, 1050, ColumnKind::Date},
            {QStringLiteral("Origen de la incidencia "), {}, 1720},
            {QStringLiteral(" Detector de la incidencia"), {}, 1720},
            {QStringLiteral("G."), {}, 375},
            {QStringLiteral("VR"), {}, 400},
            {QStringLiteral("F. Val. Res."), {}, 1050, ColumnKind::Date},
            {QStringLiteral("VG"), {}, 400},
            {QStringLiteral("F. Val. Ger."), {}, 1050, ColumnKind::Date},
            {QString(), {}, 300, ColumnKind::Picture}};
}

QLabel* etiqueta(QWidget& ventana, const QString& texto, int x, int y, int ancho) {
    auto* label = new QLabel(texto, &ventana);
    label->setGeometry(twipsRect(x, y, ancho, 240));
    return label;
}

QComboBox* desplegable(QWidget& ventana, const char* nombre, const QRect& sitio) {
    auto* combo = new QComboBox(&ventana);
    combo->setObjectName(QLatin1String(nombre));
    combo->setGeometry(sitio);
    return combo;
}

ListCommand orden(const char* nombre, const char* titulo, const char* boton, const char* ayuda,
                  const char* dibujo, std::function<void()> ejecutar) {
    return ListCommand::command(QStringLiteral("evaluation"), nombre, titulo, boton, ayuda, dibujo, false,
                                std::move(ejecutar));
}

QString valoracion(qint16 valor) {
    return valor != 0 ? QString::number(valor) : QString();
}

QString dia(const QDate& fecha) {
    return fecha.isValid() ? db::toStoredDate(fecha) : QString();
}

QString fechaCorta(const std::optional<QDate>& fecha) {
    return fecha ? General::shortDateText(*fecha) : QString();
}

FiltroValoracion::Calificacion calificacion(const QRadioButton* calificadas,
                                            const QRadioButton* noCalificadas) {
    return calificadas->isChecked()     ? FiltroValoracion::Calificacion::Calificadas
           : noCalificadas->isChecked() ? FiltroValoracion::Calificacion::NoCalificadas
                                        : FiltroValoracion::Calificacion::Todas;
}

} // namespace

void ValorarIncidencias::Mostrar(Session& session) {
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
    : WindowBase({.name = QStringLiteral("ValorarIncidencias"),
                  .caption = QStringLiteral("Valorar y calificar incidencias"),
                  .flags = kFixedWindow,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = DatosValoracion::Funcionalidad(),
                  .deleteOnClose = true}),
      session_(session) {
    addTitleBand(QStringLiteral("Valorar y calificar incidencias"), ImagenesValoracion::Titulo("lista"));
    addFilter();
    addValuationFrames();
    lvwVista = new RegisterList(this, columnas(), false);
    lvwVista->setGeometry(twipsRect(600, kArribaLista, kIzquierdaBotones - 720, kAltoLista));
    lvwVista->model().setImages(ImagenesValoracion::Lista());
    addCommands();
    addLegend();
    addHelpPicture();
}

ValorarIncidencias::~ValorarIncidencias() = default;

void ValorarIncidencias::addFilter() {
    etiqueta(*this, QStringLiteral("Desde"), 240, 960, 1800);
    dtpFDesde = new OptionalDateEdit(this, QStringLiteral("dtpFDesde"));
    dtpFDesde->setGeometry(twipsRect(240, 1200, 1800, 315));
    etiqueta(*this, QStringLiteral("Hasta"), 2160, 960, 1800);
    dtpFHasta = new OptionalDateEdit(this, QStringLiteral("dtpFHasta"));
    dtpFHasta->setGeometry(twipsRect(2160, 1200, 1800, 315));

    etiqueta(*this, QStringLiteral("Tipo incidencia"), 4080, 960, 3000);
    txtTipo = desplegable(*this, "txtTipo", twipsRect(4080, 1200, 3240, 315));
    txtTipo->addItem(kTodas);
    for (qint16 tipo = 1; tipo <= 3; ++tipo) {
        txtTipo->addItem(Consultas::NombreTipoIncidencia(tipo));
    }
    connect(txtTipo, &QComboBox::currentIndexChanged, this, &ValorarIncidencias::ElegirTipo);

    etiqueta(*this, QStringLiteral("Origen"), 240, 1620, 3000);
    txtOrigen = desplegable(*this, "txtOrigen", twipsRect(240, 1860, 4800, 315));
    txtOrigen->installEventFilter(this);
    imgListado = new QLabel(this);
    imgListado->setObjectName(QStringLiteral("imgListado"));
    imgListado->setToolTip(QStringLiteral(" Ir a listado de selección "));
    imgListado->setGeometry(twipsRect(5100, 1860, 360, 315));
    imgListado->installEventFilter(this);

    etiqueta(*this, QStringLiteral("Clase incidencia"), 5640, 1620, 3000);
    txtClase = desplegable(*this, "txtClase", twipsRect(5640, 1860, 4680, 315));

    etiqueta(*this, QStringLiteral("Gravedad"), 240, 2280, 1200);
    txtGra = desplegable(*this, "txtGra", twipsRect(240, 2520, 1080, 315));
    txtGra->addItem(kTodas);
    for (int valor = 1; valor <= 5; ++valor) {
        txtGra->addItem(QString::number(valor));
    }
    connect(txtGra, &QComboBox::currentIndexChanged, this, &ValorarIncidencias::ElegirGravedad);
    LabCompara = new QLabel(this);
    LabCompara->setObjectName(QStringLiteral("LabCompara"));
    LabCompara->setGeometry(twipsRect(1380, 2520, 480, 315));
    LabCompara->setAlignment(Qt::AlignCenter);
    LabCompara->setFrameShape(QFrame::Panel);
    LabCompara->setFrameShadow(QFrame::Sunken);
    LabCompara->installEventFilter(this);
}

void ValorarIncidencias::addValuationFrames() {
    const std::array<std::tuple<const char*, int, std::array<QRadioButton**, 3>, const char*>, 2> marcos{{
        {"Valoración responsable", 2040, {&OptValRes1, &OptValRes2, &OptValRes3}, "OptValRes%1"},
        {"Valoración gerente", 6240, {&OptValGer1, &OptValGer2, &OptValGer3}, "OptValGer%1"},
    }};
    for (const auto& [titulo, izquierda, opciones, nombre] : marcos) {
        auto* marco = new QGroupBox(QString::fromUtf8(titulo), this);
        marco->setGeometry(twipsRect(izquierda, 2220, 4080, 660));
        // Each option as wide as its caption needs, so that "No calificadas" is read whole.
        const std::array<std::pair<const char*, int>, 3> textos{
            {{"Calificadas", 1215}, {"No calificadas", 1545}, {"Todas", 1080}}};
        int izquierdaOpcion = 120;
        for (std::size_t i = 0; i < textos.size(); ++i) {
            auto* opcion = new QRadioButton(QString::fromLatin1(textos[i].first), marco);
            opcion->setObjectName(QString::fromLatin1(nombre).arg(i + 1));
            opcion->setGeometry(twipsRect(izquierdaOpcion, 300, textos[i].second, 270));
            izquierdaOpcion += textos[i].second;
            *opciones[i] = opcion;
        }
        (*opciones[2])->setChecked(true);
    }
}

void ValorarIncidencias::addCommands() {
    const auto buscar = [this] {
        BuscarIncidencias();
        lvwVista->focusList();
    };
    ListBehaviour comportamiento;
    comportamiento.commands = {
        orden("", "", "BotBuscar", " Buscar incidencias con el filtro introducido ", "buscar", buscar),
        orden("mnuValorar", "Valorar incidencia ...", "botValorar", " Valorar incidencia  ", "valorar",
              [this] { AbrirValoracion(); }),
        ListCommand::separator(QStringLiteral("mnuSep1")),
        orden("mnuBuscar", "Buscar", "", "", nullptr, [this] { BuscarIncidencias(); }),
        ListCommand::separator(QStringLiteral("mnuSep2")),
        orden("mnuImprimir", "Imprimir ...", "BotImprimir", " Imprimir informe ", "imprimir",
              [this] { reports::ImprimirConSeleccion(session_, reports::motor(), *this, this); }),
        orden("mnuExportar", "Exportar", "BotExportar", " Exportar a Excel ", "exportar",
              [this] { ExportarExcel(); }),
        ListCommand::separator(QStringLiteral("mnuSep3")),
        orden("", "", "BotCancelar", " Salir ", "cerrar", [this] { close(); }),
    };
    comportamiento.keys = {{QKeyCombination(Qt::Key_Space), QStringLiteral("mnuValorar")}};
    comportamiento.popupDefault = QStringLiteral("mnuValorar");
    comportamiento.doubleClick = QStringLiteral("mnuValorar");
    comportamiento.firstButton = QRect(kIzquierdaBotones, kArribaLista, 1335, 375);
    comportamiento.viewButtons = QPoint(120, kArribaLista);
    comandos_ = new RegisterCommands(*this, *lvwVista, std::move(comportamiento));
}

void ValorarIncidencias::addLegend() {
    constexpr int kArribaLeyenda = kArribaLista + kAltoLista + 180;
    const std::array<std::tuple<const char*, const char*, qint16>, 3> leyenda{{
        {"ImgRecClientes", "Reclamaciones de clientes", 1},
        {"imgRecProveedores", "Incidencias de proveedores", 2},
        {"ImgProcInternos", "Incidencias de procesos internos", 3},
    }};
    for (std::size_t i = 0; i < leyenda.size(); ++i) {
        const auto& [nombre, texto, tipo] = leyenda[i];
        const int izquierda = 600 + int(i) * 3240;
        auto* imagen = new QLabel(this);
        imagen->setObjectName(QLatin1String(nombre));
        imagen->setPixmap(QPixmap(ImagenesValoracion::Fila(ImagenesValoracion::ClaveTipo(tipo))));
        imagen->setGeometry(twipsRect(izquierda, kArribaLeyenda, 240, 240));
        // The last caption may run on under the buttons, to the window's edge.
        const int ancho = i + 1 < leyenda.size() ? 2880 : kAncho - izquierda - 480;
        auto* rotulo = new QLabel(QString::fromUtf8(texto), this);
        rotulo->setGeometry(twipsRect(izquierda + 360, kArribaLeyenda, ancho, 240));
    }
}

void ValorarIncidencias::Cargar() {
    setBusyPointer();
    dtpFDesde->setDate({});
    dtpFHasta->setDate({});
    intAnchoCodigo_ =
        int(QString::number(Consultas::ConsultarClaveTecnica(session_.cnnConexion, QStringLiteral("KALINC")))
                .size());
    ElegirTipo(0);
    ElegirGravedad(0);
    CargarClases();
    LeerFiltro();
    Consultas::ConsultarPermiso(session_, DatosValoracion::Funcionalidad(), booEscritura_, intEspecial_);
    CargarLista();
}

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
    txtOrigen->addItem(kTodos);
    for (const auto& [codigo, nombre] : std::as_const(origenes)) {
        txtOrigen->addItem(codigo + QStringLiteral(" - ") + nombre, codigo);
    }
    txtOrigen->setCurrentIndex(0);
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, kErrorOrigenes, status);
    }
}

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

void ValorarIncidencias::CambiarOperador() {
    const QString actual = LabCompara->text();
    LabCompara->setText(actual == QLatin1String("=")    ? QStringLiteral(">=")
                        : actual == QLatin1String(">=") ? QStringLiteral("<=")
                                                        : QStringLiteral("="));
    txtGra->setFocus();
}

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
    const auto& elegido = selector->picked();
    if (!elegido) {
        return;
    }
    int posicion = txtOrigen->findData(elegido->code);
    if (posicion < 0) {
        txtOrigen->addItem(elegido->code + QStringLiteral(" - ") + elegido->name, elegido->code);
        posicion = txtOrigen->count() - 1;
    }
    txtOrigen->setCurrentIndex(posicion);
}

void ValorarIncidencias::LeerFiltro() {
    const auto fecha = [](const OptionalDateEdit* control) {
        const QDate dia = control->date();
        return dia.isValid() ? std::optional<QDate>(dia) : std::nullopt;
    };
    const auto codigo = [](const QComboBox* combo) {
        return combo->currentIndex() > 0 ? std::optional<QString>(combo->currentData().toString())
                                         : std::nullopt;
    };
    filtro_.tipo = qint16(qMax(0, txtTipo->currentIndex()));
    filtro_.desde = fecha(dtpFDesde);
    filtro_.hasta = fecha(dtpFHasta);
    filtro_.compara = LabCompara->text();
    filtro_.gravedad = qint16(qMax(0, txtGra->currentIndex()));
    filtro_.responsable = calificacion(OptValRes1, OptValRes2);
    filtro_.gerente = calificacion(OptValGer1, OptValGer2);
    filtro_.clase = codigo(txtClase);
    filtro_.origen = codigo(txtOrigen);

    const auto opcion = [](const QRadioButton* primera, const QRadioButton* segunda,
                           const QRadioButton* tercera) {
        return primera->isChecked()   ? primera->text()
               : segunda->isChecked() ? segunda->text()
                                      : tercera->text();
    };
    textosFiltro_ = {fechaCorta(filtro_.desde),
                     fechaCorta(filtro_.hasta),
                     filtro_.compara,
                     txtGra->currentText(),
                     opcion(OptValRes1, OptValRes2, OptValRes3),
                     opcion(OptValGer1, OptValGer2, OptValGer3),
                     txtTipo->currentText(),
                     txtOrigen->currentText(),
                     txtClase->currentText()};
}

void ValorarIncidencias::BuscarIncidencias() {
    setBusyPointer();
    Consultas::ConsultarPermiso(session_, DatosValoracion::Funcionalidad(), booEscritura_, intEspecial_);
    LeerFiltro();
    CargarLista();
    setDefaultPointer();
}

ListRow ValorarIncidencias::filaLista(const IncidenciaValorada& fila) const {
    const bool conTipo = fila.tipo >= 1 && fila.tipo <= 3;
    const QString numero = QString::number(fila.numero);
    return {numero,
            QStringLiteral("ICONO"),
            {General::RellenarDerecha(numero, intAnchoCodigo_), dia(fila.fecha), fila.origenNombre,
             fila.detectorNombre, QString::number(fila.gravedad), valoracion(fila.valoracionResponsable),
             dia(fila.fechaResponsable), valoracion(fila.valoracionGerente), dia(fila.fechaGerente),
             conTipo ? QString::number(fila.tipo) : QString()}};
}

// A user whose grant could not be read (or has none) sees no incidence: never more than his role allows.
void ValorarIncidencias::CargarLista() {
    std::vector<IncidenciaValorada> leidas;
    if (intEspecial_ >= 0) {
        const db::Status status = DatosValoracion::CargarIncidencias(session_.cnnConexion, intEspecial_,
                                                                     session_.strUsuario, leidas);
        if (!status.ok()) {
            Ficheros::MostrarError(this, true, kErrorCarga, status);
            return;
        }
    }
    filas_.clear();
    filas_.reserve(leidas.size());
    porNumero_.clear();
    porNumero_.reserve(qsizetype(leidas.size()));
    std::vector<ListRow> mostradas;
    mostradas.reserve(leidas.size());
    for (IncidenciaValorada& fila : leidas) {
        if (filtro_.Cumple(fila)) {
            porNumero_.insert(fila.numero, filas_.size());
            mostradas.push_back(filaLista(fila));
            filas_.push_back(std::move(fila));
        }
    }
    lvwVista->load(std::move(mostradas));
    HabilitarBotones();
}

void ValorarIncidencias::HabilitarBotones() {
    const bool hay = lvwVista->count() > 0;
    for (const char* nombre : {"botValorar", "BotImprimir", "BotExportar"}) {
        comandos_->button(QLatin1String(nombre))->setEnabled(hay);
    }
    for (const char* nombre : {"mnuValorar", "mnuImprimir", "mnuExportar"}) {
        comandos_->item(QLatin1String(nombre))->setEnabled(hay);
    }
}

const IncidenciaValorada& ValorarIncidencias::filaMostrada(int posicion) const {
    return filas_[porNumero_.value(lvwVista->code(posicion).toInt())];
}

void ValorarIncidencias::ActualizarLista(qint32 numero, qint16 valoracionResponsable,
                                         qint16 valoracionGerente, const QDate& fechaResponsable,
                                         const QDate& fechaGerente, const QString& claseCodigo,
                                         const QString& claseDescripcion) {
    const auto encontrada = porNumero_.constFind(numero);
    if (encontrada == porNumero_.cend()) {
        return;
    }
    IncidenciaValorada& fila = filas_[*encontrada];
    fila.valoracionResponsable = valoracionResponsable;
    fila.valoracionGerente = valoracionGerente;
    fila.fechaResponsable = fechaResponsable;
    fila.fechaGerente = fechaGerente;
    fila.claseCodigo = claseCodigo;
    fila.claseDescripcion = claseDescripcion;
    lvwVista->refreshRow(filaLista(fila));
}

void ValorarIncidencias::AbrirValoracion() {
    const int posicion = lvwVista->current();
    if (posicion < 0) {
        return;
    }
    setBusyPointer();
    ValorarIncidencia::Abrir(session_, filaMostrada(posicion).numero);
    setDefaultPointer();
}

void ValorarIncidencias::ExportarExcel() {
    ExportacionValoracion origen(session_, *this);
    reports::SeleccionarPlantillaExportacion(session_, origen);
}

bool ValorarIncidencias::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LabCompara && event->type() == QEvent::MouseButtonPress && LabCompara->isEnabled()) {
        CambiarOperador();
        return true;
    }
    const bool pideSelector = (watched == imgListado && event->type() == QEvent::MouseButtonRelease) ||
                              (watched == txtOrigen && event->type() == QEvent::KeyPress &&
                               (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter));
    if (pideSelector && imgListado->isEnabled()) {
        AbrirListadoSeleccion();
        return true;
    }
    return WindowBase::eventFilter(watched, event);
}

void ValorarIncidencias::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setDefaultPointer();
    }
    WindowBase::changeEvent(event);
}

} // namespace dovra
