#pragma once

#include <db/values.h>
#include <foundation/general.h>
#include <foundation/register_model.h>

#include <QDate>
#include <QHash>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace dovra {

// The rows a list of incidences or of non-conformities shows, as its last fill read them, in the order
// read, with an index by number. Fila holds numero, fecha, gravedad and the responsible's and manager's
// valuations with their dates.
template <class Fila> class FilasListadas {
public:
    // Keeps the rows of leidas that cumple accepts, in their order.
    template <class Cumple> void cargar(std::vector<Fila>& leidas, const Cumple& cumple) {
        filas_.clear();
        filas_.reserve(leidas.size());
        porNumero_.clear();
        porNumero_.reserve(qsizetype(leidas.size()));
        for (Fila& fila : leidas) {
            if (cumple(fila)) {
                porNumero_.insert(fila.numero, filas_.size());
                filas_.push_back(std::move(fila));
            }
        }
    }

    const std::vector<Fila>& filas() const { return filas_; }
    // The row of a number the list holds (the list's row code is the number).
    const Fila& porCodigo(const QString& codigo) const { return filas_[porNumero_.value(codigo.toInt())]; }

    // After a window saved the valuations of a number: its row with them, or null when the list does not
    // hold it.
    Fila* actualizar(qint32 numero, qint16 valoracionResponsable, qint16 valoracionGerente,
                     const QDate& fechaResponsable, const QDate& fechaGerente) {
        const auto encontrada = porNumero_.constFind(numero);
        if (encontrada == porNumero_.cend()) {
            return nullptr;
        }
        Fila& fila = filas_[*encontrada];
        fila.valoracionResponsable = valoracionResponsable;
        fila.valoracionGerente = valoracionGerente;
        fila.fechaResponsable = fechaResponsable;
        fila.fechaGerente = fechaGerente;
        return &fila;
    }

private:
    std::vector<Fila> filas_;
    QHash<qint32, std::size_t> porNumero_;
};

// The list row of an incidence or non-conformity: keyed by its number, padded to ancho; a valuation of 0
// and a missing date show empty; tipo is the kind column's text, which picks its picture.
template <class Fila>
ListRow FilaListaIncidencias(const Fila& fila, int ancho, const QString& origen, const QString& detector,
                             const QString& tipo) {
    const auto valoracion = [](qint16 valor) { return valor != 0 ? QString::number(valor) : QString(); };
    const auto dia = [](const QDate& fecha) { return fecha.isValid() ? db::toStoredDate(fecha) : QString(); };
    const QString numero = QString::number(fila.numero);
    return {numero,
            QStringLiteral("ICONO"),
            {General::RellenarDerecha(numero, ancho), dia(fila.fecha), origen, detector,
             QString::number(fila.gravedad), valoracion(fila.valoracionResponsable),
             dia(fila.fechaResponsable), valoracion(fila.valoracionGerente), dia(fila.fechaGerente), tipo}};
}

} // namespace dovra
