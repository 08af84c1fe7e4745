/*
 * Shows a modal dialog with two tabs, one for start-up and the wait on the login screen, one for
 * sounds, and stores the choices in the settings file. The constructor builds the controls first
 * and then fills them from the stored settings. Aceptar checks the seconds, has
 * AplicarConfiguracion write the settings and update the values the running program uses, and
 * closes; cancelling closes without writing. Loading and saving walk the same table of sounds, so
 * both use the same entries.
 */
#include <shell/configurar_aplicacion.h>

#include <foundation/ficheros.h>
#include <foundation/numeric_text.h>
#include <foundation/parametros.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/sonidos.h>
#include <foundation/twips.h>
#include <shell/inicio_sesion.h>

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QValidator>

namespace dovra {
namespace {

constexpr int kAncho = 7890;
constexpr int kAlto = 4905;
// The largest value a qint16 holds, the type the wait is converted to before it is stored; the
// validator and the error message share it.
constexpr int kMaximoSegundos = 32767;
const QString kTitulo = QStringLiteral("Configurar aplicación");
// Also the code under which registrarAyuda registers the action that opens this dialog.
const QString kClaveAyuda = QStringLiteral("CON_APL");
const QString kAcceso = QStringLiteral("ACCESO");
const QString kEspera = QStringLiteral("Espera");
const QString kSonidos = QStringLiteral("SONIDOS");

// Each sound box, its settings entry and the switch it sets.
struct Sonido {
    QCheckBox* ConfigurarAplicacion::*casilla;
    const char* entrada;
    bool* interruptor;
};

// Renaming an entry here makes the value already stored under the old name go unread, and that
// sound then loads as switched on. The menu box is kept as "Clic", unlike its own name.
const Sonido kSonidosConfigurables[] = {
    {&ConfigurarAplicacion::chkIniciar, "Iniciar", &Sonidos::booSonidoIniciar},
    {&ConfigurarAplicacion::chkMensaje, "Mensaje", &Sonidos::booSonidoMensaje},
    {&ConfigurarAplicacion::chkAgenda, "Agenda", &Sonidos::booSonidoAgenda},
    {&ConfigurarAplicacion::chkError, "Error", &Sonidos::booSonidoError},
    {&ConfigurarAplicacion::chkMenu, "Clic", &Sonidos::booSonidoClic},
};

QCheckBox* addCheckBox(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setChecked(true);
    return box;
}

QRadioButton* addOption(QWidget* parent, const QString& name, const QString& text, const QRect& geometry) {
    auto* option = new QRadioButton(text, parent);
    option->setObjectName(name);
    option->setGeometry(geometry);
    return option;
}

// The 'g' format drops trailing zeros, so 3.0 gives "3" and 2.5 gives "2.5". Fifteen digits keep
// whole numbers up to 32767 free of an exponent.
QString numeroComoTexto(double value) {
    return QString::number(value, 'g', 15);
}

// The seconds to wait are a whole number that the settings file keeps in 16 bits: digits only, at most
// 32767. An empty box is let through while typing; leaving it makes it "0".
class SegundosValidator final : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        if (input.isEmpty()) {
            return Intermediate;
        }
        // Tested character by character because toInt alone also takes a sign: "-5" would convert
        // to -5 and pass the upper limit below.
        for (const QChar character : input) {
            if (character < QLatin1Char('0') || character > QLatin1Char('9')) {
                return Invalid;
            }
        }
        return input.toInt() <= kMaximoSegundos ? Acceptable : Invalid;
    }
};

} // namespace

