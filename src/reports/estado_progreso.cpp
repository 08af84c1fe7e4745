/*
 * Builds the small progress window that the export and import windows share, and redraws it when
 * they report a step. The bar is a picture inside a frame that clips it, so moving its left edge
 * from -kAnchoBarra to 0 makes it appear to fill up. The derived classes do the counting and hand
 * position and text to Mostrar.
 */
#include <reports/estado_progreso.h>

#include <foundation/twips.h>

#include <QFrame>
#include <QLabel>

namespace dovra::reports {

namespace {

constexpr int kAncho = 6240;
constexpr int kAlto = 2040;
constexpr int kAltoBarra = 345;
constexpr int kAltoCaja = 300;

// twips() rounds towards zero below 0; the bar's left edge is mostly negative.
int Pixeles(int valor) {
    // Converting the positive value and negating it gives -200 the same size in pixels as 200.
    return valor < 0 ? -twips(-valor) : twips(valor);
}

} // namespace

EstadoProgreso::EstadoProgreso(const QString& nombre, const QString& texto, const QString& imagen,
                               const QString& porcentaje, Qt::Alignment alineacion, QWidget* parent)
    : WindowBase({.name = nombre,
                  .caption = texto,
                  .flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::CustomizeWindowHint,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .defaultPointerOnShow = false,
                  .centring = Centring::OnShow},
                 parent) {
    addTitleBand({});

    auto* icono = new QLabel(this);
    icono->setObjectName(QStringLiteral("imgIcono"));
    icono->setPixmap(QPixmap(imagen));
    icono->setGeometry(twipsRect(240, 780, 915, 915));

    labMensajes = new QLabel(texto, this);
    labMensajes->setObjectName(QStringLiteral("labMensajes"));
    labMensajes->setGeometry(twipsRect(1380, 780, kAnchoCaja, 495));
    labMensajes->setWordWrap(true);
    labMensajes->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    picBarra = new QFrame(this);
    picBarra->setObjectName(QStringLiteral("picBarra"));
    picBarra->setGeometry(twipsRect(1380, 1395, kAnchoCaja, kAltoCaja));
    picBarra->setFrameStyle(QFrame::Box | QFrame::Plain);
    picBarra->setAutoFillBackground(true);
    QPalette blanca = picBarra->palette();
    blanca.setColor(QPalette::Window, Qt::white);
    blanca.setColor(QPalette::WindowText, Qt::gray);
    picBarra->setPalette(blanca);

    imgBarra = new QLabel(picBarra);
    imgBarra->setObjectName(QStringLiteral("imgBarra"));
    imgBarra->setPixmap(QPixmap(QStringLiteral(":/dovra/reports/barra.png")));
    imgBarra->setScaledContents(true);

    // The text lies over the bar in the same frame: the label covers the whole frame, is
    // see-through and is raised above the picture, so that it stays readable while the bar passes
    // beneath.
    labPor = new QLabel(porcentaje, picBarra);
    labPor->setObjectName(QStringLiteral("labPor"));
    labPor->setGeometry(0, 0, picBarra->width(), picBarra->height());
    labPor->setAlignment(alineacion | Qt::AlignVCenter);
    labPor->setAttribute(Qt::WA_TranslucentBackground);
    QPalette negra = labPor->palette();
    negra.setColor(QPalette::WindowText, Qt::black);
    labPor->setPalette(negra);
    labPor->raise();

    // Starts fully to the left, outside the frame; izquierda_ must match the picture's real place,
    // as Mostrar compares against it.
    izquierda_ = -kAnchoBarra;
    imgBarra->setGeometry(Pixeles(izquierda_), 0, twips(kAnchoBarra), twips(kAltoBarra));
}

// Left empty so that Escape, which a dialog turns into reject, does not take the window away while
// the work goes on.
void EstadoProgreso::reject() {}

void EstadoProgreso::Mostrar(int izquierda, const QString& texto) {
    bool cambio = false;
    if (izquierda != izquierda_) {
        izquierda_ = izquierda;
        imgBarra->move(Pixeles(izquierda_), 0);
        cambio = true;
    }
    if (labPor->text() != texto) {
        labPor->setText(texto);
        cambio = true;
    }
    // Repaints only after a real change, as many steps may give the same percentage and pixel.
    // repaint() draws at once, whereas update() would wait for the event loop, which a long run
    // does not reach between steps.
    if (cambio && isVisible()) {
        picBarra->repaint();
    }
}

} // namespace dovra::reports
