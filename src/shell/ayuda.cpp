/*
 * Shows help topics in a text browser, beside a panel that holds either the topic tree or the
 * search page. intEstado decides what is seen: 0 hides the panel, 1 shows the tree and 2 the
 * search. MostrarPanel() turns that state into pictures and visibility, and ColocarControles()
 * turns it into geometry, so opening or closing the panel takes both. The tabs and small buttons
 * are plain labels whose clicks come through eventFilter(). Keys reach teclaPrevia() from that
 * filter or from keyPressEvent(), depending on the control with the focus.
 */
#include <shell/ayuda.h>

#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/sonidos.h>
#include <foundation/twips.h>

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextBrowser>
#include <QTreeWidget>

namespace dovra {
namespace {

constexpr int kAnchoPanel = 2775;
constexpr int kAnchoBanda = 495;
constexpr int kMargen = 300;

QPixmap imagen(const QString& key) {
    return QPixmap(picturePath(QStringLiteral("help/visor"), key));
}

QLabel* addPicture(QWidget* parent, const QString& name, const QRect& geometry, const QString& tip) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setToolTip(tip);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

QFrame* addFrame(QWidget* parent, const QString& name) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    return frame;
}

} // namespace

Ayuda::Ayuda(db::Connection& cnnConexion)
    : WindowBase({.name = QStringLiteral("Ayuda"),
                  .caption = QStringLiteral("Ayuda"),
                  .flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint,
                  .deleteOnClose = true,
                  .defaultPointerOnShow = false}),
      cnnConexion_(cnnConexion) {
    // The busy pointer stays until showEvent() has laid out the window and seen to its first page.
    setBusyPointer();
    setAutoFillBackground(true);
    QPalette blanco = palette();
    blanco.setColor(QPalette::Window, Qt::white);
    setPalette(blanco);

    // Never seen: the error window takes the viewer's title from them.
    labTitulo = new QLabel(QStringLiteral("Ayuda"), this);
    labTitulo->setObjectName(QStringLiteral("labTitulo"));
    labTitulo->hide();
    imgTitulo = new QLabel(this);
    imgTitulo->setObjectName(QStringLiteral("imgTitulo"));
    imgTitulo->setPixmap(QPixmap(picturePath(QStringLiteral("help"), QStringLiteral("titulo_ayuda"))));
    imgTitulo->hide();

    ConstruirPanel();

    fmeBanda = addFrame(this, QStringLiteral("fmeBanda"));
    fmeBanda->setAutoFillBackground(true);
    QPalette gris = fmeBanda->palette();
    gris.setColor(QPalette::Window, QColor(0xf8, 0xf8, 0xf8));
    fmeBanda->setPalette(gris);
    imgOcultar = addPicture(fmeBanda, QStringLiteral("imgOcultar"), QRect(twips(97), twips(120), 20, 20), {});

    rtbAyuda = new QTextBrowser(this);
    rtbAyuda->setObjectName(QStringLiteral("rtbAyuda"));
    rtbAyuda->setFrameShape(QFrame::NoFrame);
    rtbAyuda->setOpenLinks(false);
    // The width to wrap at is in pixels, so ColocarControles() sets it again whenever the layout
    // changes.
    rtbAyuda->setLineWrapMode(QTextEdit::FixedPixelWidth);

    // Has to come after the controls are built: one created later would not have the filter, and
    // its clicks and keys would pass unseen.
    for (QWidget* control : findChildren<QWidget*>()) {
        control->installEventFilter(this);
    }
    // Without tracking, a widget gets mouse moves only while a button is held, and the tabs would
    // not light up under the pointer. The tree is tracked through its viewport because that is the
    // widget that receives its mouse events.
    for (QWidget* tracked : {static_cast<QWidget*>(fmePestanas), static_cast<QWidget*>(picTemas),
                             static_cast<QWidget*>(picBusqueda), tvwVista->viewport()}) {
        tracked->setMouseTracking(true);
    }
    // Both lists keep the topic to load in column 0 under Qt::UserRole, so code that adds items
    // must store it there.
    connect(tvwVista, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { CargarTema(item->data(0, Qt::UserRole).toString()); });
    connect(lvwVista, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { CargarTema(item->data(0, Qt::UserRole).toString()); });
    connect(txtBusqueda, &QLineEdit::returnPressed, this, &Ayuda::BuscarTemas);

    rtbAyuda->setFocus();
    resize(twips(10815), twips(7110));
    // The panel starts closed; showEvent() applies this state to the controls.
    intEstado = 0;
    CargarArbolTemas();
}

