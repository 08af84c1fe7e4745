#include <agenda/repeticiones.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace dovra::Agenda {
namespace {

const QTime kMedianoche(0, 0);
const QTime kFinDelDia(23, 59, 59, 999);

// The day of the month of the K-th (0 to 3, 4 or more the last) day of type T (0 any day, 1 Monday to
// 7 Sunday) of a month.
QDate DiaDelTipo(int k, int t, int mes, int ano) {
    const int ultimo = DiasDelMes(mes, ano);
    if (t == 0) {
        return QDate(ano, mes, k <= 3 ? k + 1 : ultimo);
    }
    if (k <= 3) {
        const QDate primero(ano, mes, 1);
        const int desplazamiento = LunesDeLaSemana(primero).addDays(t - 1) < primero ? 7 : 0;
        return LunesDeLaSemana(QDate(ano, mes, 7 * k + 1)).addDays(t - 1 + desplazamiento);
    }
    QDate dia(ano, mes, ultimo);
    while (dia.dayOfWeek() != t) {
        dia = dia.addDays(-1);
    }
    return dia;
}

// A running month number as the monthly rules keep it: 1 to 12 this year, 13 to 24 the next, and so on.
struct MesCorriente {
    int mes;
    int anoPrevio;
    int month() const { return mes % 12 == 0 ? 12 : mes % 12; }
    int year() const { return anoPrevio + mes / 12 - (mes % 12 == 0 ? 1 : 0); }
};

// One walk of a rule from its start. Each accepted occurrence that is not before desde goes to the sink,
// which answers true to end the walk. A cycle is counted once its candidates have been dealt with; the
// walk ends at the end of the first cycle whose occurrence lies past the limit or past the count.
template <typename Sink> class Recorrido {
public:
    Recorrido(const ReglaRepeticion& regla, const WallTime& desde, const WallTime& hasta,
              const Holidays& festivos, Sink& sink)
        : r_(regla), desde_(desde), limite_(hasta), festivos_(festivos), sink_(sink),
          cuenta_(std::max<qint64>(regla.intIntervaloRep, 0)) {
        if (r_.fin.isValid() && cuenta_ == 0) {
            limite_ = std::min(limite_, WallTime{r_.fin, kFinDelDia});
        }
    }

    void run() {
        if (!r_.inicio.isValid() || limite_ < desde_) {
            return;
        }
        switch (r_.intFrecuencia) {
        case ReglaRepeticion::kDiaria:
            r_.intOpcion == 0 ? diaria() : laborables();
            break;
        case ReglaRepeticion::kSemanal:
            semanal();
            break;
        case ReglaRepeticion::kMensual:
            mensual();
            break;
        case ReglaRepeticion::kAnual:
            anual();
            break;
        default:
            break;
        }
    }

private:
    WallTime mover(const WallTime& candidato) const {
        return r_.booLaborable ? SiguienteDiaLaborable(candidato, festivos_) : candidato;
    }
    bool acepta(const WallTime& ocurrencia) const {
        return ocurrencia <= limite_ && (cuenta_ == 0 || contador_ <= cuenta_);
    }
    void contar(qint64 ciclos = 1) {
        if (cuenta_ > 0) {
            contador_ += ciclos;
        }
    }
    // Answers true when the walk must end because the sink has what it wanted.
    bool entregar(const WallTime& ocurrencia) { return !(ocurrencia < desde_) && sink_(ocurrencia); }

    // The first day whose candidates may give an occurrence on or after desde: every candidate of an
    // earlier day gives one before it (the working-day move of such a day stops at a working day before
    // desde), so the walk may pass over those days by counting them.
    QDate primerDiaUtil(bool conTraslado) const {
        QDate dia = desde_.date;
        while (conTraslado && dia > r_.inicio.date && !festivos_.isWorkingDay(dia.addDays(-1))) {
            dia = dia.addDays(-1);
        }
        return dia;
    }

    void diaria() {
        const qint64 intervalo = r_.intRepetir;
        WallTime candidato = r_.inicio;
        const qint64 antes = r_.inicio.date.daysTo(primerDiaUtil(r_.booLaborable));
        if (intervalo > 0 && antes > 0) {
            const qint64 saltados = (antes + intervalo - 1) / intervalo;
            candidato = candidato.addDays(saltados * intervalo);
            contar(saltados);
        }
        for (;;) {
            const WallTime ocurrencia = mover(candidato);
            if (!acepta(ocurrencia) || entregar(ocurrencia)) {
                return;
            }
            contar();
            if (intervalo <= 0) {
                return; // a cycle that does not move on would never end
            }
            candidato = candidato.addDays(intervalo);
        }
    }

    // Every working day: the walk goes on from the moved day.
    void laborables() {
        WallTime candidato = r_.inicio;
        const QDate primero = primerDiaUtil(true);
        if (primero > r_.inicio.date) {
            contar(festivos_.workingDaysBetween(r_.inicio.date, primero));
            candidato.date = primero;
        }
        for (;;) {
            const WallTime ocurrencia = SiguienteDiaLaborable(candidato, festivos_);
            if (!acepta(ocurrencia) || entregar(ocurrencia)) {
                return;
            }
            contar();
            candidato = ocurrencia.addDays(1);
        }
    }

    void semanal() {
        const qint64 intervalo = r_.intRepetir;
        bool algunDia = false;
        for (int dia = 1; dia <= 7; ++dia) {
            algunDia = algunDia || r_.lonDiaSemana % PrimoDelDia(dia) == 0;
        }
        if (!algunDia) {
            return;
        }
        WallTime lunes{LunesDeLaSemana(r_.inicio.date), r_.inicio.time};
        const qint64 antes = lunes.date.daysTo(primerDiaUtil(r_.booLaborable)) - 6;
        if (intervalo > 0 && antes > 0) {
            const qint64 saltadas = (antes + 7 * intervalo - 1) / (7 * intervalo);
            lunes = lunes.addDays(saltadas * 7 * intervalo);
            contar(saltadas);
        }
        for (;;) {
            bool parar = false;
            for (int dia = 1; dia <= 7; ++dia) {
                const WallTime ocurrencia = mover(lunes.addDays(dia - 1));
                if (!acepta(ocurrencia)) {
                    parar = true;
                    continue;
                }
                if (r_.lonDiaSemana % PrimoDelDia(dia) == 0 && !(ocurrencia < r_.inicio) &&
                    entregar(ocurrencia)) {
                    return;
                }
            }
            contar();
            if (parar || intervalo <= 0) {
                return;
            }
            lunes = lunes.addDays(7 * intervalo);
        }
    }

    void mensual() {
        const bool porDia = r_.intOpcion == 0;
        const int k = r_.intDiaOrdinal;
        const qint32 tipo = r_.lonDiaSemana;
        if (porDia ? k < 1 : (k < 0 || tipo < 0 || tipo > 7)) {
            return;
        }
        MesCorriente mes{r_.inicio.date.month(), r_.inicio.date.year()};
        for (;;) {
            const QDate dia = porDia ? FechaDiaDelMes(k, mes.month(), mes.year())
                                     : DiaDelTipo(k, int(tipo), mes.month(), mes.year());
            const WallTime ocurrencia = mover({dia, kMedianoche});
            // By day the moved occurrence is compared with the start, by ordinal the candidate.
            if (!((porDia ? ocurrencia.date : dia) < r_.inicio.date)) {
                if (!acepta(ocurrencia) || entregar(ocurrencia)) {
                    return;
                }
                contar();
            }
            if (r_.intRepetir <= 0) {
                return;
            }
            mes = {dia.month() + r_.intRepetir, dia.year()};
        }
    }

    void anual() {
        const int mes = r_.intRepetir + 1;
        const int k = r_.intDiaOrdinal;
        const qint32 tipo = r_.lonDiaSemana;
        if (mes < 1 || mes > 12 || (r_.intOpcion != 0 && (k < 0 || tipo < 0 || tipo > 7))) {
            return;
        }
        const QDate inicio = r_.inicio.date;
        if (r_.intOpcion == 0) {
            QDate dia =
                FechaDiaDelMes(inicio.day(), mes, inicio.month() > mes ? inicio.year() + 1 : inicio.year());
            for (;;) {
                const WallTime ocurrencia = mover({dia, kMedianoche});
                if (!acepta(ocurrencia) || entregar(ocurrencia)) {
                    return;
                }
                contar();
                // The day of the previous candidate: once clamped to a short month it stays so.
                dia = FechaDiaDelMes(dia.day(), mes, dia.year() + 1);
            }
        }
        for (int ano = inicio.year();; ++ano) {
            const QDate dia = DiaDelTipo(k, int(tipo), mes, ano);
            if (dia < inicio) {
                continue;
            }
            const WallTime ocurrencia = mover({dia, kMedianoche});
            if (!acepta(ocurrencia) || entregar(ocurrencia)) {
                return;
            }
            contar();
        }
    }

    const ReglaRepeticion& r_;
    WallTime desde_;
    WallTime limite_;
    const Holidays& festivos_;
    Sink& sink_;
    qint64 cuenta_;
    qint64 contador_ = 0;
};

template <typename Sink>
void recorrer(const ReglaRepeticion& regla, const WallTime& desde, const WallTime& hasta,
              const Holidays& festivos, Sink sink) {
    Recorrido<Sink>(regla, desde, hasta, festivos, sink).run();
}

} // namespace