ConfigurarAplicacion::ConfigurarAplicacion()
    : WindowBase({.name = QStringLiteral("ConfigurarAplicacion"),
                  .caption = kTitulo,
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = kClaveAyuda,
                  .modal = true,
                  .centring = Centring::OnLoad}) {
    setBusyPointer();
    addTitleBand(kTitulo,
                 QPixmap(picturePath(QStringLiteral("help"), QStringLiteral("titulo_configuracion"))));

    tbsConfig = new QTabBar(this);
    tbsConfig->setObjectName(QStringLiteral("tbsConfig"));
    tbsConfig->setGeometry(twipsRect(120, 720, 6480, 375));
    tbsConfig->addTab(QStringLiteral("Inicio"));
    tbsConfig->addTab(QStringLiteral("Sonidos"));
    tbsConfig->setExpanding(false);
    // Both frames fill the same rectangle, and a frame's index is that of its tab, which the
    // handler below relies on.
    for (int i = 0; i < 2; ++i) {
        fmeConfig[i] = new QFrame(this);
        fmeConfig[i]->setObjectName(QStringLiteral("fmeConfig(%1)").arg(i));
        fmeConfig[i]->setGeometry(twipsRect(120, 1095, 6480, 3000));
        fmeConfig[i]->setFrameShape(QFrame::StyledPanel);
    }
    // The handler is connected after the tabs are added and runs on later changes of tab, so the
    // starting state, with the first tab showing, is set by hand.
    fmeConfig[1]->hide();
    connect(tbsConfig, &QTabBar::currentChanged, this, [this](int tab) {
        fmeConfig[0]->setVisible(tab == 0);
        fmeConfig[1]->setVisible(tab == 1);
    });

    ConstruirInicio();
    ConstruirSonidos();
    ConstruirBotones();
    // Comes last: it writes to boxes, options and a text field that the builders above create.
    CargarConfiguracion();
}

void ConfigurarAplicacion::ConstruirInicio() {
    QFrame* inicio = fmeConfig[0];
    chkWindows = addCheckBox(inicio, QStringLiteral("chkWindows"),
                             QStringLiteral("Ejecutar aplicación automáticamente al iniciar la sesión"),
                             twipsRect(240, 240, 6120, 300));
    // The three options share this group box as parent, which makes them exclude one another; an
    // option placed in another parent would no longer be cleared with the rest.
    auto* espera =
        new QGroupBox(QStringLiteral("En la pantalla de acceso, al recordar usuario y contraseña :"), inicio);
    espera->setObjectName(QStringLiteral("fmeEspera"));
    espera->setGeometry(twipsRect(240, 720, 6120, 1980));
    optNoEsperar = addOption(espera, QStringLiteral("optNoEsperar"),
                             QStringLiteral("No esperar. Entrar automáticamente en la aplicación"),
                             twipsRect(240, 420, 5640, 300));
    optEsperar = addOption(espera, QStringLiteral("optEsperar"), QStringLiteral("Esperar"),
                           twipsRect(240, 900, 1140, 300));
    txtSegundos = new QLineEdit(QStringLiteral("3"), espera);
    txtSegundos->setObjectName(QStringLiteral("txtSegundos"));
    txtSegundos->setGeometry(twipsRect(1440, 870, 615, 330));
    txtSegundos->setAlignment(Qt::AlignRight);
    txtSegundos->setValidator(new SegundosValidator(txtSegundos));
    auto* segundos = new QLabel(QStringLiteral("segundos antes de entrar"), espera);
    segundos->setObjectName(QStringLiteral("labSegundos"));
    segundos->setGeometry(twipsRect(2160, 900, 3600, 300));
    optIndefinido = addOption(espera, QStringLiteral("optIndefinido"),
                              QStringLiteral("Esperar indefinidamente hasta que se pulse Aceptar"),
                              twipsRect(240, 1380, 5640, 300));
    // Typing a number picks the option it belongs to. The signal also fires when code changes the
    // text, so a setText that really changes it selects optEsperar too. It is connected after the
    // initial "3" is in place.
    connect(txtSegundos, &QLineEdit::textChanged, this, [this] { optEsperar->setChecked(true); });
    // Lets eventFilter tidy the number when the field loses the focus.
    txtSegundos->installEventFilter(this);
}

