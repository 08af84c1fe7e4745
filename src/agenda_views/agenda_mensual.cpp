/*
 * Chooses the month and year of the monthly grid. The year lives in two controls, a text box and a
 * spin box used for its arrows, and each change in one is copied to the other before cambioPeriodo
 * runs. periodo() reads the text box, so that one must hold the new year by then. strAnoRecordado
 * keeps the text last acted on, which tells whether leaving the box needs a refresh.
 */
#include <agenda_views/agenda_mensual.h>

#include <agenda/repeticiones.h>

#include <foundation/twips.h>

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

namespace dovra::Agenda {
namespace {

constexpr int kColumnasDia = 31;
constexpr int kAnoMinimo = 1000;
constexpr int kAnoMaximo = 9999;

WindowSetup preparacion() {
    return {.name = QStringLiteral("AgendaMensual"),
            .caption = QStringLiteral("Agenda mensual"),
            .flags = kFixedWindow,
            .widthTwips = 11280,
            .heightTwips = 5745,
            .helpKey = QStringLiteral("AGE_MES")};
}

GridLayout disposicion() {
    return {.grid = QRect(240, 1200, 9255, 4095),
            .buttonsLeft = 9720,
            .dayColumnWidth = 270,
            .exitToolTip = " Salir de la agenda mensual ",
            .title = QStringLiteral("Agenda mensual"),
            .titlePicture = "titulo_mensual"};
}

} // namespace

AgendaMensual* AgendaMensual::Mostrar(Session& session, const QDate& dia) {
    return mostrarVista<AgendaMensual>(session, dia);
}

AgendaMensual::AgendaMensual(Session& session)
    : VistaRejilla(session, preparacion(), QStringLiteral("AGE_MES"), disposicion()) {
    cmbMes = new QComboBox(this);
    cmbMes->setObjectName(QStringLiteral("cmbMes"));
    cmbMes->addItems({QStringLiteral("Enero"), QStringLiteral("Febrero"), QStringLiteral("Marzo"),
                      QStringLiteral("Abril"), QStringLiteral("Mayo"), QStringLiteral("Junio"),
                      QStringLiteral("Julio"), QStringLiteral("Agosto"), QStringLiteral("Septiembre"),
                      QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")});
    cmbMes->setGeometry(twipsRect(240, 720, 1455, 315));
    txtAno = new QLineEdit(this);
    txtAno->setObjectName(QStringLiteral("txtAno"));
    txtAno->setMaxLength(4);
    txtAno->setGeometry(twipsRect(1800, 720, 600, 315));
    txtAno->installEventFilter(this);
    udnAno = new QSpinBox(this);
    udnAno->setObjectName(QStringLiteral("udnAno"));
    // The range must be set before the first value: a spin box starts with 0 to 99 and would cut
    // 2024 down to 99.
    udnAno->setRange(kAnoMinimo, kAnoMaximo);
    udnAno->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Placed right at the edge of the text box, which ends at 1800 + 600 = 2400.
    udnAno->setGeometry(twipsRect(2401, 720, 255, 315));
    setMes(QDate::currentDate().month(), QDate::currentDate().year());
    // activated is sent for the user's choices only, so setting the month from code doesn't
    // refresh.
    connect(cmbMes, &QComboBox::activated, this, [this] { cambioPeriodo(); });
    connect(udnAno, &QSpinBox::valueChanged, this, &AgendaMensual::CambioArriba);
    addUserList(QRect(3360, 720, 3495, 315), QRect(3120, 750, 240, 240));
}

void AgendaMensual::setDia(const QDate& dia) {
    setMes(dia.month(), dia.year());
}

// Sets month and year together with the signals blocked. Otherwise the new year would reach
// CambioArriba and refresh on its own.
void AgendaMensual::setMes(int mes, int ano) {
    const QSignalBlocker bloqueoMes(cmbMes);
    const QSignalBlocker bloqueoAno(udnAno);
    cmbMes->setCurrentIndex(mes - 1);
    txtAno->setText(QString::number(ano));
    udnAno->setValue(ano);
    strAnoRecordado = txtAno->text();
}

// Completes a typed year: "24" gives 2024, "850" gives 1850 and "1999" stays. Empty text or text
// without a leading number counts as 0 and gives 2000. For the four characters the box accepts,
// the result lies between 1000 and 9999, the spin box's range.
int AgendaMensual::NormalizarAno(const QString& texto) {
    // The number the text begins with, its sign and digits.
    qsizetype fin = 0;
    const QString limpio = texto.trimmed();
    if (fin < limpio.size() && (limpio[fin] == u'-' || limpio[fin] == u'+')) {
        ++fin;
    }
    while (fin < limpio.size() && limpio[fin].isDigit()) {
        ++fin;
    }
    int ano = std::abs(limpio.left(fin).toInt());
    if (ano < 800) {
        ano += 2000;
    } else if (ano < kAnoMinimo) {
        ano += 1000;
    }
    return ano;
}

void AgendaMensual::SalirAno() {
    // The raw text is compared, so leaving the box untouched costs no refresh.
    if (txtAno->text() == strAnoRecordado) {
        return;
    }
    const int ano = NormalizarAno(txtAno->text());
    txtAno->setText(QString::number(ano));
    {
        // Without the blocker the spin box would call CambioArriba and the grid would be refreshed
        // twice.
        const QSignalBlocker bloqueo(udnAno);
        udnAno->setValue(ano);
    }
    cambioPeriodo();
    strAnoRecordado = txtAno->text();
}

void AgendaMensual::CambioArriba(int ano) {
    txtAno->setText(QString::number(ano));
    cambioPeriodo();
    strAnoRecordado = txtAno->text();
}

// Watches the year box gain and lose the focus. The event is passed on in every case, so the box
// still handles it itself.
bool AgendaMensual::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtAno) {
        if (event->type() == QEvent::FocusIn) {
            strAnoRecordado = txtAno->text();
        } else if (event->type() == QEvent::FocusOut) {
            SalirAno();
        }
    }
    return VistaRejilla::eventFilter(watched, event);
}

Period AgendaMensual::periodo() const {
    const int mes = cmbMes->currentIndex() + 1;
    const int ano = txtAno->text().toInt();
    const int dias = DiasDelMes(mes, ano);
    Period periodo{QDate(ano, mes, 1), {}};
    // There are 31 headers in every month, and those past its end are empty: February 2024 has 29
    // numbers and two empty texts.
    for (int dia = 1; dia <= kColumnasDia; ++dia) {
        periodo.headers << (dia <= dias ? QString::number(dia) : QString());
    }
    return periodo;
}

QDate AgendaMensual::diaNuevo() const {
    // A month has no chosen day, so today is used even when another month is shown.
    return QDate::currentDate();
}

} // namespace dovra::Agenda
