/*
 * Small helpers shared by the suggestion windows: named captions owned by their window, placed by
 * rectangle or by position in twips with a fixed height of 240, and short dates that turn into
 * empty text when invalid.
 */
#include <suggestions/controles_sugerencias.h>

#include <foundation/general.h>
#include <foundation/twips.h>

#include <QLabel>

namespace dovra::ControlesSugerencias {

QLabel* Etiqueta(QWidget& ventana, const char* nombre, const QString& texto, const QRect& sitio) {
    auto* label = new QLabel(texto, &ventana);
    label->setObjectName(QLatin1String(nombre));
    label->setGeometry(sitio);
    return label;
}

QLabel* Etiqueta(QWidget& ventana, const char* nombre, const QString& texto, int x, int y, int ancho) {
    return Etiqueta(ventana, nombre, texto, twipsRect(x, y, ancho, 240));
}

QString FechaCorta(const QDate& fecha) {
    return fecha.isValid() ? General::shortDateText(fecha) : QString();
}

} // namespace dovra::ControlesSugerencias
