/*
 * Builds the window shared by the two incidence lists out of pieces that a derived window calls in
 * turn. addList keeps the list's top and height, from which addLegend places the pictures, and
 * addCommands keeps the names of the open command, which HabilitarBotones looks up; so addList
 * comes first and HabilitarBotones after addCommands. Measures are given in twips and turned into
 * pixels when widgets are placed. To print, the window hands itself to ImprimirConSeleccion as the
 * report's owner, and ImprimirInforme runs the report with the lists' print error.
 */
#include <incidences/lista_incidencias_ventana.h>

#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/twips.h>
#include <reports/ejecutar_informe.h>
#include <reports/motor.h>
#include <reports/seleccion_impresora.h>

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <algorithm>
#include <utility>

namespace dovra {
namespace {

// Window size in twips; the frame is fixed, so the places worked out below need no update on
// resizing.
constexpr int kAncho = 12000;
constexpr int kAlto = 8880;
// Where the button column starts: the list runs from 600 twips to 720 before it.
constexpr int kIzquierdaBotones = 10440;
// Wide enough for any 32-bit number: the number column sorts as numbers whatever the shown padding.
constexpr int kRellenoOrden = 10;
// A date column holds a whole date of two-digit day and month.
constexpr int kAnchoFecha = 1200;
constexpr int kImagenLeyenda = 240;
constexpr int kTextoLeyenda = 300; // from a legend picture's left to its caption's

const QString kErrorCarga = DatabaseTexts::tableAccessFailure();

} // namespace

// Acts just when the active view is a tree view; for another view the cast gives null and nothing
// changes. Columns already wide enough keep their width, so it can be called again without harm to
// them.
void fitColumnsToHeads(RegisterList& lista) {
    if (auto* informe = qobject_cast<QTreeView*>(lista.activeView())) {
        QHeaderView& cabeceras = *informe->header();
        for (int columna = 0; columna < cabeceras.count(); ++columna) {
            cabeceras.resizeSection(columna,
                                    qMax(cabeceras.sectionSize(columna), cabeceras.sectionSizeHint(columna)));
        }
    }
}

// Hands over the frame's data alone; the list, the commands and the legend are added afterwards
// through the methods below.
ListaIncidenciasVentana::ListaIncidenciasVentana(Session& session, const Ventana& ventana)
    : RegisterWindow(session, {.window = {.name = ventana.nombre,
                                          .caption = ventana.titulo,
                                          .flags = kFixedWindow,
                                          .widthTwips = kAncho,
                                          .heightTwips = kAlto,
                                          .helpKey = ventana.ayuda,
                                          .deleteOnClose = true},
                               .title = ventana.titulo,
                               .titlePicture = ventana.imagenTitulo,
                               .buttonsLeft = kIzquierdaBotones,
                               .multipleSelection = false,
                               .controlsAbove = true}) {}

ListaIncidenciasVentana::~ListaIncidenciasVentana() = default;

// The window is the label's parent and deletes it, so callers need not keep the pointer.
QLabel* ListaIncidenciasVentana::etiqueta(const QString& texto, int x, int y, int ancho) {
    auto* label = new QLabel(texto, this);
    label->setGeometry(twipsRect(x, y, ancho, 240));
    return label;
}

void ListaIncidenciasVentana::addList(int arriba, int alto, const QString& origen, const QString& detector,
                                      const QHash<QString, QIcon>& imagenes) {
    arribaLista_ = arriba;
    altoLista_ = alto;
    // Rows must bring their ten cells in this order. The printed table reads cells 0, 1 and 4 to 8
    // by position, in this same order, so moving a column here affects the report as well.
    frame().columns = {{QStringLiteral("Código"), {}, 900, ColumnKind::PaddedCode, kRellenoOrden},
                       {QStringLiteral("Fecha alta"), {}, kAnchoFecha, ColumnKind::Date},
                       {origen, {}, 1720},
                       {detector, {}, 1720},
                       {QStringLiteral("G."), {}, 375},
                       {QStringLiteral("VR"), {}, 400},
                       {QStringLiteral("F. Val. Res."), {}, kAnchoFecha, ColumnKind::Date},
                       {QStringLiteral("VG"), {}, 400},
                       {QStringLiteral("F. Val. Ger."), {}, kAnchoFecha, ColumnKind::Date},
                       {QString(), {}, 300, ColumnKind::Picture}};
    // The third value is a width: 9720 from 600 ends at 10320, which leaves 120 before the
    // buttons.
    frame().list = QRect(600, arriba, kIzquierdaBotones - 720, alto);
    frame().pictures = imagenes;
    // The base builds the list from the frame, so columns, place and pictures are set before it.
    // The call is qualified because this class's own addList hides the base one. Fitting the heads
    // comes last, as it measures the finished view.
    RegisterWindow::addList();
    fitColumnsToHeads(*lvwVista);
}

// The search button also moves the focus to the list, so the user can go on with the keyboard; the
// popup's search runs the search alone. The space key is tied to the open item and so runs the
// same action as its button.
void ListaIncidenciasVentana::addCommands(Ordenes ordenes) {
    const OrdenFila& abrir = ordenes.abrir;
    // Stored as strings because HabilitarBotones needs both names long after the table has been
    // built.
    itemAbrir_ = QLatin1String(abrir.item);
    botonAbrir_ = QLatin1String(abrir.boton);
    // A copy for the lambda to capture: ordenes is a parameter and is gone when the button is
    // pressed.
    const auto buscar = ordenes.buscar;
    frame().folder = ordenes.carpeta;
    setCommands(
        commandTable()
            .command("", "", "BotBuscar", ordenes.ayudaBuscar, "buscar", false,
                     [this, buscar] {
                         buscar();
                         lvwVista->focusList();
                     })
            .command(abrir.item, abrir.titulo, abrir.boton, abrir.ayuda, abrir.dibujo, false,
                     ordenes.abrirFila)
            .key(QKeyCombination(Qt::Key_Space), itemAbrir_)
            .opens(itemAbrir_)
            .separator("mnuSep1")
            .command("mnuBuscar", "Buscar", "", "", nullptr, false, buscar)
            .separator("mnuSep2")
            .command("mnuImprimir", ordenes.tituloImprimir, "BotImprimir", " Imprimir informe ", "imprimir",
                     false,
                     [this] { reports::ImprimirConSeleccion(session_, reports::motor(), *this, this); })
            .command("mnuExportar", "Exportar", "BotExportar", " Exportar a Excel ", "exportar", false,
                     ordenes.exportar)
            .separator("mnuSep3")
            .closeButton(" Salir "));
}

// The kinds share the width under the list in cells of equal width, as many to a line as let every caption
// be read whole.
void ListaIncidenciasVentana::addLegend(const QList<Leyenda>& leyenda) {
    // Pictures and captions are created first and placed later, since the cell width depends on
    // the size hints of all the captions.
    QList<std::pair<QLabel*, QLabel*>> tipos;
    for (const Leyenda& tipo : leyenda) {
        auto* imagen = new QLabel(this);
        imagen->setObjectName(QLatin1String(tipo.nombre));
        imagen->setPixmap(QPixmap(tipo.imagen));
        tipos.append(std::pair(imagen, new QLabel(QString::fromUtf8(tipo.texto), this)));
    }
    // Cell width in twips: 9840 shared by four kinds gives 2460, of which 2160 are left for the
    // caption after the picture.
    const auto paso = [](qsizetype porLinea) { return (kIzquierdaBotones - 600) / int(porLinea); };
    const auto caben = [&tipos, &paso](qsizetype porLinea) {
        return std::all_of(tipos.cbegin(), tipos.cend(), [&paso, porLinea](const auto& tipo) {
            return tipo.second->sizeHint().width() <= twips(paso(porLinea) - kTextoLeyenda);
        });
    };
    // Starts with all kinds on one line and takes one off until the captions fit. It stops at one
    // per line even if a caption is still too wide. With no kinds porLinea is 0, but neither loop
    // runs, so paso never divides by it.
    qsizetype porLinea = tipos.size();
    while (porLinea > 1 && !caben(porLinea)) {
        --porLinea;
    }
    const int arriba = arribaLista_ + altoLista_ + 180;
    for (qsizetype i = 0; i < tipos.size(); ++i) {
        const int izquierda = 600 + int(i % porLinea) * paso(porLinea);
        const int y = arriba + int(i / porLinea) * 300;
        tipos.at(i).first->setGeometry(twipsRect(izquierda, y, kImagenLeyenda, kImagenLeyenda));
        tipos.at(i).second->setGeometry(
            twipsRect(izquierda + kTextoLeyenda, y, paso(porLinea) - kTextoLeyenda, 240));
    }
}

// izquierda runs in pixels, as the size hints do, so the twips figures are converted before being
// added. The pointers in opciones.botones must point at the window's members: the new buttons are
// written through them.
QGroupBox* ListaIncidenciasVentana::marcoOpciones(const QString& titulo, const QPoint& sitio, int ancho,
                                                  const Opciones& opciones) {
    auto* marco = new QGroupBox(titulo, this);
    int izquierda = twips(120);
    for (std::size_t i = 0; i < opciones.textos.size(); ++i) {
        auto* opcion = new QRadioButton(QString::fromUtf8(opciones.textos[i]), marco);
        // The pattern is numbered from 1, so a name such as "opt%1" gives opt1, opt2 and opt3.
        opcion->setObjectName(QString::fromLatin1(opciones.nombre).arg(i + 1));
        opcion->setGeometry(izquierda, twips(300), opcion->sizeHint().width(), twips(270));
        izquierda += opcion->width();
        *opciones.botones[i] = opcion;
    }
    (*opciones.botones.back())->setChecked(true);
    // The width is set after the options are placed, when their right end is known; the frame
    // grows past ancho rather than cut the last one.
    marco->setGeometry(twips(sitio.x()), twips(sitio.y()), qMax(twips(ancho), izquierda + twips(120)),
                       twips(660));
    return marco;
}

// Depends on the current row count, so it has to be called again after a load. The names must be
// those in the command table, because the button and the item found are used without a null check.
void ListaIncidenciasVentana::HabilitarBotones() {
    const bool hay = lvwVista->count() > 0;
    for (const QString& boton : {botonAbrir_, QStringLiteral("BotImprimir"), QStringLiteral("BotExportar")}) {
        comandos_->button(boton)->setEnabled(hay);
    }
    for (const QString& item : {itemAbrir_, QStringLiteral("mnuImprimir"), QStringLiteral("mnuExportar")}) {
        comandos_->item(item)->setEnabled(hay);
    }
}

void ListaIncidenciasVentana::MostrarErrorCarga(const ErrorInfo& error) {
    Ficheros::MostrarError(this, true, kErrorCarga, error);
}

QString ListaIncidenciasVentana::fechaCorta(const std::optional<QDate>& fecha) {
    return fecha ? General::shortDateText(*fecha) : QString();
}

// The fallback agrees with marcoOpciones, which checks the last option. The three pointers must
// already be set, as they are followed unchecked.
QString ListaIncidenciasVentana::opcionElegida(const std::array<const QRadioButton*, 3>& opciones) {
    for (const QRadioButton* opcion : opciones) {
        if (opcion->isChecked()) {
            return opcion->text();
        }
    }
    return opciones.back()->text();
}

// Passes the window twice: as the parent for messages and as the owner of the report.
void ListaIncidenciasVentana::ImprimirInforme() {
    reports::EjecutarInforme(this, *this, reports::listPrintFailure());
}

} // namespace dovra
