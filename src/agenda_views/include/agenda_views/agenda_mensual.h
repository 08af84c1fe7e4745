#pragma once

#include <agenda_views/vista_rejilla.h>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace dovra::Agenda {

// "Agenda mensual": one user's calendar month on the time grid, chosen by a month list and a year box
// with its up-down.
class AgendaMensual final : public VistaRejilla {
    Q_OBJECT
public:
    // The one month view: the open one brought forward, or a new one on the day's month (today's when
    // invalid).
    static AgendaMensual* Mostrar(Session& session, const QDate& dia = {});

    explicit AgendaMensual(Session& session);

    // The year a text left in the year box stands for: its number without sign (0 when it has none),
    // below 800 in the 2000s, from 800 to 999 in the 1000s.
    static int NormalizarAno(const QString& texto);

    // The day's month.
    void setDia(const QDate& dia) override;
    // Shows the month and year without refilling (before the window shows).
    void setMes(int mes, int ano);

    QComboBox* cmbMes = nullptr;
    QLineEdit* txtAno = nullptr;
    QSpinBox* udnAno = nullptr;

protected:
    Period periodo() const override;
    QDate diaNuevo() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SalirAno();
    void CambioArriba(int ano);

    // The year text when the box last took the focus or after the last refill it started.
    QString strAnoRecordado;
};

} // namespace dovra::Agenda