QList<WallTime> CalcularRepeticiones(const WallTime& desde, const WallTime& hasta,
                                     const ReglaRepeticion& regla, const Holidays& festivos) {
    QList<WallTime> fechas;
    const bool sinRepetir = regla.intFrecuencia == ReglaRepeticion::kSemanal;
    recorrer(regla, desde, hasta, festivos, [&](const WallTime& fecha) {
        // Weekly occurrences come in ascending order, so a repeated one (two days moved to the same
        // working day) follows the one it repeats.
        if (!sinRepetir || fechas.isEmpty() || !(fechas.constLast() == fecha)) {
            fechas.append(fecha);
        }
        return false;
    });
    return fechas;
}

std::optional<WallTime> SiguienteRepeticion(const ReglaRepeticion& regla,
                                            const std::optional<WallTime>& desde,
                                            const std::optional<WallTime>& hasta, const Holidays& festivos) {
    std::optional<WallTime> resultado;
    if (!regla.inicio.isValid()) {
        return resultado;
    }
    recorrer(regla, desde.value_or(regla.inicio), hasta.value_or(WallTime{QDate(9999, 1, 1), kMedianoche}),
             festivos, [&](const WallTime& fecha) {
                 resultado = fecha;
                 return true;
             });
    return resultado;
}

