#pragma once

#include <agenda/festivos.h>

#include <foundation/window_base.h>
#include <foundation/write_grant.h>

#include <QDate>
#include <QWidget>
#include <array>

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace dovra {
struct Session;
}

namespace dovra::Agenda {

enum class TipoVista;

// "Calendario": the twelve months of a year with the company's holidays in bold. A user with write access
// to AGE_ANO makes the chosen day a holiday or takes the mark away; the day, week and month views open on
// the chosen day for a user granted them. One instance, modeless.
class Calendario final : public WindowBase<QWidget> {
    Q_OBJECT
public:
    static Calendario* Mostrar(Session& session);

    explicit Calendario(Session& session);

    QDate diaElegido() const { return elegido_; }
    void ElegirDia(const QDate& dia);

    QLabel* labAno = nullptr;
    QPushButton* botAnoAnterior = nullptr;
    QPushButton* botAnoSiguiente = nullptr;
    std::array<QCalendarWidget*, 12> mvwCalendario{}; // the months of the year shown, January first
    QPushButton* botFestivos = nullptr;
    QPushButton* botDiaria = nullptr;
    QPushButton* botSemanal = nullptr;
    QPushButton* botMensual = nullptr;
    QPushButton* BotSalir = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addMonths();
    void addButtons();
    void MostrarAno(int ano);
    // Reads the holidays again and marks them; a failed read keeps the marks of the last one.
    db::Status LeerMarcas();
    void PintarMarcas();
    void CambiarFestivo();
    void AbrirVista(TipoVista tipo);
    // Whether the view opens here and the user holds its grant; the read's failure when it cannot be told.
    db::Result<bool> puedeAbrir(TipoVista tipo) const;

    Session& session_;
    WriteGrant permiso_;
    Holidays festivos_;
    QDate elegido_;
    int ano_ = 0;
};

} // namespace dovra::Agenda
