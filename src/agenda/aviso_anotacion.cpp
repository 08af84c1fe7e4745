/*
 * Dialog that sets, changes or deletes the alert of an annotation. The left half holds the
 * editable day and time of the alert, the right half the fixed day and time of the annotation, and
 * each later check reads both from the controls rather than from stored copies. MostrarActivado
 * keeps the "Activado" sign in step while the user edits; aceptar() makes the binding checks and
 * only then records the answer in aviso_ and respuesta_. Deleting answers through respuesta_
 * alone.
 */
#include <agenda/aviso_anotacion.h>

#include <agenda/campo_hora.h>
#include <agenda/controles_agenda.h>
#include <agenda/imagenes_agenda.h>

#include <foundation/caption_fit.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/picture_button.h>
#include <foundation/twips.h>

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dovra::Agenda {
namespace {

const QString kAvisoPosterior =
    QStringLiteral("Error de formato. La fecha de aviso debe ser igual o anterior a la fecha de anotación.");
const QString kAvisoNoAnterior =
    QStringLiteral("Error de formato. La fecha/hora de aviso debe ser anterior a la fecha/hora de anotación");
const QString kAvisoIlegible =
    QStringLiteral("Error inesperado. Se ha producido un error al validar el aviso.");

// The view is a child of the window, which therefore deletes it; both views share one top and size
// and differ only in x.
QCalendarWidget* calendario(QWidget& ventana, const char* nombre, int x, const QDate& dia) {
    auto* mes = new QCalendarWidget(&ventana);
    mes->setObjectName(QLatin1String(nombre));
    mes->setGeometry(twipsRect(x, 840, 2595, 2370));
    mes->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    mes->setSelectedDate(dia);
    return mes;
}

} // namespace

AvisoAnotacion::AvisoAnotacion(const QDate& fechaAnotacion, const QString& horaAnotacion,
                               const std::optional<WallTime>& aviso, bool booEscritura, QWidget* parent)
    : AnswerDialog({.name = QStringLiteral("AvisoAnotacion"),
                    .caption = QStringLiteral("Aviso"),
                    .widthTwips = 7545,
                    .heightTwips = 4080,
                    .helpKey = QStringLiteral("AGE_NUE")},
                   parent) {
    addTitleBand(QStringLiteral("Configuración del aviso de la anotación"), ImagenesAgenda::Titulo("aviso"));
    ControlesAgenda::Etiqueta(*this, "Label1", QStringLiteral("Fecha de aviso"), 240, 600, 2595);
    // Without an alert yet, day and time start as those of the annotation itself. That pair is not
    // earlier than the annotation, so aceptar() refuses it until the user moves one of them back.
    mvwFechaAviso = calendario(*this, "mvwFechaAviso", 240, aviso ? aviso->date : fechaAnotacion);
    ControlesAgenda::Etiqueta(*this, "Label4", QStringLiteral("Fecha de la anotación"), 3120, 600, 2595);
    // Shown for comparison only: its day is never answered.
    mvwFechaAnotacion = calendario(*this, "mvwFechaAnotacion", 3120, fechaAnotacion);
    mvwFechaAnotacion->setEnabled(false);
    ControlesAgenda::Etiqueta(*this, "Label3", QStringLiteral("Hora de aviso"), 240, 3360, 2595);
    txtHoraAviso = new QLineEdit(aviso ? TextoHora(aviso->time) : horaAnotacion, this);
    txtHoraAviso->setObjectName(QStringLiteral("txtHoraAviso"));
    txtHoraAviso->setGeometry(twipsRect(600, 3600, 720, 285));
    udnHora = new FlechasHora(this);
    udnHora->setGeometry(twipsRect(1320, 3600, 255, 285));
    imgActivado = new QLabel(this);
    imgActivado->setObjectName(QStringLiteral("imgActivado"));
    imgActivado->setPixmap(QPixmap(ImagenesAgenda::Boton("aviso_on")).scaled(twips(240), twips(240)));
    imgActivado->setGeometry(twipsRect(1800, 3600, 240, 240));
    labActivado = new QLabel(QStringLiteral("Activado"), this);
    labActivado->setObjectName(QStringLiteral("labActivado"));
    labActivado->setStyleSheet(QStringLiteral("color: blue"));
    labActivado->setGeometry(twipsRect(2040, 3600, 900, 240));
    ControlesAgenda::Etiqueta(*this, "Label2", QStringLiteral("Hora de la anotación"), 3120, 3360, 2595);
    txtHoraAnotacion = new QLineEdit(horaAnotacion, this);
    txtHoraAnotacion->setObjectName(QStringLiteral("txtHoraAnotacion"));
    txtHoraAnotacion->setGeometry(twipsRect(3480, 3600, 855, 285));
    txtHoraAnotacion->setReadOnly(true);
    paintLocked(*txtHoraAnotacion, true);

    BotAceptar =
        addPictureButton(*this, QStringLiteral("BotAceptar"), ImagenesAgenda::Boton("aceptar"),
                         QStringLiteral(" Aceptar modificaciones "), twipsRect(6000, 840, 1335, 375));
    BotBorrar = addPictureButton(*this, QStringLiteral("BotBorrar"), ImagenesAgenda::Boton("borrar"),
                                 QStringLiteral(" Borrar aviso "), twipsRect(6000, 1320, 1335, 375));
    BotCancelar =
        addPictureButton(*this, QStringLiteral("BotCancelar"), ImagenesAgenda::Boton("cancelar"),
                         QStringLiteral(" Cancelar modificaciones "), twipsRect(6000, 1800, 1335, 375));
    BotAceptar->setDefault(true);
    addHelpPicture(twipsRect(7050, 3600, 285, 270));
    // A month view drawn for a smaller font grows to show its day names and its seven columns whole; what
    // stands right of it and below it moves on, the dialog growing with them.
    const QSize falta = mvwFechaAviso->sizeHint() - mvwFechaAviso->size();
    // Both views start with the same size, so the shortfall measured on the first serves for both.
    // The height is asked for only once, since the first call already moves what stands below; the
    // second view is then simply resized to match.
    growInWindow(*mvwFechaAviso, falta.width(), falta.height());
    growInWindow(*mvwFechaAnotacion, falta.width(), 0);
    mvwFechaAnotacion->resize(mvwFechaAnotacion->width(), mvwFechaAviso->height());

    // At first the sign tells whether an alert exists at all; after an edit MostrarActivado
    // decides it from the moments on screen.
    imgActivado->setVisible(aviso.has_value());
    labActivado->setVisible(aviso.has_value());
    // Without write access the fields stay readable but cannot be changed, neither by typing nor
    // through the arrows or the calendar.
    if (!booEscritura) {
        mvwFechaAviso->setEnabled(false);
        txtHoraAviso->setReadOnly(true);
        udnHora->setEnabled(false);
        ColocarSoloLectura(*BotAceptar, *BotBorrar, *BotCancelar);
    }
    // The signals are connected only now, after the controls have their starting values, so
    // filling them does not count as a change by the user.
    UnirCampoHora(*txtHoraAviso, *udnHora, [this] { MostrarActivado(); });
    // textChanged also comes from setText, so steps of the arrows and the rewriting of the field
    // on leaving it count as changes too.
    connect(txtHoraAviso, &QLineEdit::textChanged, this, [this] { marcarModificado(); });
    connect(mvwFechaAviso, &QCalendarWidget::selectionChanged, this, [this] {
        marcarModificado();
        MostrarActivado();
    });
    connect(BotAceptar, &QPushButton::clicked, this, [this] { aceptarYCerrar(); });
    connect(BotBorrar, &QPushButton::clicked, this, [this] {
        // The answer is set before closing, so the caller finds it there; the day and time on
        // screen do not matter for a deletion.
        respuesta_ = Respuesta::Borrar;
        cerrarSinPreguntar();
    });
    connect(BotCancelar, &QPushButton::clicked, this, [this] { reject(); });
    empezarSeguimiento();
}

// Shows the sign only for an alert strictly before the annotation. With an annotation at 10:00, an
// alert at 9:45 on the same day shows it and one at 10:00 hides it; a time that cannot be read
// hides it as well.
void AvisoAnotacion::MostrarActivado() {
    const std::optional<QTime> hora = LeerHora(txtHoraAviso->text());
    const std::optional<QTime> horaAnotacion = LeerHora(txtHoraAnotacion->text());
    const bool antes = hora && horaAnotacion &&
                       WallTime{mvwFechaAviso->selectedDate(), *hora} <
                           WallTime{mvwFechaAnotacion->selectedDate(), *horaAnotacion};
    imgActivado->setVisible(antes);
    labActivado->setVisible(antes);
}

// A false return follows a message, and leaves aviso_ and respuesta_ as they were.
bool AvisoAnotacion::aceptar() {
    const QDate dia = mvwFechaAviso->selectedDate();
    const QDate diaAnotacion = mvwFechaAnotacion->selectedDate();
    // A later day is refused before the times are read, with a message of its own that speaks of
    // the date only. The same day passes here and is settled by the times below.
    if (dia > diaAnotacion) {
        Ficheros::MostrarError(this, false, kAvisoPosterior);
        return false;
    }
    const std::optional<QTime> hora = LeerHora(txtHoraAviso->text());
    const std::optional<QTime> horaAnotacion = LeerHora(txtHoraAnotacion->text());
    if (!hora || !horaAnotacion) {
        Ficheros::MostrarError(this, true, kAvisoIlegible);
        return false;
    }
    // The alert is answered as the field shows it once left: "H:MM".
    txtHoraAviso->setText(TextoHora(*hora));
    // Seconds are dropped on both sides, so the comparison works in whole minutes: an alert typed
    // as 9:30:10 for an annotation at 9:30:40 becomes 9:30 against 9:30 and is refused as not
    // earlier.
    const WallTime aviso{dia, QTime(hora->hour(), hora->minute())};
    if (!(aviso < WallTime{diaAnotacion, QTime(horaAnotacion->hour(), horaAnotacion->minute())})) {
        Ficheros::MostrarError(this, false, kAvisoNoAnterior);
        return false;
    }
    aviso_ = aviso;
    respuesta_ = Respuesta::Aviso;
    return true;
}

} // namespace dovra::Agenda
