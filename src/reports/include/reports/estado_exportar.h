#pragma once

#include <reports/estado_progreso.h>

namespace dovra::reports {

// "Exportando a Excel ...": a bar that fills in proportion to a known number of steps, and the percentage.
class EstadoExportar final : public EstadoProgreso {
    Q_OBJECT
public:
    explicit EstadoExportar(QWidget* parent = nullptr);

    // Starts counting towards lonMaximo steps with the box empty; the label keeps its text.
    void Inicializa(qint32 lonMaximo);
    // Counts one step. Without a maximum above 0 the bar fills the box and the label is empty.
    void Incrementa();

    qint32 Contador() const { return lonContador_; }

private:
    qint32 lonContador_ = 0;
    qint32 lonMaximo_ = 0;
};

} // namespace dovra::reports
