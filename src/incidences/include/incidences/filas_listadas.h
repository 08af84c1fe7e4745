#pragma once

#include <db/values.h>
#include <foundation/general.h>
#include <foundation/register_model.h>

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

namespace dovra {

// The rows a list of incidences or of non-conformities shows, as its last fill read them, each at the index
// of its row in the list's storage (loaded with them; the list's rows are only refreshed in place since),
// so that the list's own index of codes finds them. Fila holds numero, fecha, gravedad and the
// responsible's and manager's valuations with their dates.
template <class Fila> class FilasListadas {
public:
    // Keeps a row read, after those kept before.
    void anadir(Fila&& fila) { filas_.push_back(std::move(fila)); }
    // Room for this many rows, before they are read.
    void reservar(std::size_t filas) { filas_.reserve(filas); }

    const std::vector<Fila>& filas() const { return filas_; }
    // The row of a code the list holds (the list's row code is the number).
    const Fila& porCodigo(const RegisterModel& lista, const QString& codigo) const {
        return filas_[std::size_t(lista.rowOfCode(codigo))];
    }

    // After a window saved the valuations of a number: its row with them, or null when the list does not
    // hold it.
    Fila* actualizar(const RegisterModel& lista, qint32 numero, qint16 valoracionResponsable,
                     qint16 valoracionGerente, const QDate& fechaResponsable, const QDate& fechaGerente) {
        const int guardada = lista.rowOfCode(QString::number(numero));
        if (guardada < 0) {
            return nullptr;
        }
        Fila& fila = filas_[std::size_t(guardada)];
        fila.valoracionResponsable = valoracionResponsable;
        fila.valoracionGerente = valoracionGerente;
        fila.fechaResponsable = fechaResponsable;
        fila.fechaGerente = fechaGerente;
        return &fila;
    }

private:
    std::vector<Fila> filas_;
};

// The text of a gravity or a valuation: those of one digit are texts of the program, shared by every row
// rather than written again for each.
inline QString textoValor(qint16 valor) {
    static const std::array<QString, 10> cifras{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                                QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                                                QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
                                                QStringLiteral("9")};
    return valor >= 0 && valor <= 9 ? cifras[std::size_t(valor)] : QString::number(valor);
}

// The stored texts ("YYYY-MM-DD") of the dates of one fill of a list: each day written once and shared by
// the rows that hold it, as a list of many rows repeats its days. A day has one place among kDias, so the
// days of eleven years never take each other's place; a day of another year in its place is written again.
// No date is the empty text.
class TextosFechas {
public:
    QString texto(const QDate& fecha) {
        if (!fecha.isValid()) {
            return {};
        }
        const qint64 dia = fecha.toJulianDay();
        Escrito& escrito = escritos_[std::size_t(dia) % kDias];
        if (escrito.texto.isNull() || escrito.dia != dia) {
            escrito = {dia, db::toStoredDate(fecha)};
        }
        return escrito.texto;
    }

private:
    static constexpr std::size_t kDias = 4096;
    struct Escrito {
        qint64 dia = 0;
        QString texto;
    };
    std::vector<Escrito> escritos_ = std::vector<Escrito>(kDias);
};

// The list row of an incidence or non-conformity: keyed by its number, padded to ancho; a valuation of 0
// and a missing date show empty; tipo is the kind column's text, which picks its picture. The dates' texts
// come from fechas when a fill shares them.
template <class Fila>
ListRow FilaListaIncidencias(const Fila& fila, int ancho, const QString& origen, const QString& detector,
                             const QString& tipo, TextosFechas* fechas = nullptr) {
    const auto valoracion = [](qint16 valor) { return valor != 0 ? textoValor(valor) : QString(); };
    const auto dia = [fechas](const QDate& fecha) {
        return fechas ? fechas->texto(fecha) : fecha.isValid() ? db::toStoredDate(fecha) : QString();
    };
    const QString numero = QString::number(fila.numero);
    return {numero,
            QStringLiteral("ICONO"),
            {General::RellenarDerecha(numero, ancho), dia(fila.fecha), origen, detector,
             textoValor(fila.gravedad), valoracion(fila.valoracionResponsable), dia(fila.fechaResponsable),
             valoracion(fila.valoracionGerente), dia(fila.fechaGerente), tipo}};
}

} // namespace dovra
