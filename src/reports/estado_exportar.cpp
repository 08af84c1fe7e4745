/*
 * Shows the progress of an export whose number of steps is known: Inicializa sets the total, then
 * each Incrementa slides the bar and updates the percentage.
 */
#include <reports/estado_exportar.h>

#include <QLabel>

namespace dovra::reports {

EstadoExportar::EstadoExportar(QWidget* parent)
    : EstadoProgreso(QStringLiteral("EstadoExportar"), QStringLiteral("Exportando a Excel ..."),
                     QStringLiteral(":/dovra/reports/exportar.png"), QStringLiteral("0 %"), Qt::AlignRight,
                     parent) {}

void EstadoExportar::Inicializa(qint32 lonMaximo) {
    lonMaximo_ = lonMaximo;
    lonContador_ = 0;
    Mostrar(-kAnchoBarra, labPor->text());
}

void EstadoExportar::Incrementa() {
    ++lonContador_;
    // Without a total there is nothing to divide by, so the bar shows full and without text.
    if (lonMaximo_ <= 0) {
        Mostrar(0, QString());
        return;
    }
    // After 5 of 10 steps the left edge is at minus half the bar's width and the text reads 50 %.
    const auto izquierda = qint64(kAnchoBarra) * lonContador_ / lonMaximo_ - kAnchoBarra;
    const qint64 porcentaje = qint64(lonContador_) * 100 / lonMaximo_;
    Mostrar(int(izquierda), QString::number(porcentaje) + QStringLiteral(" %"));
}

} // namespace dovra::reports
