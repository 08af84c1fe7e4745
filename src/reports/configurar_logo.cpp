/*
 * Lets the user choose the logo, header height and bottom margin of printed reports, try them on a
 * test page and store them. The choices live in logo_ and the two sliders until Aceptar writes
 * them to ACCPAR and to the shared print engine imp_. A test print lends them to the engine only
 * while it runs, then puts the engine's own values back. Examinar replaces the logo shown,
 * Restablecer moves only the sliders, and closing passes through closeEvent, which ends a preview
 * this window owns.
 */
#include <reports/configurar_logo.h>

#include <db/recordset.h>
#include <foundation/consultas.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/parametros.h>
#include <foundation/permissions.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <reports/imprimir.h>
#include <reports/motor.h>
#include <reports/pagina.h>
#include <reports/seleccion_impresora.h>

#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace dovra::reports {

namespace {

constexpr int kAncho = 9855;
constexpr int kAlto = 5280;

const QString kOrigen = QStringLiteral("Dovra.ConfigurarLogo");
const QString kFiltro = QStringLiteral(
    "Todos los archivos (*.*);;Mapas de bits (*.bmp);;Archivos de iconos (*.ico);;"
    "Archivos de cursor (*.cur);;Archivos de longitud codificada (*.rle);;Metarchivos (*.wmf);;"
    "Metarchivos mejorados (*.emf);;Archivos GIF (*.gif);;Archivos JPEG (*.jpg)");

// Builds the slider shared by both frames, which differ only in range. Each range used here spans
// 5000, so a tick every 500 makes ten intervals. The slider belongs to its frame, which deletes
// it.
QSlider* Deslizador(QWidget& marco, const QString& nombre, int minimo, int maximo) {
    auto* deslizador = new QSlider(Qt::Horizontal, &marco);
    deslizador->setObjectName(nombre);
    deslizador->setGeometry(twipsRect(120, 330, 3480, 495));
    deslizador->setRange(minimo, maximo);
    deslizador->setSingleStep(10);
    deslizador->setPageStep(100);
    deslizador->setTickInterval(500);
    deslizador->setTickPosition(QSlider::TicksBelow);
    return deslizador;
}

// The engine's print parameters, set aside while the test page borrows their place.
struct ValoresMotor {
    // Copies the three values on construction, so it must be created before the engine's fields
    // are overwritten.
    explicit ValoresMotor(const Imprimir& imp)
        : logo(imp.imgLogo), altura(imp.lonAlturaCabecera), margen(imp.lonMargenInferior) {}
    // Has to be called explicitly: no destructor does it, so a return added between the copy and
    // this call would leave the test values in the engine.
    void Devolver(Imprimir& imp) const {
        imp.imgLogo = logo;
        imp.lonAlturaCabecera = altura;
        imp.lonMargenInferior = margen;
    }
    QImage logo;
    int altura;
    int margen;
};

} // namespace

const QString ConfigurarLogo::kTitulo = QStringLiteral("Configurar logotipo de impresión");

ConfigurarLogo::ConfigurarLogo(Session& session, Imprimir& imp, QWidget* parent)
    : WindowBase({.name = QStringLiteral("ConfigurarLogo"),
                  .caption = kTitulo,
                  .flags = kFixedWindow,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("CON_LOG")},
                 parent),
      session_(session), imp_(imp) {
    setBusyPointer();
    addTitleBand(kTitulo, QPixmap(picturePath(QStringLiteral("reports"), QStringLiteral("titulo_logo"))));

    // These two calls create the label, sliders and buttons that the rest of the constructor uses,
    // so they must come first.
    ConstruirMarcos();
    ConstruirBotones();

    addHelpPicture();

    // Without write permission the values can be seen but not changed or stored. The test page and
    // Cancelar stay available.
    if (!Consultas::PermisoEscritura(session_, QStringLiteral("CON_LOG"))) {
        for (QWidget* control :
             std::initializer_list<QWidget*>{BotAceptar, BotExaminar, botRestab, sldAltura, sldInferior}) {
            control->setEnabled(false);
        }
    }
    MostrarLogo({imp_.imgLogo, false});
    // A stored value outside a slider's range shows at the nearer end, and is stored so by Aceptar.
    sldAltura->setValue(imp_.lonAlturaCabecera);
    sldInferior->setValue(imp_.lonMargenInferior);
}

