/*
 * Turns a recurrence rule into form controls and the controls back into a rule. The constructor
 * builds the controls with their default values, preset() lays the given rule over them, and only
 * then does follow() connect the handlers for the user's changes. Four frames share one place, and
 * the chosen frequency decides which one shows. Numeric boxes are corrected when they lose focus
 * and again in aceptar(), which builds a fresh rule, checks it and publishes it together with the
 * answer. List positions and array indexes are stored in the rule as they are, so their order is
 * part of the data format.
 */
#include <agenda/periodicidad_anotacion.h>

#include <agenda/campo_fecha.h>
#include <agenda/imagenes_agenda.h>

#include <foundation/ficheros.h>
#include <foundation/numeric_text.h>
#include <foundation/picture_button.h>
#include <foundation/twips.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <limits>

namespace dovra::Agenda {
namespace {

const QString kSinDia =
    QStringLiteral("Error de formato. Una periodicidad semanal debe repetirse al menos un día de "
                   "la semana.");
const QString kFinAntesDeInicio =
    QStringLiteral("Error de formato. La fecha de finalización no puede ser anterior a la fecha de inicio.");

// The position is the month number the rule stores, 0 to 11: Enero is 0 and Abril is 3. Reordering
// the list would change the meaning of saved yearly rules.
const QStringList kMeses{QStringLiteral("Enero"),   QStringLiteral("Febrero"),   QStringLiteral("Marzo"),
                         QStringLiteral("Abril"),   QStringLiteral("Mayo"),      QStringLiteral("Junio"),
                         QStringLiteral("Julio"),   QStringLiteral("Agosto"),    QStringLiteral("Septiembre"),
                         QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")};
// The position goes into intDiaOrdinal as it is: 0 for the first up to 3 for the fourth, and 4 for
// the last one of the month.
const QStringList kOrdinales{QStringLiteral("Primer"), QStringLiteral("Segundo"), QStringLiteral("Tercer"),
                             QStringLiteral("Cuarto"), QStringLiteral("Último")};
// The lists put an "any day" entry in front of these, which moves Lunes to 1 and Domingo to 7, the
// weekday numbers that lonDiaSemana holds in rules by ordinal.
const QStringList kDiasSemana{QStringLiteral("Lunes"),     QStringLiteral("Martes"),
                              QStringLiteral("Miercoles"), QStringLiteral("Jueves"),
                              QStringLiteral("Viernes"),   QStringLiteral("Sábado"),
                              QStringLiteral("Domingo")};
// Object names of the weekday boxes, Monday first. Position i belongs to weekday i + 1, the number
// PrimoDelDia() takes, so this order and that of kNombresDias must stay the same.
constexpr std::array<const char*, 7> kCasillasDias{"chkLunes",   "chkMartes", "chkMiercoles", "chkJueves",
                                                   "chkViernes", "chkSabado", "chkDomingo"};
constexpr std::array<const char*, 7> kNombresDias{"Lunes",   "Martes", "Miércoles", "Jueves",
                                                  "Viernes", "Sábado", "Domingo"};
// Counted from 1, unlike the month below. It serves both as the position in the weekday lists,
// whose entry 0 is any day, and as the weekday number compared with i + 1 in addWeekly().
constexpr int kIndiceJueves = 4;
constexpr int kIndiceAbril = 3;

// Creates a child of padre, which owns and deletes it. The position is relative to padre, so
// controls inside a frame are placed from that frame's corner and not from the dialog's.
template <class W> W* control(QWidget* padre, const QString& nombre, const QRect& sitio) {
    auto* w = new W(padre);
    w->setObjectName(nombre);
    w->setGeometry(sitio);
    return w;
}

QRadioButton* opcion(QWidget* padre, const QString& nombre, const QString& texto, int x, int y, int ancho) {
    auto* boton = control<QRadioButton>(padre, nombre, twipsRect(x, y, ancho, 285));
    boton->setText(texto);
    return boton;
}

QLineEdit* casilla(QWidget* padre, const QString& nombre, const QString& texto, int x, int y) {
    auto* caja = control<QLineEdit>(padre, nombre, twipsRect(x, y, 495, 285));
    caja->setText(texto);
    caja->setAlignment(Qt::AlignRight);
    return caja;
}

QLabel* texto(QWidget* padre, const QString& contenido, int x, int y, int ancho) {
    auto* label = new QLabel(contenido, padre);
    label->setGeometry(twipsRect(x, y, ancho, 285));
    return label;
}

QComboBox* lista(QWidget* padre, const QString& nombre, const QStringList& elementos, int elegido, int x,
                 int y, int ancho) {
    auto* combo = control<QComboBox>(padre, nombre, twipsRect(x, y, ancho, 315));
    combo->addItems(elementos);
    combo->setCurrentIndex(elegido);
    return combo;
}

// Gives the members of a control set their object names, for example "optFrecuencia(2)" for the
// third frequency.
QString indice(const char* nombre, int i) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(nombre)).arg(i);
}

} // namespace