void Ayuda::ConstruirPanel() {
    fmePestanas = addFrame(this, QStringLiteral("fmePestañas"));
    picTemas = addPicture(fmePestanas, QStringLiteral("picTemas"), twipsRect(120, 120, 1215, 330),
                          QStringLiteral(" Contenido agrupado en temas Alt+T "));
    picBusqueda = addPicture(fmePestanas, QStringLiteral("picBusqueda"), twipsRect(1320, 120, 1215, 330),
                             QStringLiteral(" Búsqueda de temas de ayuda Alt+B "));
    mostrarPestanas(QStringLiteral("TEM"), QStringLiteral("BUS"));

    fmeTemas = addFrame(fmePestanas, QStringLiteral("fmeTemas"));
    tvwVista = new QTreeWidget(fmeTemas);
    tvwVista->setObjectName(QStringLiteral("tvwVista"));
    tvwVista->setHeaderHidden(true);
    tvwVista->setColumnCount(1);
    // Each item reads whole: the column is as wide as the longest shown, and the tree scrolls sideways.
    tvwVista->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tvwVista->header()->setStretchLastSection(false);
    tvwVista->setFrameShape(QFrame::NoFrame);

    ConstruirBusqueda();
}

void Ayuda::ConstruirBusqueda() {
    fmeBusqueda = addFrame(fmePestanas, QStringLiteral("fmeBusqueda"));
    auto* palabras = new QLabel(QStringLiteral("Palabras de búsqueda"), fmeBusqueda);
    palabras->setObjectName(QStringLiteral("labBusqueda"));
    palabras->setGeometry(twipsRect(130, 60, 2400, 255));
    txtBusqueda = new QLineEdit(fmeBusqueda);
    txtBusqueda->setObjectName(QStringLiteral("txtBusqueda"));
    txtBusqueda->setGeometry(twipsRect(130, 330, 2070, 330));
    imgBuscar = addPicture(fmeBusqueda, QStringLiteral("imgBuscar"), twipsRect(2280, 330, 330, 330),
                           QStringLiteral(" Buscar temas Alt+F "));
    imgBuscar->setPixmap(imagen(QStringLiteral("buscar")));
    imgBuscar->setScaledContents(true);
    lvwVista = new QTreeWidget(fmeBusqueda);
    lvwVista->setObjectName(QStringLiteral("lvwVista"));
    lvwVista->setColumnCount(1);
    lvwVista->setHeaderLabels({QStringLiteral("Tema")});
    // The tree widget serves as a flat list here, so it needs no room for expand arrows.
    lvwVista->setRootIsDecorated(false);
    lvwVista->setFrameShape(QFrame::NoFrame);
}

// Sets both tabs at once, so that lighting one puts the other out. Callers use the _PU pictures
// for the tab chosen and the _UP ones for the tab under the pointer.
void Ayuda::mostrarPestanas(const QString& temas, const QString& busqueda) {
    picTemas->setPixmap(imagen(temas));
    picBusqueda->setPixmap(imagen(busqueda));
}

void Ayuda::MostrarPanel() {
    fmePestanas->setVisible(intEstado != 0);
    if (intEstado == 0) {
        imgOcultar->setPixmap(imagen(QStringLiteral("MOS")));
        imgOcultar->setToolTip(QStringLiteral("Mostrar Alt + O"));
        // The two pages need no change here, since they are children of the hidden panel and
        // vanish with it.
        return;
    }
    imgOcultar->setPixmap(imagen(QStringLiteral("OCU")));
    imgOcultar->setToolTip(QStringLiteral("Ocultar Alt + O"));
    fmeTemas->setVisible(intEstado == 1);
    fmeBusqueda->setVisible(intEstado != 1);
    intEstado == 1 ? mostrarPestanas(QStringLiteral("TEM_PU"), QStringLiteral("BUS"))
                   : mostrarPestanas(QStringLiteral("TEM"), QStringLiteral("BUS_PU"));
}

// Sizes are taken whole, so that a window smaller than the margins lays nothing out at a negative size.
void Ayuda::ColocarControles() {
    const int ancho = width();
    const int alto = height();
    const int panel = intEstado != 0 ? twips(kAnchoPanel) : 0;
    fmePestanas->setGeometry(0, 0, panel, alto);
    fmeBanda->setGeometry(panel, 0, twips(kAnchoBanda), alto);
    // At 15 twips to the pixel, the panel is 185 pixels wide, the band 33 and the margin 20. In a
    // window 721 wide the text starts at 238 and is 483 wide, wrapping at 463 to leave a margin on
    // the right. With the panel closed it starts at 53.
    const int izquierda = panel + twips(kAnchoBanda) + twips(kMargen);
    const int anchoPagina = std::abs(ancho - panel - twips(kAnchoBanda) - twips(kMargen));
    rtbAyuda->setGeometry(izquierda, twips(kMargen), anchoPagina, std::abs(alto - twips(kMargen)));
    rtbAyuda->setLineWrapColumnOrWidth(std::abs(anchoPagina - twips(kMargen)));
    // The top 600 twips of the panel belong to the tabs, which end at 450.
    const int altoPestana = std::abs(alto - twips(600));
    fmeTemas->setGeometry(0, twips(600), panel, altoPestana);
    fmeBusqueda->setGeometry(0, twips(600), panel, altoPestana);
    tvwVista->setGeometry(twips(130), twips(100), std::abs(panel - twips(130)),
                          std::abs(altoPestana - twips(100)));
    // The list starts at 750 to clear the search box, which ends at 660.
    lvwVista->setGeometry(twips(130), twips(750), std::abs(panel - twips(130)),
                          std::abs(altoPestana - twips(750)));
}