void ConfigurarAplicacion::ConstruirSonidos() {
    QFrame* sonidos = fmeConfig[1];
    // Follows the same order as nombres below: the row counter picks the object name, so inserting
    // a box in one list alone would shift the names of those after it.
    const std::pair<QCheckBox * ConfigurarAplicacion::*, const char*> casillas[] = {
        {&ConfigurarAplicacion::chkIniciar, "Sonido al iniciar sesión"},
        {&ConfigurarAplicacion::chkMensaje, "Sonido al recibir un nuevo mensaje"},
        {&ConfigurarAplicacion::chkAgenda, "Sonido al mostrar alertas de la agenda"},
        {&ConfigurarAplicacion::chkError, "Sonido cuando se produce un error"},
        {&ConfigurarAplicacion::chkMenu, "Sonido al seleccionar una opción de menú"},
    };
    const QStringList nombres = {QStringLiteral("chkIniciar"), QStringLiteral("chkMensaje"),
                                 QStringLiteral("chkAgenda"), QStringLiteral("chkError"),
                                 QStringLiteral("chkMenu")};
    int fila = 0;
    for (const auto& [casilla, texto] : casillas) {
        // Rows are 480 twips apart: the first starts at 300 and the fifth at 300 + 4 * 480 = 2220,
        // ending at 2520, inside the frame's height of 3000.
        this->*casilla = addCheckBox(sonidos, nombres[fila], QString::fromUtf8(texto),
                                     twipsRect(240, 300 + fila * 480, 6000, 300));
        ++fila;
    }
}

