/*
 * Builds a column of picture buttons and ends a sheet's transaction once its save has a result.
 * The two functions share no state; the second may turn a successful result into a failure.
 */
#include <personnel/ventana_ficha.h>

#include <db/connection.h>
#include <foundation/database_texts.h>
#include <foundation/picture_button.h>
#include <foundation/resultado.h>
#include <foundation/twips.h>
#include <foundation/window_transaction.h>
#include <personnel/imagenes_personal.h>

#include <QPushButton>

namespace dovra::VentanaFicha {

QList<QPushButton*> ColumnaBotones(QWidget& ventana, const QList<Boton>& botones, int izquierda, int arriba) {
    QList<QPushButton*> columna;
    for (const Boton& boton : botones) {
        columna << addPictureButton(
            ventana, QString::fromLatin1(boton.nombre),
            ImagenesPersonal::Imagen(QStringLiteral("botones/") + QLatin1String(boton.dibujo)),
            QString::fromUtf8(boton.texto), twipsRect(izquierda, arriba, 1335, 375));
        // From a top of 120 the buttons start at 120, 600 and 1080, with 105 twips free between
        // neighbours.
        arriba += 480;
    }
    return columna;
}

void Confirmar(db::TransactionGuard& ficha, Resultado& resultado) {
    if (resultado.rechazado()) {
        return; // refused before it wrote anything
    }
    db::Status status = endCardSave(ficha, resultado.status);
    // Only a save that had succeeded takes on the commit's failure; an earlier failure keeps its
    // own status.
    if (resultado.ok() && !status.ok()) {
        resultado = Resultado::fallo(std::move(status), DatabaseTexts::saveFailure());
    }
}

} // namespace dovra::VentanaFicha
