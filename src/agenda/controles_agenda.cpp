/*
 * Makes a caption label, placed in twips with a fixed height of 240, as a child of the given
 * window, which owns it.
 */
#include <agenda/controles_agenda.h>

#include <foundation/twips.h>

#include <QLabel>

namespace dovra::ControlesAgenda {

QLabel* Etiqueta(QWidget& ventana, const char* nombre, const QString& texto, int x, int y, int ancho) {
    auto* label = new QLabel(texto, &ventana);
    label->setObjectName(QLatin1String(nombre));
    label->setGeometry(twipsRect(x, y, ancho, 240));
    return label;
}

} // namespace dovra::ControlesAgenda