void ConfigurarLogo::ConstruirMarcos() {
    auto* marcoLogo = new QGroupBox(QStringLiteral("Logotipo de impresión seleccionado"), this);
    marcoLogo->setObjectName(QStringLiteral("fraLogo"));
    marcoLogo->setGeometry(twipsRect(120, 660, 7575, 3000));
    // The picture shows at its own size, or smaller where it does not fit the inner frame.
    auto* interior = new QWidget(marcoLogo);
    interior->setObjectName(QStringLiteral("picLogo"));
    interior->setGeometry(twipsRect(120, 300, 7335, 2295));
    ImgLogo = new QLabel(interior);
    ImgLogo->setObjectName(QStringLiteral("ImgLogo"));
    auto* pista = new QLabel(marcoLogo);
    pista->setObjectName(QStringLiteral("imgPista"));
    pista->setPixmap(QPixmap(QStringLiteral(":/dovra/dialogos/informacion.png")));
    pista->setScaledContents(true);
    pista->setGeometry(twipsRect(120, 2655, 240, 240));
    auto* textoPista = new QLabel(
        QStringLiteral("Pulse el botón Examinar para seleccionar un archivo de imagen"), marcoLogo);
    textoPista->setObjectName(QStringLiteral("labPista"));
    textoPista->setGeometry(twipsRect(480, 2655, 6900, 255));

    auto* marcoAltura = new QGroupBox(QStringLiteral("Altura de la cabecera"), this);
    marcoAltura->setObjectName(QStringLiteral("fraAltura"));
    marcoAltura->setGeometry(twipsRect(120, 3780, 3720, 1140));
    // The lower bound of 100 keeps the header height above zero, and likewise 720 below for the
    // bottom margin.
    sldAltura = Deslizador(*marcoAltura, QStringLiteral("sldAltura"), 100, 5100);

    auto* marcoInferior = new QGroupBox(QStringLiteral("Margen inferior"), this);
    marcoInferior->setObjectName(QStringLiteral("fraInferior"));
    marcoInferior->setGeometry(twipsRect(3975, 3780, 3720, 1140));
    sldInferior = Deslizador(*marcoInferior, QStringLiteral("sldInferior"), 720, 5720);
}

void ConfigurarLogo::ConstruirBotones() {
    int fila = 0;
    // Each call places its button one row lower, so the order of the calls is the order on screen.
    // Rows are 660 twips apart for buttons 600 high: the first starts at 720, the second at 1380
    // and the fifth at 3360.
    auto boton = [this, &fila](const QString& nombre, const QString& imagen, const QString& accesible,
                               const QString& consejo, auto accion) {
        QPushButton* nuevo =
            addPictureButton(*this, nombre, imagen, accesible, twipsRect(8160, 720 + fila * 660, 600, 600));
        nuevo->setToolTip(consejo);
        connect(nuevo, &QPushButton::clicked, this, accion);
        ++fila;
        return nuevo;
    };
    BotAceptar =
        boton(QStringLiteral("BotAceptar"), QStringLiteral(":/dovra/dialogos/aceptar.png"),
              QStringLiteral("Aceptar"), QStringLiteral(" Aceptar selección "), &ConfigurarLogo::Aceptar);
    BotExaminar = boton(QStringLiteral("BotExaminar"), QStringLiteral(":/dovra/reports/examinar.png"),
                        QStringLiteral("Examinar"), QStringLiteral(" Seleccionar un archivo de imagen "),
                        &ConfigurarLogo::Examinar);
    BotImprimir = boton(QStringLiteral("BotImprimir"), QStringLiteral(":/dovra/reports/imprimir.png"),
                        QStringLiteral("Imprimir hoja de prueba"),
                        QStringLiteral(" Imprimir hoja de prueba "), &ConfigurarLogo::ImprimirHojaPrueba);
    botRestab = boton(QStringLiteral("botRestab"), QStringLiteral(":/dovra/reports/restablecer.png"),
                      QStringLiteral("Restablecer"), QStringLiteral(" Restablecer valores por defecto "),
                      &ConfigurarLogo::Restablecer);
    BotCancelar = boton(QStringLiteral("BotCancelar"), QStringLiteral(":/dovra/dialogos/cancelar.png"),
                        QStringLiteral("Cancelar"), QStringLiteral(" Cancelar selección "), &QWidget::close);
}

