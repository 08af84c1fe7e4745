/*
 * A strip of record, stop and play buttons that drives a NotaVoz owned elsewhere. The note does
 * the recording and playing, while this widget keeps only what the icons show. The icons are set
 * back both by Detener and by the note's own signals, so they also follow a recording or playback
 * that ends by itself.
 */
#include <messaging/grabadora_voz.h>

#include <messaging/imagenes_mensajeria.h>
#include <messaging/nota_voz.h>

#include <foundation/ficheros.h>
#include <foundation/picture_button.h>
#include <foundation/sonidos.h>
#include <foundation/twips.h>

#include <QPushButton>

namespace dovra::Mensajeria {

// The note is held by reference and must outlive this widget. The text in sinEntrada is shown when
// a recording cannot start.
GrabadoraVoz::GrabadoraVoz(QWidget* parent, NotaVoz& nota, QString sinEntrada)
    : QWidget(parent), nota_(nota), sinEntrada_(std::move(sinEntrada)) {
    setObjectName(QStringLiteral("fmeGrabadora"));
    picRecord = addPictureButton(*this, QStringLiteral("picRecord"), ImagenesMensajeria::Boton("grabar"),
                                 QStringLiteral(" Grabar mensaje de voz "), twipsRect(0, 0, 435, 375));
    picStop =
        addPictureButton(*this, QStringLiteral("picStop"), ImagenesMensajeria::Boton("detener"),
                         QStringLiteral(" Detener reproducción o grabación "), twipsRect(450, 0, 435, 375));
    picPlay = addPictureButton(*this, QStringLiteral("picPlay"), ImagenesMensajeria::Boton("reproducir"),
                               QStringLiteral(" Reproducir mensaje de voz "), twipsRect(900, 0, 435, 375));
    resize(twipsRect(0, 0, 1335, 375).size());
    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &GrabadoraVoz::Parpadear);
    connect(picRecord, &QPushButton::clicked, this, &GrabadoraVoz::Grabar);
    connect(picStop, &QPushButton::clicked, this, &GrabadoraVoz::Detener);
    connect(picPlay, &QPushButton::clicked, this, &GrabadoraVoz::Reproducir);
    connect(&nota_, &NotaVoz::grabacionTerminada, this, [this] {
        // Without stopping the timer, the next tick would start the icon blinking again after the
        // recording has ended.
        Timer1.stop();
        picRecord->setIcon(QIcon(ImagenesMensajeria::Boton("grabar")));
    });
    connect(&nota_, &NotaVoz::reproduccionTerminada, this,
            [this] { picPlay->setIcon(QIcon(ImagenesMensajeria::Boton("reproducir"))); });
}

// Closes the gap left by the hidden record button: stop moves from 450 to 0 and play from 900 to
// 450.
void GrabadoraVoz::SoloReproduccion() {
    picRecord->hide();
    picStop->setGeometry(twipsRect(0, 0, 435, 375));
    picPlay->setGeometry(twipsRect(450, 0, 435, 375));
}

void GrabadoraVoz::Grabar() {
    Sonidos::SonidoClic();
    // When recording cannot start, the icon and timer stay as they were and grabacionIniciada is
    // not emitted.
    if (!nota_.Grabar()) {
        Ficheros::MostrarError(window(), false, sinEntrada_);
        return;
    }
    picRecord->setIcon(QIcon(ImagenesMensajeria::Boton("grabando")));
    // Matches the lit icon just set, so the first tick, 200 ms later, turns it off; a full blink
    // takes 400 ms.
    encendido_ = true;
    Timer1.start();
    emit grabacionIniciada();
}

void GrabadoraVoz::Detener() {
    Sonidos::SonidoClic();
    Timer1.stop();
    nota_.Detener();
    picRecord->setIcon(QIcon(ImagenesMensajeria::Boton("grabar")));
    picPlay->setIcon(QIcon(ImagenesMensajeria::Boton("reproducir")));
}

void GrabadoraVoz::Reproducir() {
    Sonidos::SonidoClic();
    // A running recording is ended first, and tieneNota is asked only afterwards, so that what was
    // just recorded can be played at once. With no note, the click has no further effect.
    if (nota_.grabando()) {
        Detener();
    }
    if (!nota_.tieneNota()) {
        return;
    }
    if (!nota_.Reproducir()) {
        Ficheros::MostrarError(
            window(), false,
            QStringLiteral("Error de reproducción. No se ha encontrado ningún dispositivo de "
                           "audio para reproducir el mensaje de voz."));
        return;
    }
    picPlay->setIcon(QIcon(ImagenesMensajeria::Boton("reproduciendo")));
}

void GrabadoraVoz::Parpadear() {
    encendido_ = !encendido_;
    picRecord->setIcon(QIcon(ImagenesMensajeria::Boton(encendido_ ? "grabando" : "grabar")));
}

} // namespace dovra::Mensajeria
