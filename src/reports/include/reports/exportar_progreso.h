#pragma once

#include <QPixmap>
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace dovra::reports {

// What an export shows while it runs. The export makes one for each run and destroys it at the end,
// also when the run fails; destroying it closes whatever it shows.
class ProgresoExportacion {
public:
    virtual ~ProgresoExportacion() = default;
    // The number of steps the run will count; the count starts again from 0.
    virtual void Inicializa(qint32 lonMaximo) = 0;
    // One step more.
    virtual void Incrementa() = 0;
};

// The exporting window's title band and the run's message, which the progress shows.
struct DatosProgreso {
    QWidget* propietario = nullptr;
    QPixmap imgTitulo;
    QString labTitulo;
    QString labMensajes;
};

// Makes the progress of one run; unless another is set, the export progress window EstadoExportar.
using CreadorProgreso = std::function<std::unique_ptr<ProgresoExportacion>(const DatosProgreso&)>;
void setCreadorProgresoExportacion(CreadorProgreso creador);
std::unique_ptr<ProgresoExportacion> crearProgresoExportacion(const DatosProgreso& datos);

} // namespace dovra::reports
