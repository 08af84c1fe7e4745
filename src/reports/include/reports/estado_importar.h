#pragma once

#include <reports/estado_progreso.h>

namespace dovra::reports {

// "Importando desde Excel ...": the number of rows is not known beforehand, so the bar moves across the
// box and starts again, and the label counts the records.
class EstadoImportar final : public EstadoProgreso {
    Q_OBJECT
public:
    explicit EstadoImportar(QWidget* parent = nullptr);

    // Counts one record.
    void Incrementa();

    qint32 Contador() const { return lonContador_; }

private:
    qint32 lonContador_ = 0;
};

} // namespace dovra::reports