void Ayuda::AlternarPanel() {
    Sonidos::SonidoClic();
    // Goes by what is on the screen. A closed panel opens on the topics, even if the search was
    // the last page used.
    intEstado = fmePestanas->isVisible() && fmePestanas->width() > twips(100) ? 0 : 1;
    MostrarPanel();
    ColocarControles();
}

void Ayuda::MostrarPestanaTemas() {
    Sonidos::SonidoClic();
    // No layout follows, because the clicks and keys that lead here need the panel open already. A
    // caller with the panel closed would also have to call ColocarControles(), or it would keep a
    // width of 0. The same holds for the search tab.
    intEstado = 1;
    MostrarPanel();
    tvwVista->setFocus();
}

void Ayuda::MostrarPestanaBusqueda() {
    Sonidos::SonidoClic();
    intEstado = 2;
    MostrarPanel();
    txtBusqueda->setFocus();
}

void Ayuda::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Later shows change nothing but the pointer, so the panel and the page stay as the user left
    // them.
    if (booPrimeraActivacion) {
        booPrimeraActivacion = false;
        MostrarPanel();
        ColocarControles();
        // A topic loaded before the window is first shown is kept in place of the start page.
        if (rtbAyuda->document()->isEmpty()) {
            CargarPagina(QStringLiteral("Ayuda.rtf"));
        }
    }
    setDefaultPointer();
}

void Ayuda::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    ColocarControles();
}

// Lists the controls whose keys eventFilter() hands to teclaPrevia(). keyPressEvent() uses the
// same list to avoid handling a key twice, so a new control that takes keys belongs here.
bool Ayuda::esControlConTeclado(const QObject* control) const {
    return control &&
           (control == tvwVista || control == txtBusqueda || control == lvwVista || control == rtbAyuda);
}

// The window sees every key before its controls do: the control with the focus still gets it, unless it
// closes the window.
bool Ayuda::teclaPrevia(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (!(key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
        return false;
    }
    switch (key.key()) {
    case Qt::Key_T:
        // T and B change the page of an open panel but do not open a closed one, which is left to
        // O. F needs the search page itself.
        if (intEstado != 0) {
            MostrarPestanaTemas();
        }
        break;
    case Qt::Key_B:
        if (intEstado != 0) {
            MostrarPestanaBusqueda();
        }
        break;
    case Qt::Key_F:
        if (intEstado == 2) {
            BuscarTemas();
        }
        break;
    case Qt::Key_O:
        AlternarPanel();
        break;
    default:
        break;
    }
    return false;
}

// Serves the keys pressed while the focus is on a control outside esControlConTeclado(). Without
// that test, an Alt+O that the tree passes on would switch the panel twice and leave it as it was.
void Ayuda::keyPressEvent(QKeyEvent* event) {
    // A key that a control passed on has been seen by the window already.
    if (!esControlConTeclado(focusWidget()) && teclaPrevia(*event)) {
        return;
    }
    // QDialog answers Escape with reject(), so that key is kept from it.
    if (event->key() != Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
    }
}

bool Ayuda::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (esControlConTeclado(watched)) {
            // True stops the event here; on false the control receives the key as usual.
            return teclaPrevia(static_cast<const QKeyEvent&>(*event));
        }
        break;
    case QEvent::MouseButtonPress:
        if (watched == picTemas) {
            mostrarPestanas(QStringLiteral("TEM_PU"), QStringLiteral("BUS"));
            MostrarPestanaTemas();
            return true;
        }
        if (watched == picBusqueda) {
            mostrarPestanas(QStringLiteral("TEM"), QStringLiteral("BUS_PU"));
            MostrarPestanaBusqueda();
            return true;
        }
        if (watched == imgOcultar) {
            AlternarPanel();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // The search runs when the button is released, while the tabs and imgOcultar act on the
        // press.
        if (watched == imgBuscar) {
            BuscarTemas();
            return true;
        }
        break;
    case QEvent::MouseButtonDblClick:
        // The second click on the picture is no second toggle.
        if (watched == imgOcultar) {
            return true;
        }
        // A single click on the band does nothing; a double click opens or closes the panel.
        if (watched == fmeBanda) {
            AlternarPanel();
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (watched == picTemas) {
            mostrarPestanas(QStringLiteral("TEM_UP"), QStringLiteral("BUS"));
        } else if (watched == picBusqueda) {
            mostrarPestanas(QStringLiteral("TEM"), QStringLiteral("BUS_UP"));
        } else if (watched == fmePestanas || watched == tvwVista->viewport()) {
            // Leaving a tab is not watched for. A move over the panel or tree around it is what
            // puts its light out.
            mostrarPestanas(QStringLiteral("TEM"), QStringLiteral("BUS"));
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dovra
