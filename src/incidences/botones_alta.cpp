/*
 * Builds the button column of an entry window and returns the buttons for the caller to wire.
 * Printing is the one command connected here, since it needs nothing but the session, the report
 * and the window.
 */
#include <incidences/botones_alta.h>

#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/twips.h>
#include <reports/motor.h>
#include <reports/seleccion_impresora.h>

#include <QPushButton>

namespace dovra {

BotonesAlta AnadirBotonesAlta(QWidget& ventana, Session& session, reports::PropietarioInforme& informe,
                              const QString& carpeta, int izquierda, const QString& ayudaImprimir) {
    int arriba = 960;
    // Each call places a button and moves arriba down by 480 twips: the first stands at 960, the
    // second at 1440, the sixth at 3360. With a height of 375 a gap of 105 remains, and the order
    // of the calls is the order on the screen.
    const auto boton = [&](const char* nombre, const char* dibujo, const QString& ayuda) {
        QPushButton* nuevo =
            addPictureButton(ventana, QString::fromLatin1(nombre),
                             picturePath(carpeta, QStringLiteral("botones/%1").arg(QLatin1String(dibujo))),
                             ayuda, twipsRect(izquierda, arriba, 1335, 375));
        arriba += 480;
        return nuevo;
    };
    BotonesAlta botones;
    botones.BotAceptar = boton("BotAceptar", "aceptar", QStringLiteral(" Grabar y salir "));
    botones.BotGrabar = boton("BotGrabar", "grabar", QStringLiteral(" Grabar las modificaciones "));
    botones.BotImprimir = boton("BotImprimir", "imprimir", ayudaImprimir);
    botones.BotImportar = boton("BotImportar", "importar", QStringLiteral(" Importar desde Excel "));
    botones.BotExportar = boton("BotExportar", "exportar", QStringLiteral(" Exportar a Excel "));
    botones.BotCancelar = boton("BotCancelar", "cancelar", QStringLiteral(" Salir sin grabar "));
    // Printing starts disabled; the caller enables it.
    botones.BotImprimir->setEnabled(false);
    // With ventana as context the connection ends with the window; session and informe are held by
    // reference and must live as long.
    QObject::connect(botones.BotImprimir, &QPushButton::clicked, &ventana, [&session, &informe, &ventana] {
        setBusyPointer();
        reports::ImprimirConSeleccion(session, reports::motor(), informe, &ventana);
        setDefaultPointer();
    });
    return botones;
}

} // namespace dovra