// The condition is negated so that a value that is not a number also ends as 1. The upper limit is
// applied before the conversion, because converting a double that does not fit qint16 is
// undefined. A value of 0.9 is cut to 0 and becomes 1; 40000 becomes 32767.
qint16 ValorCasilla(const QString& texto) {
    const double valor = std::trunc(leadingNumber(texto));
    if (!(valor >= 1)) {
        return 1;
    }
    return valor > std::numeric_limits<qint16>::max() ? std::numeric_limits<qint16>::max() : qint16(valor);
}

// The range is tested on the number before its fraction is cut, so 31.5 gives 1 and not 31. A
// value of 0.5 passes the test, is cut to 0 and is then raised to 1 by ValorCasilla(). Days such
// as 31 are accepted whatever the month, since the rule runs over many months.
qint16 ValorDiaMes(const QString& texto) {
    const double valor = leadingNumber(texto);
    return valor > 0 && valor <= 31 ? ValorCasilla(texto) : qint16(1);
}

// The order matters. The add functions must come first because preset() writes to their controls,
// and follow() comes after preset() so that loading the rule does not run the handlers meant for
// the user's changes. addFrequencies() must also precede the four functions that fill its frames.
PeriodicidadAnotacion::PeriodicidadAnotacion(const ReglaRepeticion& regla, const QDate& fechaAnotacion,
                                             bool booEscritura, QWidget* parent)
    : AnswerDialog({.name = QStringLiteral("PeriodicidadAnotacion"),
                    .caption = QStringLiteral("Periodicidad"),
                    .widthTwips = 9360,
                    .heightTwips = 6600,
                    .helpKey = QStringLiteral("AGE_NUE")},
                   parent) {
    addTitleBand(QStringLiteral("Configuración de la periodicidad de la anotación"),
                 ImagenesAgenda::Titulo("periodicidad"));
    addFrequencies();
    addDaily();
    addWeekly();
    addMonthly();
    addYearly();
    addInterval();
    addButtons();
    addHelpPicture();
    preset(regla, fechaAnotacion);
    // Disabling a group box disables everything inside it. chkTrasladar is a child of the dialog
    // itself, outside both groups, so it has to be disabled separately.
    if (!booEscritura) {
        ColocarSoloLectura(*BotAceptar, *BotBorrar, *BotCancelar);
        fmePeriodicidad->setEnabled(false);
        fmeIntervalo->setEnabled(false);
        chkTrasladar->setEnabled(false);
    }
    follow();
    empezarSeguimiento();
}

// Option buttons exclude each other only within their own set: a frame's buttons would otherwise
// join those of the frame that holds it.
void PeriodicidadAnotacion::agrupar(std::initializer_list<QRadioButton*> opciones) {
    auto* grupo = new QButtonGroup(this);
    for (QRadioButton* opcion : opciones) {
        grupo->addButton(opcion);
    }
}

// Creates the four frequency options and one frame for each, all at the same place, so that just
// one may be visible at a time. The frames stay empty here; addDaily() to addYearly() fill them by
// index.
void PeriodicidadAnotacion::addFrequencies() {
    fmePeriodicidad =
        control<QGroupBox>(this, QStringLiteral("fmePeriodicidad"), twipsRect(240, 660, 7440, 2400));
    fmePeriodicidad->setTitle(QStringLiteral("Frecuencia"));
    const std::array<QString, 4> nombres{QStringLiteral("Diaria"), QStringLiteral("Semanal"),
                                         QStringLiteral("Mensual"), QStringLiteral("Anual")};
    for (int i = 0; i < 4; ++i) {
        optFrecuencia[std::size_t(i)] = opcion(fmePeriodicidad, indice("optFrecuencia", i),
                                               nombres[std::size_t(i)], 120, 300 + i * 420, 1200);
        auto* marco =
            control<QFrame>(fmePeriodicidad, indice("fmeFrecuencia", i), twipsRect(1440, 240, 5880, 2040));
        marco->setFrameShape(QFrame::NoFrame);
        fmeFrecuencia[std::size_t(i)] = marco;
        // A change of frequency fires toggled twice, once for the button switched off and once for
        // the one switched on. Only the second may choose the frame. Listening to toggled instead
        // of clicked makes the frame follow setChecked() in preset() too.
        connect(optFrecuencia[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool elegido) {
            if (elegido) {
                MostrarFrecuencia(i);
            }
        });
    }
    agrupar({optFrecuencia[0], optFrecuencia[1], optFrecuencia[2], optFrecuencia[3]});
    // Weekly is the default that remains when the rule has no frequency, since preset() then
    // leaves the option alone.
    optFrecuencia[1]->setChecked(true);
    MostrarFrecuencia(1);
}