void ConfigurarAplicacion::ConstruirBotones() {
    botAceptar =
        addPictureButton(*this, QStringLiteral("botAceptar"), QStringLiteral(":/dovra/dialogos/aceptar.png"),
                         QStringLiteral("Aceptar"), twipsRect(6840, 780, 900, 600));
    botAceptar->setToolTip(QStringLiteral(" Aceptar configuración "));
    connect(botAceptar, &QPushButton::clicked, this, &ConfigurarAplicacion::Aceptar);
    botCancelar = addPictureButton(*this, QStringLiteral("botCancelar"),
                                   QStringLiteral(":/dovra/dialogos/cancelar.png"),
                                   QStringLiteral("Cancelar"), twipsRect(6840, 1500, 900, 600));
    botCancelar->setToolTip(QStringLiteral(" Salir "));
    // Goes straight to reject, so the settings file and the switches in memory stay as they were.
    connect(botCancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* nota = new QLabel(
        QStringLiteral("La nueva configuración tendrá efecto después de pulsar el botón Aceptar"), this);
    nota->setObjectName(QStringLiteral("labNota"));
    nota->setGeometry(twipsRect(120, 4320, 7200, 300));
    addHelpPicture();
}

// The wait is stored as one number that also encodes the option: above zero it is the seconds to
// wait, zero means enter at once, and a negative one means wait until the user accepts. A stored
// "10" selects optEsperar with 10 in the field; a stored "-1" selects optIndefinido.
void ConfigurarAplicacion::CargarConfiguracion() {
    chkWindows->setChecked(InicioWindowsRegistrado());

    const QString espera = Parametros::readSetting(kAcceso, kEspera);
    const double segundos = leadingNumber(espera);
    // Tested before the number, so that a missing entry gives the default of 3 seconds instead of
    // being taken for a stored wait.
    if (espera.isEmpty()) {
        txtSegundos->setText(QStringLiteral("3"));
        // Needed although a change of text selects this option: the field was built with "3", so
        // setting "3" again changes nothing and sends no signal.
        optEsperar->setChecked(true);
    } else if (segundos > 0) {
        txtSegundos->setText(numeroComoTexto(segundos));
        optEsperar->setChecked(true);
    } else if (segundos == 0) {
        optNoEsperar->setChecked(true);
    } else {
        optIndefinido->setChecked(true);
    }

    // A sound without a stored value counts as on; otherwise "1" switches it on and other values
    // switch it off.
    for (const Sonido& sonido : kSonidosConfigurables) {
        const QString valor = Parametros::readSetting(kSonidos, QString::fromLatin1(sonido.entrada));
        (this->*sonido.casilla)->setChecked(valor.isEmpty() || valor == QLatin1String("1"));
    }
}

// Uses the same conversion as AplicarConfiguracion, so the number tested is the number stored. It
// fails when the conversion yields no value or a negative one.
bool ConfigurarAplicacion::EsperaValida() const {
    const std::optional<qint16> segundos = roundToInt16(leadingNumber(txtSegundos->text()));
    return segundos && *segundos >= 0;
}

// Works through the settings in order and returns at the first write that fails: what was applied
// before stays applied, and later sounds keep their old switch and entry. The default ErrorInfo at
// the end stands for success.
ErrorInfo ConfigurarAplicacion::AplicarConfiguracion() {
    const QString origen = QStringLiteral("Dovra.ConfigurarAplicacion");
    const auto noEscrito = [&origen] {
        return ErrorInfo(db::errors::kUnspecified,
                         QStringLiteral("No se ha podido escribir el fichero de configuración ") +
                             Parametros::settingsFilePath(),
                         origen);
    };
    chkWindows->isChecked() ? RegistrarInicioWindows() : QuitarInicioWindows();

    // Stays at -1 when neither of the two options below is chosen, which is how
    // CargarConfiguracion recognises the indefinite wait.
    qint16 espera = -1;
    if (optNoEsperar->isChecked()) {
        espera = 0;
    } else if (optEsperar->isChecked()) {
        // Coming from Aceptar, EsperaValida has already found a value here, so the fallback of 0
        // does not come into play.
        espera = roundToInt16(leadingNumber(txtSegundos->text())).value_or(0);
    }
    // Set before the write, so the running program takes the new wait even if the file cannot be
    // written.
    Parametros::intEspera = espera;
    if (!Parametros::writeSetting(kAcceso, kEspera, QString::number(espera))) {
        return noEscrito();
    }
    for (const Sonido& sonido : kSonidosConfigurables) {
        const bool marcada = (this->*sonido.casilla)->isChecked();
        *sonido.interruptor = marcada;
        if (!Parametros::writeSetting(kSonidos, QString::fromLatin1(sonido.entrada),
                                      marcada ? QStringLiteral("1") : QStringLiteral("0"))) {
            return noEscrito();
        }
    }
    return {};
}

// Checks the seconds just when optEsperar is chosen, since the other options ignore the field. A
// bad number keeps the dialog open with the text selected for retyping.
void ConfigurarAplicacion::Aceptar() {
    if (optEsperar->isChecked() && !EsperaValida()) {
        Ficheros::MostrarError(
            this, false,
            QStringLiteral("Los segundos de espera deben ser un número entero entre 0 y %1.")
                .arg(kMaximoSegundos));
        txtSegundos->setFocus();
        txtSegundos->selectAll();
        return;
    }
    if (const ErrorInfo error = AplicarConfiguracion(); !error.ok()) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error inesperado. Se ha producido un error al aplicar la nueva configuración."),
            error);
    }
    // Also reached after a failed apply: the error has been shown, and the dialog closes all the
    // same.
    accept();
}

void ConfigurarAplicacion::Mostrar() {
    showSingleModal<ConfigurarAplicacion>();
}

// Rewrites the seconds in plain form on leaving the field, so "007" becomes "7". That change of
// text also selects optEsperar. The event is then passed on, so the field still handles its own
// loss of focus.
bool ConfigurarAplicacion::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtSegundos && event->type() == QEvent::FocusOut) {
        txtSegundos->setText(numeroComoTexto(leadingNumber(txtSegundos->text())));
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace dovra
