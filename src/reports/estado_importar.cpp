/*
 * Shows the progress of an import without a known total: each record moves the bar on by kPaso and
 * raises the count, and a bar that has left on the right starts again hidden on the left.
 */
#include <reports/estado_importar.h>

namespace dovra::reports {

namespace {
// Twips the bar moves per record.
constexpr int kPaso = 200;
} // namespace

EstadoImportar::EstadoImportar(QWidget* parent)
    : EstadoProgreso(QStringLiteral("EstadoImportar"), QStringLiteral("Importando desde Excel ..."),
                     QStringLiteral(":/dovra/reports/importar.png"), QStringLiteral("0 registros"),
                     Qt::AlignHCenter, parent) {}

void EstadoImportar::Incrementa() {
    ++lonContador_;
    int izquierda = IzquierdaBarra() + kPaso;
    if (izquierda > kAnchoBarra) {
        izquierda = -kAnchoBarra;
    }
    Mostrar(izquierda, QString::number(lonContador_) + QStringLiteral(" registros"));
}

} // namespace dovra::reports