void PeriodicidadAnotacion::addDaily() {
    QFrame* marco = fmeFrecuencia[0];
    optDiaria[0] = opcion(marco, indice("optDiaria", 0), QStringLiteral("Cada"), 0, 120, 900);
    txtDiaria = casilla(marco, QStringLiteral("txtDiaria"), QStringLiteral("1"), 960, 120);
    texto(marco, QStringLiteral("días"), 1560, 120, 900);
    optDiaria[1] =
        opcion(marco, indice("optDiaria", 1), QStringLiteral("Todos los días laborables"), 0, 540, 3600);
    agrupar({optDiaria[0], optDiaria[1]});
    optDiaria[0]->setChecked(true);
}

void PeriodicidadAnotacion::addWeekly() {
    QFrame* marco = fmeFrecuencia[1];
    texto(marco, QStringLiteral("Repetir cada "), 0, 120, 1380);
    txtSemanas = casilla(marco, QStringLiteral("txtSemanas"), QStringLiteral("1"), 1380, 120);
    texto(marco, QStringLiteral("semanas el"), 1980, 120, 1500);
    // Four days a row, each wide enough for "Miércoles".
    for (int i = 0; i < 7; ++i) {
        // Column i % 4 and row i / 4 place the boxes. Sunday, i = 6, falls in column 2 of the
        // second row, at x 2760 and y 900.
        auto* dia = control<QCheckBox>(marco, QLatin1String(kCasillasDias[std::size_t(i)]),
                                       twipsRect(i % 4 * 1380, 540 + i / 4 * 360, 1380, 285));
        // These names hold accented letters in UTF-8, so they need fromUtf8(); the object names
        // above are plain ASCII and can go through QLatin1String.
        dia->setText(QString::fromUtf8(kNombresDias[std::size_t(i)]));
        dia->setChecked(i + 1 == kIndiceJueves);
        chkDias[std::size_t(i)] = dia;
    }
}

void PeriodicidadAnotacion::addMonthly() {
    QFrame* marco = fmeFrecuencia[2];
    optMensual[0] = opcion(marco, indice("optMensual", 0), QStringLiteral("El día"), 0, 120, 900);
    txtDiaMes = casilla(marco, QStringLiteral("txtDiaMes"), QStringLiteral("15"), 960, 120);
    texto(marco, QStringLiteral("de cada "), 1560, 120, 900);
    txtMeses[0] = casilla(marco, indice("txtMeses", 0), QStringLiteral("1"), 2460, 120);
    texto(marco, QStringLiteral("meses"), 3060, 120, 900);
    optMensual[1] = opcion(marco, indice("optMensual", 1), QStringLiteral("El"), 0, 600, 600);
    // The ordinals' list is wide enough for "Segundo" at 100 dpi; what follows it stands 120 further right.
    cmbOrdinalMensual = lista(marco, QStringLiteral("cmbOrdinalMensual"), kOrdinales, 0, 600, 585, 1140);
    // With "Día" in front, the list position equals the weekday code of the rule: 0 any day, 1
    // Monday to 7 Sunday. preset() and aceptar() use it without conversion.
    cmbTipoDiaMensual =
        lista(marco, QStringLiteral("cmbTipoDiaMensual"), QStringList{QStringLiteral("Día")} + kDiasSemana,
              kIndiceJueves, 1800, 585, 1200);
    texto(marco, QStringLiteral("de cada"), 3060, 600, 780);
    txtMeses[1] = casilla(marco, indice("txtMeses", 1), QStringLiteral("1"), 3840, 600);
    texto(marco, QStringLiteral("meses"), 4380, 600, 780);
    agrupar({optMensual[0], optMensual[1]});
    optMensual[0]->setChecked(true);
}