// The window edits the engine that motor() returns, so what Aceptar changes there applies to
// whatever else prints through it.
ConfigurarLogo& ConfigurarLogo::Mostrar(Session& session) {
    return *showSingle<ConfigurarLogo>([&session] { return new ConfigurarLogo(session, motor()); });
}

// Keeps the full-size picture in logo_ and scales only the copy on screen, so storing and test
// printing do not lose detail. A null image leaves the label empty.
void ConfigurarLogo::MostrarLogo(LogoImpresion logo) {
    logo_ = std::move(logo);
    // The whole picture, as it prints: a picture larger than its box is shown smaller, in its own
    // proportions.
    QPixmap dibujo = QPixmap::fromImage(logo_.imagen);
    const QSize caja = ImgLogo->parentWidget()->size();
    if (!dibujo.isNull() && (dibujo.width() > caja.width() || dibujo.height() > caja.height())) {
        // Scaling to device pixels keeps the picture sharp on dense screens. For a box of 489 by
        // 153 and a ratio of 2, the picture is fitted into 978 by 306 pixels, and setting the
        // ratio on it brings it back to at most 489 by 153 on screen.
        const qreal escala = ImgLogo->devicePixelRatioF();
        dibujo = dibujo.scaled(caja * escala, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        dibujo.setDevicePixelRatio(escala);
    }
    ImgLogo->setPixmap(dibujo);
    // The label has no layout to size it, so it must be fitted to each new picture.
    ImgLogo->adjustSize();
}

// Changes only what this window shows; the engine and the database keep their logo until Aceptar.
void ConfigurarLogo::Examinar() {
    // The chooser opens where the logo shown was read from, else beside the database.
    const QString carpeta = !carpetaLogo_.isEmpty() ? carpetaLogo_
                            : !Parametros::strRutaBD.isEmpty()
                                ? QFileInfo(Parametros::strRutaBD).absolutePath()
                                : QString();
    const QString fichero = Consultas::SeleccionarFichero(this, kFiltro, carpeta);
    // An empty name means no file was chosen, and the present logo stays.
    if (fichero.isEmpty()) {
        return;
    }
    QString motivo;
    LogoImpresion leido = LeerLogo(fichero, motivo);
    // A null image marks a failed read, with motivo passed on as the detail. Returning here keeps
    // both the previous logo and the folder remembered for the chooser.
    if (leido.imagen.isNull()) {
        Ficheros::MostrarError(this, true,
                               QStringLiteral("El formato del archivo de imagen no es válido o no ha sido "
                                              "posible abrir el archivo seleccionado"),
                               ErrorInfo(db::errors::kUnspecified, motivo, kOrigen));
        return;
    }
    carpetaLogo_ = QFileInfo(fichero).absolutePath();
    MostrarLogo(std::move(leido));
}

// Leaves the logo alone and stores nothing: the default values take effect only through Aceptar.
void ConfigurarLogo::Restablecer() {
    sldAltura->setValue(pagina::kAlturaCabeceraPredeterminada);
    sldInferior->setValue(pagina::kMargenInferiorPredeterminado);
}

// Converts the logo to file bytes, saves them with the margins, and closes only if both steps
// worked. After an error the window stays open with the user's choices intact.
void ConfigurarLogo::Aceptar() {
    setBusyPointer();
    const QByteArray fichero = FicheroLogo(logo_);
    // An empty conversion result becomes an error before the database is touched, so an empty logo
    // never replaces the stored one.
    const ErrorInfo error =
        fichero.isEmpty()
            ? ErrorInfo(db::errors::kUnspecified,
                        QStringLiteral("No se ha podido convertir el logotipo en un fichero de imagen."),
                        kOrigen)
            : ErrorInfo(GuardarParametros(fichero));
    if (!error.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error inesperado. Se ha producido un error al guardar el logotipo seleccionado."),
            error);
        return;
    }
    // The running program prints from now on what the next start will read from the row.
    imp_.imgLogo = QImage::fromData(fichero);
    setDefaultPointer();
    close();
}

