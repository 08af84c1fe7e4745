#include <nonconformities/no_conformidades.h>

#include <nonconformities/accion_correctiva.h>
#include <nonconformities/datos_no_conformidades.h>
#include <nonconformities/exportacion_no_conformidades.h>
#include <nonconformities/no_conformidades_imagenes.h>

#include <db/values.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/lookups.h>
#include <foundation/optional_date_edit.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <reports/motor.h>
#include <reports/seleccion_impresora.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>

namespace dovra {
namespace {

constexpr int kAncho = 12000;
constexpr int kAlto = 8880;
constexpr int kArribaLista = 2760;
constexpr int kAltoLista = 5040;
constexpr int kIzquierdaBotones = 10440;
// Wide enough for any 32-bit number: the number column sorts as numbers whatever the shown padding.
constexpr int kRellenoOrden = 10;

const QString kErrorCarga =
    QStringLiteral("Error de base de datos. Se ha producido un error al intentar acceder a la tabla. "
                   "Compruebe que el formato de la tabla está correcto, o bien, que la conexión a la base de "
                   "datos es posible.");
const QString kAuditorias = QStringLiteral("No conformidades de auditorías");

QList<ListColumn> columnas() {
    return {{QStringLiteral("Código"), {}, 900, ColumnKind::PaddedCode, kRellenoOrden},
            {QStringLiteral("Fecha alta"), {}, 1050, ColumnKind::Date},
            {QStringLiteral("Origen"), {}, 1720},
            {QStringLiteral("Detector"), {}, 1720},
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

ListCommand orden(const char* nombre, const char* titulo, const char* boton, const char* ayuda,
                  const char* dibujo, std::function<void()> ejecutar) {
    return ListCommand::command(QStringLiteral("nonconformities"), nombre, titulo, boton, ayuda, dibujo,
                                false, std::move(ejecutar));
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

QString opcionElegida(const std::array<QRadioButton*, 3>& opciones) {
    for (const QRadioButton* opcion : opciones) {
        if (opcion->isChecked()) {
            return opcion->text();
        }
    }
    return opciones.back()->text();
}

} // namespace

void NoConformidades::Mostrar(Session& session) {
    showSingle<NoConformidades>([&session] {
        auto* ventana = new NoConformidades(session);
        ventana->Cargar();
        return ventana;
    });
}

NoConformidades* NoConformidades::cargado() {
    return openWindow<NoConformidades>();
}

NoConformidades::NoConformidades(Session& session)
    : WindowBase({.name = QStringLiteral("NoConformidades"),
                  .caption = QStringLiteral("No conformidades y acciones correctivas"),
                  .flags = kFixedWindow,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = DatosNoConformidades::Funcionalidad(),
                  .deleteOnClose = true}),
      session_(session) {
    addTitleBand(QStringLiteral("No conformidades y acciones correctivas"),
                 ImagenesNoConformidades::Titulo());
    addFilter();
    addOptionFrames();
    lvwVista = new RegisterList(this, columnas(), false);
    lvwVista->setGeometry(twipsRect(600, kArribaLista, kIzquierdaBotones - 720, kAltoLista));
    lvwVista->model().setImages(ImagenesNoConformidades::Lista());
    addCommands();
    addLegend();
    addHelpPicture();
}

NoConformidades::~NoConformidades() = default;

void NoConformidades::addFilter() {
    etiqueta(*this, QStringLiteral("Tipo no conformidad"), 240, 960, 3000);
    txtTipo = new QComboBox(this);
    txtTipo->setObjectName(QStringLiteral("txtTipo"));
    txtTipo->setGeometry(twipsRect(240, 1200, 3600, 315));
    txtTipo->addItem(QStringLiteral("Todas"));
    for (qint16 tipo = 1; tipo <= 3; ++tipo) {
        txtTipo->addItem(Consultas::NombreTipoIncidencia(tipo));
    }
    txtTipo->addItem(kAuditorias);

    etiqueta(*this, QStringLiteral("Desde"), 4080, 960, 1800);
    dtpFDesde = new OptionalDateEdit(this, QStringLiteral("dtpFDesde"));
    dtpFDesde->setGeometry(twipsRect(4080, 1200, 1800, 315));
    etiqueta(*this, QStringLiteral("Hasta"), 6000, 960, 1800);
    dtpFHasta = new OptionalDateEdit(this, QStringLiteral("dtpFHasta"));
    dtpFHasta->setGeometry(twipsRect(6000, 1200, 1800, 315));
}

void NoConformidades::addOptionFrames() {
    const std::array<std::tuple<const char*, const char*, int, std::array<QRadioButton**, 3>, const char*,
                                std::array<const char*, 3>>,
                     2>
        marcos{{
            {"Frame1",
             "Valoración responsable",
             240,
             {&OptValRes1, &OptValRes2, &OptValRes3},
             "OptValRes%1",
             {"Leve (4)", "Grave (5)", "Todas"}},
            {"Frame2",
             "Tratamiento",
             4440,
             {&OptTrata1, &OptTrata2, &OptTrata3},
             "OptTrata%1",
             {"Cumplimentada", "Sin cumplimentar", "Todas"}},
        }};
    for (const auto& [nombreMarco, titulo, izquierda, opciones, nombre, textos] : marcos) {
        auto* marco = new QGroupBox(QString::fromUtf8(titulo), this);
        marco->setObjectName(QLatin1String(nombreMarco));
        marco->setGeometry(twipsRect(izquierda, 1680, 4080, 660));
        for (std::size_t i = 0; i < textos.size(); ++i) {
            auto* opcion = new QRadioButton(QString::fromUtf8(textos[i]), marco);
            opcion->setObjectName(QString::fromLatin1(nombre).arg(i + 1));
            opcion->setGeometry(twipsRect(120 + int(i) * 1320, 300, 1320, 270));
            *opciones[i] = opcion;
        }
        (*opciones[2])->setChecked(true);
    }
    chkAlertaCierre = new QCheckBox(QStringLiteral("Alerta cierre"), this);
    chkAlertaCierre->setObjectName(QStringLiteral("chkAlertaCierre"));
    chkAlertaCierre->setGeometry(twipsRect(8640, 1980, 1680, 270));
    // The closing alert concerns actions: it has no meaning for non-conformities without any.
    connect(OptTrata2, &QRadioButton::toggled, chkAlertaCierre,
            [this](bool sinCumplimentar) { chkAlertaCierre->setEnabled(!sinCumplimentar); });
}

void NoConformidades::addCommands() {
    const auto buscar = [this] {
        BuscarNoConformidades();
        lvwVista->focusList();
    };
    ListBehaviour comportamiento;
    comportamiento.commands = {
        orden("", "", "BotBuscar", " Buscar no conformidades con el filtro introducido ", "buscar", buscar),
        orden("mnuAccion", "Acción correctiva ...", "botAccion", " Acción correctiva  ", "accion",
              [this] { AbrirAccionCorrectiva(); }),
        ListCommand::separator(QStringLiteral("mnuSep1")),
        orden("mnuBuscar", "Buscar", "", "", nullptr, [this] { BuscarNoConformidades(); }),
        ListCommand::separator(QStringLiteral("mnuSep2")),
        orden("mnuImprimir", "Imprimir", "BotImprimir", " Imprimir informe ", "imprimir",
              [this] { reports::ImprimirConSeleccion(session_, reports::motor(), *this, this); }),
        orden("mnuExportar", "Exportar", "BotExportar", " Exportar a Excel ", "exportar",
              [this] { ExportarExcel(); }),
        ListCommand::separator(QStringLiteral("mnuSep3")),
        orden("", "", "BotCancelar", " Salir ", "cerrar", [this] { close(); }),
    };
    comportamiento.keys = {{QKeyCombination(Qt::Key_Space), QStringLiteral("mnuAccion")}};
    comportamiento.popupDefault = QStringLiteral("mnuAccion");
    comportamiento.doubleClick = QStringLiteral("mnuAccion");
    comportamiento.firstButton = QRect(kIzquierdaBotones, kArribaLista, 1335, 375);
    comportamiento.viewButtons = QPoint(120, kArribaLista);
    comandos_ = new RegisterCommands(*this, *lvwVista, std::move(comportamiento));
}

void NoConformidades::addLegend() {
    constexpr int kArribaLeyenda = kArribaLista + kAltoLista + 180;
    const std::array<std::tuple<const char*, const char*, const char*>, 4> leyenda{{
        {"ImgRecClientes", "Reclamaciones de clientes", "CLI"},
        {"imgRecProveedores", "Incidencias de proveedores", "PRO"},
        {"ImgProcInternos", "Incidencias de procesos internos", "INT"},
        {"imgAuditoria", "No conformidades de auditorías", "AUD"},
    }};
    for (std::size_t i = 0; i < leyenda.size(); ++i) {
        const auto& [nombre, texto, clave] = leyenda[i];
        const int izquierda = 600 + int(i) * 2460;
        auto* imagen = new QLabel(this);
        imagen->setObjectName(QLatin1String(nombre));
        imagen->setPixmap(QPixmap(ImagenesNoConformidades::Fila(QLatin1String(clave))));
        imagen->setGeometry(twipsRect(izquierda, kArribaLeyenda, 240, 240));
        auto* rotulo = new QLabel(QString::fromUtf8(texto), this);
        rotulo->setGeometry(twipsRect(izquierda + 300, kArribaLeyenda, 2160, 240));
    }
}

void NoConformidades::Cargar() {
    setBusyPointer();
    dtpFDesde->setDate({});
    dtpFHasta->setDate({});
    LeerFiltro();
    CargarLista();
}

void NoConformidades::LeerFiltro() {
    const auto fecha = [](const OptionalDateEdit* control) {
        const QDate dia = control->date();
        return dia.isValid() ? std::optional<QDate>(dia) : std::nullopt;
    };
    filtro_.tipo = qint16(qMax(0, txtTipo->currentIndex()));
    filtro_.desde = fecha(dtpFDesde);
    filtro_.hasta = fecha(dtpFHasta);
    filtro_.valoracion = OptValRes1->isChecked() ? 4 : OptValRes2->isChecked() ? 5 : 0;
    filtro_.tratamiento = OptTrata1->isChecked()   ? FiltroNoConformidades::Tratamiento::Cumplimentada
                          : OptTrata2->isChecked() ? FiltroNoConformidades::Tratamiento::SinCumplimentar
                                                   : FiltroNoConformidades::Tratamiento::Todas;
    filtro_.alertaCierre = chkAlertaCierre->isEnabled() && chkAlertaCierre->isChecked();
    textosFiltro_ = {fechaCorta(filtro_.desde), fechaCorta(filtro_.hasta), txtTipo->currentText(),
                     opcionElegida({OptValRes1, OptValRes2, OptValRes3}),
                     opcionElegida({OptTrata1, OptTrata2, OptTrata3})};
}

void NoConformidades::BuscarNoConformidades() {
    setBusyPointer();
    LeerFiltro();
    CargarLista();
    setDefaultPointer();
}

ListRow NoConformidades::filaLista(const NoConformidadListada& fila) const {
    const QString numero = QString::number(fila.numero);
    return {numero,
            QStringLiteral("ICONO"),
            {General::RellenarDerecha(numero, intAnchoCodigo_), dia(fila.fecha), fila.origen, fila.detector,
             QString::number(fila.gravedad), valoracion(fila.valoracionResponsable),
             dia(fila.fechaResponsable), valoracion(fila.valoracionGerente), dia(fila.fechaGerente),
             ImagenesNoConformidades::TextoTipo(fila)}};
}

// A failed read keeps the list as it was, with its commands.
void NoConformidades::CargarLista() {
    std::vector<NoConformidadListada> leidas;
    if (const db::Status status = DatosNoConformidades::CargarNoConformidades(
            session_.cnnConexion, {filtro_.necesitaAcciones(), filtro_.necesitaVencimientos()}, leidas);
        !status.ok()) {
        Ficheros::MostrarError(this, true, kErrorCarga, status);
        return;
    }
    const QDate hoy = QDate::currentDate();
    filas_.clear();
    porNumero_.clear();
    qsizetype ancho = 1;
    for (NoConformidadListada& fila : leidas) {
        if (filtro_.Cumple(fila, hoy)) {
            ancho = qMax(ancho, QString::number(fila.numero).size());
            porNumero_.insert(fila.numero, filas_.size());
            filas_.push_back(std::move(fila));
        }
    }
    intAnchoCodigo_ = int(ancho);
    std::vector<ListRow> mostradas;
    mostradas.reserve(filas_.size());
    for (const NoConformidadListada& fila : filas_) {
        mostradas.push_back(filaLista(fila));
    }
    lvwVista->load(std::move(mostradas));
    if (lvwVista->count() > 0) {
        lvwVista->select(lvwVista->position(QString::number(filas_.front().numero)));
    }
    HabilitarBotones();
}

void NoConformidades::HabilitarBotones() {
    const bool hay = lvwVista->count() > 0;
    for (const char* nombre : {"botAccion", "BotImprimir", "BotExportar"}) {
        comandos_->button(QLatin1String(nombre))->setEnabled(hay);
    }
    for (const char* nombre : {"mnuAccion", "mnuImprimir", "mnuExportar"}) {
        comandos_->item(QLatin1String(nombre))->setEnabled(hay);
    }
}

const NoConformidadListada& NoConformidades::filaMostrada(int posicion) const {
    return filas_[porNumero_.value(lvwVista->code(posicion).toInt())];
}

void NoConformidades::ActualizarLista(qint32 numero, qint16 valoracionResponsable, qint16 valoracionGerente,
                                      const QDate& fechaResponsable, const QDate& fechaGerente) {
    const auto encontrada = porNumero_.constFind(numero);
    if (encontrada == porNumero_.cend()) {
        return;
    }
    NoConformidadListada& fila = filas_[*encontrada];
    fila.valoracionResponsable = valoracionResponsable;
    fila.valoracionGerente = valoracionGerente;
    fila.fechaResponsable = fechaResponsable;
    fila.fechaGerente = fechaGerente;
    lvwVista->refreshRow(filaLista(fila));
}

void NoConformidades::AbrirAccionCorrectiva() {
    const int posicion = lvwVista->current();
    if (posicion < 0) {
        return;
    }
    setBusyPointer();
    AccionCorrectiva::Abrir(session_, filaMostrada(posicion).numero);
    setDefaultPointer();
}

void NoConformidades::ExportarExcel() {
    ExportacionNoConformidades origen(session_, *this);
    reports::SeleccionarPlantillaExportacion(session_, origen);
}

// Esc is the cancel button's: it closes the window.
void NoConformidades::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    WindowBase::keyPressEvent(event);
}

void NoConformidades::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        setDefaultPointer();
    }
    WindowBase::changeEvent(event);
}

} // namespace dovra