void PeriodicidadAnotacion::addYearly() {
    QFrame* marco = fmeFrecuencia[3];
    optAnual[0] = opcion(marco, indice("optAnual", 0), QStringLiteral("Cada"), 0, 120, 900);
    cmbMes[0] = lista(marco, indice("cmbMes", 0), kMeses, kIndiceAbril, 960, 105, 1500);
    optAnual[1] = opcion(marco, indice("optAnual", 1), QStringLiteral("El"), 0, 600, 600);
    cmbOrdinalAnual = lista(marco, QStringLiteral("cmbOrdinalAnual"), kOrdinales, 0, 600, 585, 1140);
    cmbTipoDiaAnual = lista(marco, QStringLiteral("cmbTipoDiaAnual"),
                            QStringList{QStringLiteral("Dia")} + kDiasSemana, kIndiceJueves, 1800, 585, 1200);
    texto(marco, QStringLiteral("de"), 3060, 600, 300);
    cmbMes[1] = lista(marco, indice("cmbMes", 1), kMeses, kIndiceAbril, 3420, 585, 1500);
    agrupar({optAnual[0], optAnual[1]});
    optAnual[0]->setChecked(true);
}

// Builds the start date, the three ways to end the series and the option to move occurrences off
// non-working days. The dates set here are placeholders until preset() replaces them with ones
// based on the annotation's day.
void PeriodicidadAnotacion::addInterval() {
    fmeIntervalo = control<QGroupBox>(this, QStringLiteral("fmeIntervalo"), twipsRect(240, 3180, 7440, 1980));
    fmeIntervalo->setTitle(QStringLiteral("Intervalo de repetición"));
    texto(fmeIntervalo, QStringLiteral("Inicio:"), 120, 360, 900);
    dtpInicio =
        control<CenturyDateEdit>(fmeIntervalo, QStringLiteral("dtpInicio"), twipsRect(1080, 330, 1500, 315));
    dtpInicio->setCalendarPopup(true);
    dtpInicio->setDate(QDate::currentDate());
    optIntervalo[0] = opcion(fmeIntervalo, indice("optIntervalo", 0),
                             QStringLiteral("Sin fecha de finalización"), 2880, 300, 3600);
    optIntervalo[1] = opcion(fmeIntervalo, indice("optIntervalo", 1),
                             QStringLiteral("Finalizar después de: "), 2880, 780, 2580);
    txtRepeticion = casilla(fmeIntervalo, QStringLiteral("txtRepeticion"), QStringLiteral("10"), 5460, 780);
    texto(fmeIntervalo, QStringLiteral("repeticiones"), 6060, 780, 1320);
    optIntervalo[2] = opcion(fmeIntervalo, indice("optIntervalo", 2), QStringLiteral("Finalizar el día:"),
                             2880, 1260, 1980);
    dtpFin =
        control<CenturyDateEdit>(fmeIntervalo, QStringLiteral("dtpFin"), twipsRect(4860, 1245, 1500, 315));
    dtpFin->setCalendarPopup(true);
    dtpFin->setDate(QDate::currentDate().addDays(7));
    agrupar({optIntervalo[0], optIntervalo[1], optIntervalo[2]});
    optIntervalo[0]->setChecked(true);
    chkTrasladar = control<QCheckBox>(this, QStringLiteral("chkTrasladar"), twipsRect(240, 5280, 8880, 285));
    chkTrasladar->setText(QStringLiteral(
        "Si el día no es laborable trasladar la repetición de la anotación al primer día laborable"));
}

