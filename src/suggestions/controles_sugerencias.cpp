#include <suggestions/controles_sugerencias.h>

#include <suggestions/imagenes_sugerencias.h>

#include <foundation/error_info.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/picture_button.h>
#include <foundation/pointer.h>
#include <foundation/twips.h>
#include <reports/imprimir.h>
#include <reports/motor.h>

#include <QKeyEvent>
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

QPushButton* BotonColumna(QWidget& ventana, const char* nombre, const char* dibujo, const char* ayuda,
                          int fila) {
    return addPictureButton(ventana, QLatin1String(nombre), ImagenesSugerencias::Boton(dibujo),
                            QString::fromUtf8(ayuda),
                            twipsRect(kIzquierdaBotones, kArriba + fila * 480, 1215, 375));
}

QString FechaCorta(const QDate& fecha) {
    return fecha.isValid() ? General::shortDateText(fecha) : QString();
}

QString MensajeErrorCarga() {
    return QStringLiteral(
        "Error de base de datos. Se ha producido un error al cargar el formulario. Compruebe la "
        "conexión con la base de datos.");
}

bool PideSelector(const QObject* observado, const QEvent& evento, const QObject* imagen,
                  const QObject* lista) {
    if (observado == imagen) {
        return evento.type() == QEvent::MouseButtonRelease;
    }
    if (observado == lista && evento.type() == QEvent::KeyPress) {
        const int tecla = static_cast<const QKeyEvent&>(evento).key();
        return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    }
    return false;
}

} // namespace dovra::ControlesSugerencias
