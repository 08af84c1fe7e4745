/*
 * Lists the accepted suppliers that pass a filter on evaluation type and registration date, and
 * offers them for printing. The constructor builds the controls, fills the type box, stores the
 * filter and makes the first read, in that order. CargarLista tests rows against filtro_ and not
 * against the controls, so edits to the filter have no effect until Buscar calls GuardarFiltro. A
 * load ends by enabling or disabling the print commands to suit the rows shown.
 */
#include <suppliers/proveedores_aceptados.h>

#include <db/values.h>
#include <foundation/database_texts.h>
#include <foundation/date_box.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/general.h>
#include <foundation/list_rows.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <reports/motor.h>
#include <reports/seleccion_impresora.h>
#include <suppliers/datos_proveedores.h>
#include <suppliers/lista_proveedores.h>
#include <suppliers/mensajes_proveedores.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <memory>

namespace dovra {
namespace {

constexpr int kArribaFiltro = 840;
constexpr int kArribaLista = 2160;
constexpr int kAltoLista = 5040;
constexpr int kIzquierdaBotones = 10440;
// One picture serves the whole list, since the rows come from CargarAceptados; the same name goes
// to rowPictures and to each row.
const QString kIcono = QStringLiteral("ACEPTADO");

// Makes a check box with a date box to its right, both children of ventana, which deletes them.
// The date box is the return value and the check box comes back through marca.
QDateEdit* fecha(QWidget& ventana, const char* nombre, QCheckBox*& marca, const char* casilla, int x, int y) {
    marca = new QCheckBox(&ventana);
    marca->setObjectName(QString::fromLatin1(casilla));
    marca->setGeometry(twipsRect(x, y, 300, 315));
    auto* dia = new DateBox(QDate::currentDate(), &ventana);
    dia->setObjectName(QString::fromLatin1(nombre));
    dia->setGeometry(twipsRect(x + 300, y, 1500, 315));
    // A new check box is unticked and toggled has not fired yet, so the date box has to be
    // disabled by hand to start in step with it.
    dia->setEnabled(false);
    QObject::connect(marca, &QCheckBox::toggled, dia, &QWidget::setEnabled);
    return dia;
}

} // namespace

void ProveedoresAceptados::Mostrar(Session& session) {
    // The constructor already loads the list, so a plain factory is enough and there is no
    // separate Cargar step.
    showSingle<ProveedoresAceptados>([&session] { return new ProveedoresAceptados(session); });
}

ProveedoresAceptados* ProveedoresAceptados::cargado() {
    return openWindow<ProveedoresAceptados>();
}

ProveedoresAceptados::ProveedoresAceptados(Session& session)
    : RegisterWindow(
          session,
          {.window = {.name = QStringLiteral("ProveedoresAceptados"),
                      .caption = QStringLiteral("Proveedores aceptados"),
                      .flags = kFixedWindow,
                      .widthTwips = 12000,
                      .heightTwips = 7800,
                      .helpKey = QStringLiteral("RCA_RPA"),
                      .deleteOnClose = true},
           .folder = ListaProveedores::Carpeta(),
           .title = QStringLiteral("Registro de proveedores aceptados"),
           .titlePicture =
               QPixmap(picturePath(ListaProveedores::Carpeta(), QStringLiteral("titulo_aceptados"))),
           .columns = {{QStringLiteral("Código"), QStringLiteral("PRO1COD"), 1000, ColumnKind::PaddedCode,
                        20},
                       {QStringLiteral("Nombre de proveedor"), QStringLiteral("PROCNOM"), 3000},
                       {QStringLiteral("Tipo de evaluación"), QStringLiteral("TIECDES"), 2200},
                       {QStringLiteral("Fecha alta"), QStringLiteral("PRODALT"), 1200, ColumnKind::Date},
                       {QStringLiteral("Productos suministrados"), QStringLiteral("PROCSUM"), 3000}},
           .list = QRect(600, kArribaLista, kIzquierdaBotones - 720, kAltoLista),
           .buttonsLeft = kIzquierdaBotones,
           .buttonStep = 600,
           .selectFirst = true,
           .controlsAbove = true,
           .pictures = rowPictures(ListaProveedores::Carpeta(), {kIcono})}) {
    setBusyPointer();
    // The filter controls must exist before GuardarFiltro reads them further down.
    addFilter();
    addList();
    setCommands(
        commandTable()
            .command("mnuBuscar", "Buscar", "BotBuscar", " Buscar proveedores con el filtro introducido ",
                     "buscar", false,
                     [this] {
                         Buscar();
                         lvwVista->focusList();
                     })
            .command("mnuImprimir", "Imprimir ...", "BotImprimir", " Imprimir informe ", "imprimir", false,
                     [this] { reports::ImprimirConSeleccion(session_, reports::motor(), *this, this); })
            .separator("mnuSep1")
            .closeButton(" Salir "));

    CargarTiposEvaluacion();
    GuardarFiltro();
    CargarLista(MensajesProveedores::ErrorCargaAceptados());
}

ProveedoresAceptados::~ProveedoresAceptados() = default;

void ProveedoresAceptados::addFilter() {
    auto* etiqueta = new QLabel(QStringLiteral("Tipo de evaluación"), this);
    etiqueta->setGeometry(twipsRect(480, kArribaFiltro + 30, 1890, 285));
    cmbTie = new QComboBox(this);
    cmbTie->setObjectName(QStringLiteral("cmbTie"));
    cmbTie->setGeometry(twipsRect(2400, kArribaFiltro, 4200, 315));
    // The date row starts at 840 + 480 = 1320 and its boxes end at 1635, above the list at 2160.
    const int fila = kArribaFiltro + 480;
    auto* desde = new QLabel(QStringLiteral("Desde fecha"), this);
    desde->setGeometry(twipsRect(480, fila + 30, 1890, 285));
    dtpFDesde = fecha(*this, "dtpFDesde", chkFDesde, "chkFDesde", 2400, fila);
    auto* hasta = new QLabel(QStringLiteral("Hasta fecha"), this);
    hasta->setGeometry(twipsRect(4500, fila + 30, 1200, 285));
    dtpFHasta = fecha(*this, "dtpFHasta", chkFHasta, "chkFHasta", 5700, fila);
}

// The types present when the window opens, codes as item data: two types may share a name.
void ProveedoresAceptados::CargarTiposEvaluacion() {
    cmbTie->clear();
    // Code 0 stands for no restriction by type: CumpleFiltro compares types only when the stored
    // code is above zero.
    cmbTie->addItem(QStringLiteral("Todos"), 0);
    std::vector<TipoEvaluacion> tipos;
    const db::Status status = DatosProveedores::CargarTipos(session_.cnnConexion, tipos);
    for (const TipoEvaluacion& tipo : tipos) {
        cmbTie->addItem(tipo.descripcion, tipo.codigo);
    }
    cmbTie->setCurrentIndex(0);
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, MensajesProveedores::ErrorTiposAceptados(), status);
    }
}