void PeriodicidadAnotacion::addButtons() {
    BotAceptar =
        addPictureButton(*this, QStringLiteral("BotAceptar"), ImagenesAgenda::Boton("aceptar"),
                         QStringLiteral(" Aceptar modificaciones "), twipsRect(7920, 780, 1215, 375));
    BotBorrar = addPictureButton(*this, QStringLiteral("BotBorrar"), ImagenesAgenda::Boton("borrar"),
                                 QStringLiteral(" Borrar periodicidad  "), twipsRect(7920, 1260, 1215, 375));
    BotCancelar =
        addPictureButton(*this, QStringLiteral("BotCancelar"), ImagenesAgenda::Boton("cancelar"),
                         QStringLiteral(" Cancelar modificaciones "), twipsRect(7920, 1740, 1215, 375));
    // Enter can accept the dialog while a box still has the focus, before eventFilter() has
    // corrected its text. For this reason aceptar() passes each number through the same checks
    // again.
    BotAceptar->setDefault(true);
    connect(BotAceptar, &QPushButton::clicked, this, [this] { aceptarYCerrar(); });
    // Removal bypasses aceptar(), so it works even when the form holds an invalid rule. The answer
    // is set before closing, and regla() has no meaning for it.
    connect(BotBorrar, &QPushButton::clicked, this, [this] {
        respuesta_ = Respuesta::Borrar;
        cerrarSinPreguntar();
    });
    connect(BotCancelar, &QPushButton::clicked, this, [this] { reject(); });
}

// Lays the rule over the defaults. Controls that the rule says nothing about, such as those of the
// other frequencies, keep the values the add functions gave them, ready if the user switches to
// them.
void PeriodicidadAnotacion::preset(const ReglaRepeticion& regla, const QDate& fechaAnotacion) {
    // Set for every rule, so that a change to monthly proposes the annotation's own day. A monthly
    // rule by day overwrites it below with the day it stores.
    txtDiaMes->setText(QString::number(fechaAnotacion.day()));
    const auto numero = [](qint32 valor) { return QString::number(valor); };
    // Any value other than 0 counts as the second option, as the rule defines it, and the result
    // is also a valid index into the arrays of two controls.
    const std::size_t opcionElegida = regla.intOpcion == 0 ? 0 : 1;
    switch (regla.intFrecuencia) {
    case ReglaRepeticion::kDiaria:
        optFrecuencia[0]->setChecked(true);
        optDiaria[opcionElegida]->setChecked(true);
        if (opcionElegida == 0) {
            txtDiaria->setText(numero(regla.intRepetir));
        }
        break;
    case ReglaRepeticion::kSemanal:
        optFrecuencia[1]->setChecked(true);
        txtSemanas->setText(numero(regla.intRepetir));
        for (int i = 0; i < 7; ++i) {
            // A weekday belongs to the rule when its prime divides the product. For 110 = 2 x 5 x
            // 11, Monday, Wednesday and Friday are ticked. A value of 0 is divisible by every
            // prime and so ticks all seven, while 1 ticks none. Each box is set either way, which
            // also clears the default Thursday.
            chkDias[std::size_t(i)]->setChecked(regla.lonDiaSemana % PrimoDelDia(i + 1) == 0);
        }
        break;
    case ReglaRepeticion::kMensual:
        optFrecuencia[2]->setChecked(true);
        optMensual[opcionElegida]->setChecked(true);
        txtMeses[opcionElegida]->setText(numero(regla.intRepetir));
        if (opcionElegida == 0) {
            txtDiaMes->setText(numero(regla.intDiaOrdinal));
        } else {
            cmbOrdinalMensual->setCurrentIndex(regla.intDiaOrdinal);
            cmbTipoDiaMensual->setCurrentIndex(int(regla.lonDiaSemana));
        }
        break;
    case ReglaRepeticion::kAnual:
        optFrecuencia[3]->setChecked(true);
        optAnual[opcionElegida]->setChecked(true);
        // For a yearly rule intRepetir is no interval but the month, 0 to 11, and matches the list
        // position directly.
        cmbMes[opcionElegida]->setCurrentIndex(regla.intRepetir);
        if (opcionElegida == 1) {
            cmbOrdinalAnual->setCurrentIndex(regla.intDiaOrdinal);
            cmbTipoDiaAnual->setCurrentIndex(int(regla.lonDiaSemana));
        }
        break;
    default:
        break;
    }
    // The start shown is the annotation's day and not regla.inicio. Without an end date the end
    // box still needs a value, so it proposes a week later; it takes effect only when its option
    // is chosen.
    dtpInicio->setDate(fechaAnotacion);
    dtpFin->setDate(regla.fin.isValid() ? regla.fin : fechaAnotacion.addDays(7));
    // A count wins over an end date if the rule has both, because the form can express just one of
    // them. Accepting then returns a rule with the count alone.
    if (regla.intIntervaloRep >= 1) {
        optIntervalo[1]->setChecked(true);
        txtRepeticion->setText(numero(regla.intIntervaloRep));
    } else if (regla.fin.isValid()) {
        optIntervalo[2]->setChecked(true);
    } else {
        optIntervalo[0]->setChecked(true);
    }
    chkTrasladar->setChecked(regla.booLaborable);
}

