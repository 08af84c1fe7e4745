/*
 * Year calendar of twelve month views that marks holidays in bold and opens the daily, weekly or
 * monthly agenda at the chosen day. Three pieces of state drive it: ano_ is the year on screen,
 * elegido_ the day the buttons act on, and festivos_ the holidays last read. ElegirDia and
 * MostrarAno change the first two, LeerMarcas the third, and PintarMarcas redraws the bold days
 * from them. CambiarFestivo writes to the database and reads the marks again, so the screen
 * follows the table and not the click.
 */
#include <agenda/calendario.h>

#include <agenda/imagenes_agenda.h>
#include <agenda/vistas_agenda.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/ficheros.h>
#include <foundation/permissions.h>
#include <foundation/picture_button.h>
#include <foundation/pointer.h>
#include <foundation/session.h>
#include <foundation/twips.h>

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QTextCharFormat>

namespace dovra::Agenda {
namespace {

// Size in twips of one month's cell, and top of the first row. With four columns and three rows
// the window comes to 4 * 3000 + 480 = 12480 wide and 1080 + 3 * 2400 + 840 = 9120 high.
constexpr int kAnchoMes = 3000;
constexpr int kAltoMes = 2400;
constexpr int kArriba = 1080;

const QString kErrorFestivos = QStringLiteral(
    "Error de base de datos. Se ha producido un error al modificar el calendario de festivos.");

// The monthly code is returned after the switch, so the function has a result on every path while
// the switch still names each view.
const char* funcionalidad(TipoVista tipo) {
    switch (tipo) {
    case TipoVista::Diaria:
        return "AGE_DIA";
    case TipoVista::Semanal:
        return "AGE_SEM";
    case TipoVista::Mensual:
        break;
    }
    return "AGE_MES";
}

} // namespace

Calendario* Calendario::Mostrar(Session& session) {
    return showSingle<Calendario>([&session] { return new Calendario(session); });
}

Calendario::Calendario(Session& session)
    : WindowBase({.name = QStringLiteral("Calendario"),
                  .caption = QStringLiteral("Calendario"),
                  .flags = kFixedWindow,
                  .widthTwips = 4 * kAnchoMes + 480,
                  .heightTwips = kArriba + 3 * kAltoMes + 840,
                  .helpKey = QStringLiteral("AGE_ANO")}),
      session_(session), permiso_(writeGrantFor(session, QStringLiteral("AGE_ANO"))) {
    setBusyPointer();
    addTitleBand(QStringLiteral("Calendario"), ImagenesAgenda::Titulo("calendario"));
    addMonths();
    addButtons();
    addHelpPicture();
    // This state dates from the opening of the window; CambiarFestivo has the grant confirmed
    // again before it writes.
    botFestivos->setEnabled(permiso_());
    // A grant that cannot be read leaves its button enabled: the click asks again, and tells a failure.
    const auto abrible = [this](TipoVista tipo) {
        const db::Result<bool> puede = puedeAbrir(tipo);
        return !puede.ok() || puede.value();
    };
    botDiaria->setEnabled(abrible(TipoVista::Diaria));
    botSemanal->setEnabled(abrible(TipoVista::Semanal));
    botMensual->setEnabled(abrible(TipoVista::Mensual));
    // Days shown without their bold mark would pass for working days: a failed read is told.
    if (const db::Status status = LeerMarcas(); !status.ok()) {
        setDefaultPointer();
        Ficheros::MostrarError(this, true, DatabaseTexts::tableAccessFailure(), status);
    }
    // Choosing a day of a year not yet on screen lays that year out first, and MostrarAno paints
    // the marks just read.
    ElegirDia(QDate::currentDate());
}

void Calendario::addMonths() {
    botAnoAnterior =
        addPictureButton(*this, QStringLiteral("botAnoAnterior"), ImagenesAgenda::Boton("anterior"),
                         QStringLiteral(" Año anterior "), twipsRect(240, 660, 330, 330));
    labAno = new QLabel(this);
    labAno->setObjectName(QStringLiteral("labAno"));
    labAno->setAlignment(Qt::AlignCenter);
    labAno->setGeometry(twipsRect(600, 660, 1200, 330));
    botAnoSiguiente =
        addPictureButton(*this, QStringLiteral("botAnoSiguiente"), ImagenesAgenda::Boton("siguiente"),
                         QStringLiteral(" Año siguiente "), twipsRect(1830, 660, 330, 330));
    connect(botAnoAnterior, &QPushButton::clicked, this, [this] { MostrarAno(ano_ - 1); });
    connect(botAnoSiguiente, &QPushButton::clicked, this, [this] { MostrarAno(ano_ + 1); });
    for (int mes = 0; mes < 12; ++mes) {
        auto* calendario = new QCalendarWidget(this);
        calendario->setObjectName(QStringLiteral("mvwCalendario%1").arg(mes + 1));
        // The month's name takes the top 240 twips of its cell and the view the rest. July has mes
        // = 6, so column 2 and row 1: the name stands at x = 240 + 6000 = 6240, y = 1080 + 2400 =
        // 3480, and the view at y = 3720.
        calendario->setGeometry(twipsRect(240 + mes % 4 * kAnchoMes, kArriba + mes / 4 * kAltoMes + 240,
                                          kAnchoMes - 60, kAltoMes - 300));
        calendario->setNavigationBarVisible(false);
        calendario->setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
        auto* nombreMes = new QLabel(QLocale().standaloneMonthName(mes + 1), this);
        nombreMes->setObjectName(QStringLiteral("labMes%1").arg(mes + 1));
        nombreMes->setAlignment(Qt::AlignCenter);
        nombreMes->setGeometry(
            twipsRect(240 + mes % 4 * kAnchoMes, kArriba + mes / 4 * kAltoMes, kAnchoMes - 60, 240));
        calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendario->setFirstDayOfWeek(Qt::Monday);
        // Keys go to the inner widget that has the focus, not to the calendar around it, so the
        // filter is put on the children as well; without them eventFilter would miss the space
        // bar.
        calendario->installEventFilter(this);
        for (QWidget* hijo : calendario->findChildren<QWidget*>()) {
            hijo->installEventFilter(this);
        }
        connect(calendario, &QCalendarWidget::clicked, this, &Calendario::ElegirDia);
        // Activation can come from the keyboard, with no click before it, so the day is chosen
        // here first; AbrirVista opens at elegido_.
        connect(calendario, &QCalendarWidget::activated, this, [this](const QDate& dia) {
            ElegirDia(dia);
            AbrirVista(TipoVista::Diaria);
        });
        mvwCalendario[std::size_t(mes)] = calendario;
    }
}

void Calendario::addButtons() {
    const int y = kArriba + 3 * kAltoMes + 120;
    auto* leyenda = new QLabel(QStringLiteral("Los días festivos se indican en negrita"), this);
    leyenda->setObjectName(QStringLiteral("Label1"));
    leyenda->setGeometry(twipsRect(240, y + 60, 4200, 285));
    // Places a button by its column in the bottom row: column 4 starts at 4560 + 4 * 1320 = 9840.
    const auto boton = [this, y](const char* nombre, const char* dibujo, const char* ayuda, int columna) {
        return addPictureButton(*this, QLatin1String(nombre), ImagenesAgenda::Boton(dibujo),
                                QString::fromUtf8(ayuda), twipsRect(4560 + columna * 1320, y, 1215, 375));
    };
    botFestivos = boton("botFestivos", "festivo", " Hacer/deshacer el día festivo ", 0);
    botDiaria = boton("botDiaria", "dia", " Agenda diaria ", 1);
    botSemanal = boton("botSemanal", "semana", " Agenda semanal ", 2);
    botMensual = boton("botMensual", "mes", " Agenda mensual ", 3);
    BotSalir = boton("BotSalir", "cancelar", " Cerrar la ventana ", 4);
    connect(botFestivos, &QPushButton::clicked, this, &Calendario::CambiarFestivo);
    connect(botDiaria, &QPushButton::clicked, this, [this] { AbrirVista(TipoVista::Diaria); });
    connect(botSemanal, &QPushButton::clicked, this, [this] { AbrirVista(TipoVista::Semanal); });
    connect(botMensual, &QPushButton::clicked, this, [this] { AbrirVista(TipoVista::Mensual); });
    connect(BotSalir, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

// Changes the year on screen and leaves elegido_ alone, so leafing through the years does not
// choose another day.
void Calendario::MostrarAno(int ano) {
    ano_ = ano;
    labAno->setText(QString::number(ano));
    for (int mes = 1; mes <= 12; ++mes) {
        QCalendarWidget* calendario = mvwCalendario[std::size_t(mes - 1)];
        const QDate primero(ano, mes, 1);
        // Each view is limited to its own month, so the days of its neighbours cannot be chosen in
        // it. Going one month on and one day back finds the last day in leap years too: for
        // February 2024 it gives the 29th.
        calendario->setDateRange(primero, primero.addMonths(1).addDays(-1));
        calendario->setCurrentPage(ano, mes);
    }
    PintarMarcas();
}

// Makes a day the one the buttons act on, turning to its year first if another is shown. Clicks,
// activation, the space bar and the constructor all come through here, which keeps elegido_ and
// the highlighted day the same.
void Calendario::ElegirDia(const QDate& dia) {
    elegido_ = dia;
    if (dia.year() != ano_) {
        MostrarAno(dia.year());
    }
    // Only the chosen day's month shows a chosen day.
    for (int mes = 1; mes <= 12; ++mes) {
        QCalendarWidget* calendario = mvwCalendario[std::size_t(mes - 1)];
        const bool suyo = mes == dia.month();
        if (suyo) {
            calendario->setSelectedDate(dia);
        }
        // A calendar view has a selected date of its own at all times, so in the other eleven it
        // is hidden by giving the highlight the colours of ordinary days. Starting from the
        // window's palette brings the highlight back when a month becomes the chosen one.
        QPalette colores = palette();
        if (!suyo) {
            colores.setColor(QPalette::Highlight, colores.color(QPalette::Base));
            colores.setColor(QPalette::HighlightedText, colores.color(QPalette::Text));
        }
        calendario->setPalette(colores);
    }
}

// Reads into a local set and replaces festivos_ only on success, so a failed read keeps the
// earlier marks. It tells the user nothing itself: the status goes back to the caller, who decides
// on the message.
db::Status Calendario::LeerMarcas() {
    Holidays leidos;
    const db::Status status = LeerFestivos(session_.cnnConexion, leidos);
    if (status.ok()) {
        festivos_ = std::move(leidos);
    }
    PintarMarcas();
    return status;
}

void Calendario::PintarMarcas() {
    QTextCharFormat negrita;
    negrita.setFontWeight(QFont::Bold);
    for (int mes = 1; mes <= 12; ++mes) {
        QCalendarWidget* calendario = mvwCalendario[std::size_t(mes - 1)];
        // A null date clears the formats of all dates in the view. Without this step a day that is
        // no longer a holiday would stay bold.
        calendario->setDateTextFormat(QDate(), QTextCharFormat());
        const QDate primero(ano_, mes, 1);
        // The loop ends when the month changes, which also holds in December, where the next day
        // falls in month 1.
        for (QDate dia = primero; dia.month() == mes; dia = dia.addDays(1)) {
            if (festivos_.isHoliday(dia)) {
                calendario->setDateTextFormat(dia, negrita);
            }
        }
    }
}

// Marks or unmarks the chosen day in a short transaction of the main connection. The row is looked for
// again at once, so a mark set meanwhile at another workstation is taken away rather than doubled; a
// clash with a workstation doing the same at that moment is reported, and the marks are read again.
void Calendario::CambiarFestivo() {
    if (!ConfirmarPermisoEscritura(this, permiso_)) {
        return;
    }
    setBusyPointer();
    db::Connection& conexion = session_.cnnConexion;
    // Holidays are keyed by the ISO text of the day, such as "2027-01-06".
    const QString dia = elegido_.toString(Qt::ISODate);
    // The record and the status outlive the block below because the error message needs them. The
    // guard does not, so a failed change is rolled back before the message waits for the user, and
    // no transaction stays open meanwhile.
    db::Recordset fila;
    db::Status status;
    {
        // A logical transaction's roll-back, when the guard goes uncommitted, drops its writes.
        db::TransactionGuard transaccion(conexion);
        status = fila.open(conexion, QStringLiteral("SELECT FES1COD FROM AGEFES WHERE FES1COD = ?"), {dia},
                           db::LockType::Optimistic);
        if (status.ok()) {
            if (fila.eof()) {
                status = fila.addNew();
                if (status.ok()) {
                    status = fila.setValue(QStringLiteral("FES1COD"), dia);
                }
                if (status.ok()) {
                    status = fila.update();
                }
            } else {
                status = fila.deleteCurrent();
            }
        }
        // A commit that fails lands in the same status as a failed write, and is reported in the
        // same way.
        if (status.ok()) {
            status = transaccion.commit();
        }
    }
    if (!status.ok()) {
        setDefaultPointer();
        Ficheros::MostrarErrorRegistro(this, fila, true, kErrorFestivos, status);
    }
    // After a failed change its message has been shown; the marks then keep what was read before.
    if (const db::Status leidas = LeerMarcas(); !leidas.ok() && status.ok()) {
        setDefaultPointer();
        Ficheros::MostrarError(this, true, DatabaseTexts::tableAccessFailure(), leidas);
    }
    setDefaultPointer();
}

// A view with no registered opener counts as not allowed, without asking the database. Otherwise
// the result may also be an error, which callers must tell apart from a plain no.
db::Result<bool> Calendario::puedeAbrir(TipoVista tipo) const {
    if (!abridorVista(tipo)) {
        return false;
    }
    return Consultas::LeerTienePermiso(session_, QLatin1String(funcionalidad(tipo)));
}

// A grant that cannot be read is told, never taken for a grant the user lacks; one really absent opens
// nothing and tells nothing.
void Calendario::AbrirVista(TipoVista tipo) {
    const db::Result<bool> puede = puedeAbrir(tipo);
    if (!puede.ok()) {
        Ficheros::MostrarError(this, true, DatabaseTexts::accessGrantReadFailure(), puede.status());
        return;
    }
    if (!puede.value()) {
        return;
    }
    // puedeAbrir has already found an opener for this view, so it can be called here without
    // another test.
    setBusyPointer();
    (*abridorVista(tipo))(session_, elegido_);
    setDefaultPointer();
}

// Makes the space bar open the daily agenda. Moving with the arrow keys changes a view's selected
// date without a click, so elegido_ may lag behind; the day is therefore taken from the view that
// holds the focus. Returning true keeps the key from the view, and other events go on to the base
// class.
bool Calendario::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        for (QCalendarWidget* calendario : mvwCalendario) {
            if (watched == calendario || calendario->isAncestorOf(qobject_cast<QWidget*>(watched))) {
                ElegirDia(calendario->selectedDate());
                AbrirVista(TipoVista::Diaria);
                return true;
            }
        }
    }
    return WindowBase::eventFilter(watched, event);
}

} // namespace dovra::Agenda