void ProveedoresAceptados::GuardarFiltro() {
    // An unticked box gives a null date, which CumpleFiltro takes as an open end on that side.
    filtro_.desde = chkFDesde->isChecked() ? dtpFDesde->date() : QDate();
    filtro_.hasta = chkFHasta->isChecked() ? dtpFHasta->date() : QDate();
    filtro_.tipo = cmbTie->currentData().toInt();
    filtro_.nombreTipo = cmbTie->currentText();
}

void ProveedoresAceptados::Buscar() {
    setBusyPointer();
    GuardarFiltro();
    CargarLista();
    setDefaultPointer();
}

// Both limits are inclusive: from 1 March to 31 March, a supplier registered on 31 March passes
// and one of 1 April does not.
bool ProveedoresAceptados::CumpleFiltro(const QDate& alta, qint32 tipo) const {
    // A null QDate compares as earlier than a valid one, so without this test a supplier with no
    // date would pass a filter that has only an upper limit. With no date limits set, such a
    // supplier is still listed.
    if ((!filtro_.desde.isNull() || !filtro_.hasta.isNull()) && alta.isNull()) {
        return false;
    }
    if (!filtro_.desde.isNull() && alta < filtro_.desde) {
        return false;
    }
    if (!filtro_.hasta.isNull() && alta > filtro_.hasta) {
        return false;
    }
    return filtro_.tipo <= 0 || tipo == filtro_.tipo;
}

// Suppliers saved meanwhile by anyone are seen: the rows and the type names are read again, once.
void ProveedoresAceptados::CargarLista(const QString& fallo) {
    std::vector<ProveedorFila> proveedores;
    std::vector<TipoEvaluacion> tipos;
    db::Status status = DatosProveedores::CargarTipos(session_.cnnConexion, tipos);
    // If the types cannot be read, the suppliers are not asked for: the list gets no rows and the
    // status keeps the first failure.
    if (status.ok()) {
        status = DatosProveedores::CargarAceptados(session_.cnnConexion, proveedores);
    }
    const QHash<qint32, QString> descripciones = DatosProveedores::DescripcionesTipos(tipos);
    std::vector<ListRow> filas;
    for (const ProveedorFila& p : proveedores) {
        if (CumpleFiltro(p.PRODALT, p.TIE2COD)) {
            // The cells follow the column order given in the constructor. A type code missing from
            // the table gives an empty description, and a null date an empty cell.
            filas.push_back({p.PRO1COD,
                             kIcono,
                             {p.PRO1COD, p.PROCNOM, descripciones.value(p.TIE2COD),
                              p.PRODALT.isNull() ? QString() : db::toStoredDate(p.PRODALT), p.PROCSUM}});
        }
    }
    sortByCode(filas);
    // Buscar passes no text of its own and gets the general table message; the constructor passes
    // the one for opening the window.
    showRows(std::move(filas), status, fallo.isEmpty() ? DatabaseTexts::tableAccessFailure() : fallo);
    HabilitarImpresion();
}

void ProveedoresAceptados::HabilitarImpresion() {
    // The count is taken from the list itself, so this has to run after showRows; button and menu
    // item change together.
    const bool filas = lvwVista->count() > 0;
    comandos_->button(QStringLiteral("BotImprimir"))->setEnabled(filas);
    comandos_->item(QStringLiteral("mnuImprimir"))->setEnabled(filas);
}

} // namespace dovra