WallTime SiguienteDiaLaborable(const WallTime& fecha, const Holidays& festivos) {
    WallTime dia = fecha;
    while (!festivos.isWorkingDay(dia.date)) {
        dia.date = dia.date.addDays(1);
    }
    return dia;
}

QDate FechaDiaDelMes(int dia, int mes, int ano) {
    const int dias = DiasDelMes(mes, ano);
    return dias == 0 || dia < 1 ? QDate() : QDate(ano, mes, std::min(dia, dias));
}

qint16 DiferenciaDias(const WallTime& fecha1, const WallTime& fecha2) {
    const double dias =
        double(fecha2.date.daysTo(fecha1.date)) +
        double(fecha1.time.msecsSinceStartOfDay() - fecha2.time.msecsSinceStartOfDay()) / 86400000.0;
    const double redondeado = std::nearbyint(dias); // the default rounding: halves to the even one
    if (redondeado < std::numeric_limits<qint16>::min() || redondeado > std::numeric_limits<qint16>::max()) {
        return 0;
    }
    return qint16(redondeado);
}

QDate LunesDeLaSemana(const QDate& fecha) {
    return fecha.addDays(1 - fecha.dayOfWeek());
}

int DiasDelMes(int mes, int ano) {
    return mes >= 1 && mes <= 12 ? QDate(ano, mes, 1).daysInMonth() : 0;
}

} // namespace dovra::Agenda
