/*
 * Chooses the week of the weekly grid through a date box. Any day of the week may be picked:
 * periodo() goes back to its first day and builds seven headers from there, while diaNuevo() keeps
 * the exact day picked for a new annotation. A change of date calls cambioPeriodo, whether it
 * comes from the user or from setDia.
 */
#include <agenda_views/agenda_semanal.h>

#include <agenda/repeticiones.h>

#include <foundation/date_box.h>
#include <foundation/twips.h>

#include <QDateEdit>
#include <array>

namespace dovra::Agenda {
namespace {

// The names start on Monday to match the day LunesDeLaSemana returns. Each ends in a space because
// the day number is appended directly.
constexpr std::array<const char*, 7> kDias{"Lunes ",   "Martes ", "Miércoles ", "Jueves ",
                                           "Viernes ", "Sábado ", "Domingo "};

WindowSetup preparacion() {
    return {.name = QStringLiteral("AgendaSemanal"),
            .caption = QStringLiteral("Agenda semanal"),
            .flags = kFixedWindow,
            .widthTwips = 9960,
            .heightTwips = 5745,
            .helpKey = QStringLiteral("AGE_SEM")};
}

GridLayout disposicion() {
    return {.grid = QRect(240, 1200, 7935, 4095),
            .buttonsLeft = 8400,
            .dayColumnWidth = 1000,
            .exitToolTip = " Salir de la agenda semanal ",
            .title = QStringLiteral("Agenda semanal"),
            .titlePicture = "titulo_semanal"};
}

} // namespace

AgendaSemanal* AgendaSemanal::Mostrar(Session& session, const QDate& dia) {
    return mostrarVista<AgendaSemanal>(session, dia);
}

AgendaSemanal::AgendaSemanal(Session& session)
    : VistaRejilla(session, preparacion(), QStringLiteral("AGE_SEM"), disposicion()) {
    // The date goes in before the signal is connected, so the constructor causes no refresh.
    dtpFecha = new DateBox(QDate::currentDate(), this);
    dtpFecha->setObjectName(QStringLiteral("dtpFecha"));
    dtpFecha->setGeometry(twipsRect(240, 720, 1455, 330));
    connect(dtpFecha, &QDateEdit::dateChanged, this, [this] { cambioPeriodo(); });
    addUserList(QRect(2040, 720, 3495, 315), QRect(1800, 750, 240, 240));
}

Period AgendaSemanal::periodo() const {
    Period periodo{LunesDeLaSemana(dtpFecha->date()), {}};
    for (std::size_t dia = 0; dia < kDias.size(); ++dia) {
        // The number is taken from the real date, so weeks across two months come out right: for 1
        // March 2024 the headers run from "Lunes 26" to "Jueves 29" and go on with "Viernes 1".
        periodo.headers << QString::fromUtf8(kDias[dia]) +
                               QString::number(periodo.first.addDays(qint64(dia)).day());
    }
    return periodo;
}

void AgendaSemanal::setDia(const QDate& dia) {
    dtpFecha->setDate(dia);
}

QDate AgendaSemanal::diaNuevo() const {
    return dtpFecha->date();
}

} // namespace dovra::Agenda
