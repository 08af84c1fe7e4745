/*
 * Plays the logo's frames forward and then backward, one per call, and shows the notice that the
 * program stays active while minimized, until the user turns it off.
 */
#include <foundation/ficheros.h>
#include <foundation/parametros.h>
#include <foundation/program.h>
#include <shell/imagenes.h>
#include <shell/principal.h>

#include <QLabel>
#include <QTimer>

namespace dovra {

void Principal::animarLogo() {
    // Drawn once, at the label's size and pixel ratio on the first call, and reused by every later
    // one.
    if (fotogramas_.isEmpty()) {
        for (int frame = 1; frame <= Imagenes::kFotogramasLogo; ++frame) {
            fotogramas_.append(Imagenes::fotogramaLogo(frame).pixmap(picLogo->size(), devicePixelRatioF()));
        }
    }
    picLogo->setPixmap(fotogramas_[intFotogramaLogo - 1]);
    if (intFotogramaLogo == Imagenes::kFotogramasLogo) {
        Timer1->stop();
        intSentidoLogo = -1;
    }
    if (intFotogramaLogo == 1) {
        // A forward run starts here and must go on; only a backward run ends at frame 1.
        if (intSentidoLogo == -1) {
            Timer1->stop();
        }
        intSentidoLogo = 1;
    }
    // Steps off the end just shown: after last frame n the next tick shows n - 1, after frame 1 it
    // shows 2.
    intFotogramaLogo += intSentidoLogo;
}

void Principal::MostrarAvisoMinimizado() {
    const QString valor = Parametros::readSetting(QStringLiteral("CONFIG"), QStringLiteral("AVC"));
    if (valor.trimmed().toUpper() == QLatin1String("NO")) {
        return;
    }
    const QString nombre = program::name();
    const bool noMostrar = Ficheros::MostrarAvisoConfig(
        nullptr,
        nombre + QStringLiteral(" permanecerá activo, minimizado en la barra de tareas. Si desea cerrar ") +
            nombre + QStringLiteral(" completamente, utilice la opción del menú 'Salir de la aplicación'"));
    // The short circuit writes nothing unless the user asked for silence.
    if (noMostrar &&
        !Parametros::writeSetting(QStringLiteral("CONFIG"), QStringLiteral("AVC"), QStringLiteral("NO"))) {
        Ficheros::MostrarError(
            this, true,
            QStringLiteral("Error inesperado. Se ha producido un error al mostrar el mensaje de aviso."));
    }
}

} // namespace dovra
