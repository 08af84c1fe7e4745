#pragma once

#include <agenda/dialogo_respuesta.h>
#include <agenda/regla_repeticion.h>

#include <array>
#include <initializer_list>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace dovra::Agenda {

// "Periodicidad": the recurrence rule of an annotation. It is shown with the annotation's rule (a rule of
// frequency 0 shows the designed defaults) and day, and answers the rule accepted, its removal, or
// nothing. An accepted rule always has intervals and a count of 1 to 32,767, a day of the month of 1 to
// 31, a weekly rule at least one weekday, and an end date not before its start.
class PeriodicidadAnotacion final : public AnswerDialog {
    Q_OBJECT
public:
    enum class Respuesta { Nada, Borrar, Aceptar };

    PeriodicidadAnotacion(const ReglaRepeticion& regla, const QDate& fechaAnotacion, bool booEscritura,
                          QWidget* parent);

    Respuesta respuesta() const { return respuesta_; }
    // The rule accepted; its start is the day chosen, at 00:00.
    const ReglaRepeticion& regla() const { return regla_; }

    QGroupBox* fmePeriodicidad = nullptr;
    std::array<QRadioButton*, 4> optFrecuencia{};
    std::array<QFrame*, 4> fmeFrecuencia{};
    std::array<QRadioButton*, 2> optDiaria{};
    QLineEdit* txtDiaria = nullptr;
    QLineEdit* txtSemanas = nullptr;
    std::array<QCheckBox*, 7> chkDias{}; // chkLunes ... chkDomingo
    std::array<QRadioButton*, 2> optMensual{};
    QLineEdit* txtDiaMes = nullptr;
    std::array<QLineEdit*, 2> txtMeses{};
    QComboBox* cmbOrdinalMensual = nullptr;
    QComboBox* cmbTipoDiaMensual = nullptr;
    std::array<QRadioButton*, 2> optAnual{};
    std::array<QComboBox*, 2> cmbMes{};
    QComboBox* cmbOrdinalAnual = nullptr;
    QComboBox* cmbTipoDiaAnual = nullptr;
    QGroupBox* fmeIntervalo = nullptr;
    QDateEdit* dtpInicio = nullptr;
    std::array<QRadioButton*, 3> optIntervalo{};
    QLineEdit* txtRepeticion = nullptr;
    QDateEdit* dtpFin = nullptr;
    QCheckBox* chkTrasladar = nullptr;
    QPushButton* BotAceptar = nullptr;
    QPushButton* BotBorrar = nullptr;
    QPushButton* BotCancelar = nullptr;

protected:
    bool aceptar() override;
    void descartar() override { respuesta_ = Respuesta::Nada; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addFrequencies();
    void addDaily();
    void addWeekly();
    void addMonthly();
    void addYearly();
    void addInterval();
    void addButtons();
    void agrupar(std::initializer_list<QRadioButton*> opciones);
    void preset(const ReglaRepeticion& regla, const QDate& fechaAnotacion);
    void follow();
    void MostrarFrecuencia(int indice);
    int frecuenciaElegida() const;

    Respuesta respuesta_ = Respuesta::Nada;
    ReglaRepeticion regla_;
};

// The check of an interval or count box: the number the text begins with, its whole part, 1 when that
// is not above 0, 32,767 at most. A day of the month outside 1 to 31 becomes 1.
qint16 ValorCasilla(const QString& texto);
qint16 ValorDiaMes(const QString& texto);

} // namespace dovra::Agenda