// Writes the logo bytes and both margins to the row in one update. The engine's logo is not
// touched here: Aceptar sets it after a success status.
db::Status ConfigurarLogo::GuardarParametros(const QByteArray& fichero) {
    db::Recordset parametros;
    db::Status estado = parametros.open(
        session_.cnnConexion, QStringLiteral("SELECT PARCLOL, PARCLOG, PARNALC, PARNMIN FROM ACCPAR"), {},
        db::LockType::Optimistic);
    if (!estado.ok()) {
        return estado;
    }
    // The running program takes the margins even when the row then cannot be written.
    imp_.lonAlturaCabecera = sldAltura->value();
    imp_.lonMargenInferior = sldInferior->value();
    // PARCLOL holds the byte count of the data in PARCLOG, so the two must be written together
    // from the same array.
    for (const auto& [columna, valor] :
         {std::pair{QStringLiteral("PARCLOL"), QVariant(qint64(fichero.size()))},
          std::pair{QStringLiteral("PARCLOG"), QVariant(fichero)},
          std::pair{QStringLiteral("PARNALC"), QVariant(imp_.lonAlturaCabecera)},
          std::pair{QStringLiteral("PARNMIN"), QVariant(imp_.lonMargenInferior)}}) {
        // The first column that fails ends the method before update() is reached.
        if (estado = parametros.setValue(columna, valor); !estado.ok()) {
            return estado;
        }
    }
    return parametros.update();
}

void ConfigurarLogo::ImprimirHojaPrueba() {
    ImprimirConSeleccion(session_, imp_, *this, this);
}

// Prints with the values on screen, accepted or not, by placing them in the engine for the length
// of one EjecutarInforme call.
void ConfigurarLogo::ImprimirInforme() {
    setBusyPointer();
    const ValoresMotor programa(imp_);
    imp_.imgLogo = logo_.imagen;
    imp_.lonAlturaCabecera = sldAltura->value();
    imp_.lonMargenInferior = sldInferior->value();
    const PrintStatus resultado = imp_.EjecutarInforme(*this);
    // Restoring comes before the result is looked at, so a failed print also leaves the engine
    // with its own logo and margins.
    programa.Devolver(imp_);
    if (!resultado.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error de impresión. Se ha producido un error al imprimir la hoja de prueba."),
            resultado);
    }
    setDefaultPointer();
}

// Draws the single test page from top to bottom. The body line follows the header directly, so the
// user can see where report text starts with the chosen header height.
void ConfigurarLogo::DibujarInforme(Imprimir& imp) {
    imp.strTitulo = QStringLiteral("HOJA DE PRUEBA");
    imp.strSubtitulo = General::NormalizarFecha(QDate::currentDate().toString(Qt::ISODate));
    imp.ImprimirCabecera();
    imp.ImprimirLinea(QStringLiteral("Aquí empieza el cuerpo del informe ..."));
    imp.CalcularTotalPaginas(1, false);
    imp.ImprimirPie();
}

// Goes through the buttons' click(), which does nothing on a disabled button: without write
// permission Enter cannot store anything. Escape takes the same path as pressing Cancelar.
void ConfigurarLogo::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        BotAceptar->click();
        break;
    case Qt::Key_Escape:
        BotCancelar->click();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void ConfigurarLogo::closeEvent(QCloseEvent* event) {
    // The engine is shared, so the preview is closed only when it belongs to this window; one
    // opened by another report stays.
    if (imp_.Propietario() == this) {
        imp_.CerrarVistaPreliminar();
    }
    QWidget::closeEvent(event);
}

} // namespace dovra::reports