// The user's changes: each marks the dialog modified, and a value typed or chosen selects its option.
void PeriodicidadAnotacion::follow() {
    // Makes the handler for one control. With nullptr it only marks the dialog modified; otherwise
    // it also selects the option the control belongs to, so typing in txtDiaria picks "every N
    // days" even if working days was selected.
    const auto cambio = [this](QRadioButton* elige) {
        return [this, elige] {
            marcarModificado();
            if (elige) {
                elige->setChecked(true);
            }
        };
    };
    for (auto* boton : {optFrecuencia[0], optFrecuencia[1], optFrecuencia[2], optFrecuencia[3], optDiaria[0],
                        optDiaria[1], optMensual[0], optMensual[1], optAnual[0], optAnual[1], optIntervalo[0],
                        optIntervalo[1], optIntervalo[2]}) {
        // clicked reports the user's action alone, so the setChecked() calls made by the handlers
        // above do not come back here.
        connect(boton, &QRadioButton::clicked, this, cambio(nullptr));
    }
    for (QCheckBox* dia : chkDias) {
        connect(dia, &QCheckBox::clicked, this, cambio(nullptr));
    }
    connect(txtSemanas, &QLineEdit::textEdited, this, cambio(nullptr));
    // dateChanged also fires on setDate(), unlike textEdited and activated, which report just the
    // user's input. The date boxes are therefore the reason why these connections must wait until
    // preset() has finished.
    connect(dtpInicio, &QDateEdit::dateChanged, this, cambio(nullptr));
    connect(txtDiaria, &QLineEdit::textEdited, this, cambio(optDiaria[0]));
    connect(txtDiaMes, &QLineEdit::textEdited, this, cambio(optMensual[0]));
    connect(txtMeses[0], &QLineEdit::textEdited, this, cambio(optMensual[0]));
    connect(txtMeses[1], &QLineEdit::textEdited, this, cambio(optMensual[1]));
    connect(cmbOrdinalMensual, &QComboBox::activated, this, cambio(optMensual[1]));
    connect(cmbTipoDiaMensual, &QComboBox::activated, this, cambio(optMensual[1]));
    connect(cmbMes[0], &QComboBox::activated, this, cambio(optAnual[0]));
    connect(cmbMes[1], &QComboBox::activated, this, cambio(optAnual[1]));
    connect(cmbOrdinalAnual, &QComboBox::activated, this, cambio(optAnual[1]));
    connect(cmbTipoDiaAnual, &QComboBox::activated, this, cambio(optAnual[1]));
    connect(txtRepeticion, &QLineEdit::textEdited, this, cambio(optIntervalo[1]));
    connect(dtpFin, &QDateEdit::dateChanged, this, cambio(optIntervalo[2]));
    // When the user ticks the move to a working day, Saturday and Sunday are cleared and locked in
    // the weekly frame. Unticking unlocks them but does not bring back the earlier ticks. If the
    // weekend held the only chosen days, aceptar() will refuse the weekly rule until another day
    // is ticked.
    connect(chkTrasladar, &QCheckBox::clicked, this, [this](bool marcada) {
        marcarModificado();
        for (QCheckBox* finDeSemana : {chkDias[5], chkDias[6]}) {
            if (marcada) {
                finDeSemana->setChecked(false);
            }
            finDeSemana->setEnabled(!marcada);
        }
    });
    // The numeric boxes alone are watched. The lists and date boxes cannot hold free text that
    // would need this correction.
    for (QLineEdit* caja : {txtDiaria, txtSemanas, txtMeses[0], txtMeses[1], txtRepeticion, txtDiaMes}) {
        caja->installEventFilter(this);
    }
}

// Shows the user the number that will really be used: leaving an empty or zero box puts 1 in it.
// setText() does not fire textEdited, so this correction neither selects an option nor marks the
// dialog modified. The event still goes on to the base class, as the box needs it for its own
// focus handling.
bool PeriodicidadAnotacion::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (auto* caja = qobject_cast<QLineEdit*>(watched)) {
            caja->setText(
                QString::number(caja == txtDiaMes ? ValorDiaMes(caja->text()) : ValorCasilla(caja->text())));
        }
    }
    return AnswerDialog::eventFilter(watched, event);
}

void PeriodicidadAnotacion::MostrarFrecuencia(int indiceElegido) {
    for (int i = 0; i < 4; ++i) {
        fmeFrecuencia[std::size_t(i)]->setVisible(i == indiceElegido);
    }
}

// The frequency codes are the option index plus 1, so Mensual at index 2 gives 3. Yearly is the
// answer when none of the first three is chosen, which makes the result always a valid frequency.
int PeriodicidadAnotacion::frecuenciaElegida() const {
    for (int i = 0; i < 3; ++i) {
        if (optFrecuencia[std::size_t(i)]->isChecked()) {
            return i + 1;
        }
    }
    return ReglaRepeticion::kAnual;
}

// Works on a local rule that starts with every field at its default, so fields that do not apply
// to the chosen frequency stay 0. A failed check returns false before regla_ and respuesta_ are
// touched, leaving the earlier answer as it was.
bool PeriodicidadAnotacion::aceptar() {
    ReglaRepeticion regla;
    regla.intFrecuencia = qint16(frecuenciaElegida());
    switch (regla.intFrecuencia) {
    case ReglaRepeticion::kDiaria:
        regla.intOpcion = optDiaria[0]->isChecked() ? 0 : 1;
        // "Every working day" has no interval, so the number in its neighbour's box is dropped and
        // 0 is stored.
        regla.intRepetir = regla.intOpcion == 0 ? ValorCasilla(txtDiaria->text()) : qint16(0);
        break;
    case ReglaRepeticion::kSemanal:
        regla.intRepetir = ValorCasilla(txtSemanas->text());
        // The product must start at 1, the neutral value; from 0 it would stay 0, which means all
        // days. Tuesday and Thursday give 3 x 7 = 21. With no box ticked it stays at 1, which is
        // kNingunDia, and the rule is refused.
        regla.lonDiaSemana = 1;
        for (int i = 0; i < 7; ++i) {
            if (chkDias[std::size_t(i)]->isChecked()) {
                regla.lonDiaSemana *= PrimoDelDia(i + 1);
            }
        }
        if (regla.lonDiaSemana == ReglaRepeticion::kNingunDia) {
            Ficheros::MostrarError(this, false, kSinDia);
            return false;
        }
        break;
    case ReglaRepeticion::kMensual:
        regla.intOpcion = optMensual[0]->isChecked() ? 0 : 1;
        // Each monthly option has its own months box, and intOpcion, being 0 or 1, picks the one
        // on the chosen line.
        regla.intRepetir = ValorCasilla(txtMeses[std::size_t(regla.intOpcion)]->text());
        if (regla.intOpcion == 0) {
            regla.intDiaOrdinal = ValorDiaMes(txtDiaMes->text());
        } else {
            regla.intDiaOrdinal = qint16(cmbOrdinalMensual->currentIndex());
            regla.lonDiaSemana = cmbTipoDiaMensual->currentIndex();
        }
        break;
    default:
        regla.intOpcion = optAnual[0]->isChecked() ? 0 : 1;
        // The list position is the month the rule stores, so Abril gives 3. The two lists are
        // independent, and the one beside the chosen option counts.
        regla.intRepetir = qint16(cmbMes[std::size_t(regla.intOpcion)]->currentIndex());
        if (regla.intOpcion == 1) {
            regla.intDiaOrdinal = qint16(cmbOrdinalAnual->currentIndex());
            regla.lonDiaSemana = cmbTipoDiaAnual->currentIndex();
        }
        break;
    }
    regla.inicio = {dtpInicio->date(), QTime(0, 0)};
    // At most one limit is written. With the first option both stay at their defaults, a count of
    // 0 and an invalid end date, which together mean a series without end.
    if (optIntervalo[1]->isChecked()) {
        regla.intIntervaloRep = ValorCasilla(txtRepeticion->text());
    } else if (optIntervalo[2]->isChecked()) {
        // The dates are compared only when the end date is in use, so an old value in a box that
        // does not count cannot block the user. An end on the start day itself is accepted.
        if (dtpFin->date() < dtpInicio->date()) {
            Ficheros::MostrarError(this, false, kFinAntesDeInicio);
            return false;
        }
        regla.fin = dtpFin->date();
    }
    regla.booLaborable = chkTrasladar->isChecked();
    regla_ = regla;
    respuesta_ = Respuesta::Aceptar;
    return true;
}

} // namespace dovra::Agenda
