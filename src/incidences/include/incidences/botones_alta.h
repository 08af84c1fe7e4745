#pragma once

#include <QList>
#include <QString>

class QPushButton;
class QWidget;

namespace dovra {

struct Session;

namespace reports {
class PropietarioInforme;
}

// The button column of a window that enters one record (an incidence, an audit non-conformity): "Grabar y
// salir", "Grabar las modificaciones", the print button (disabled until the first save; it prints the
// window's own report through the printer choice), "Importar desde Excel", "Exportar a Excel" and "Salir sin
// grabar", top to bottom at the left given, with the pictures of the window's folder.
struct BotonesAlta {
    QPushButton* BotAceptar = nullptr;
    QPushButton* BotGrabar = nullptr;
    QPushButton* BotImprimir = nullptr;
    QPushButton* BotImportar = nullptr;
    QPushButton* BotExportar = nullptr;
    QPushButton* BotCancelar = nullptr;

    QList<QPushButton*> columna() const {
        return {BotAceptar, BotGrabar, BotImprimir, BotImportar, BotExportar, BotCancelar};
    }
};

BotonesAlta AnadirBotonesAlta(QWidget& ventana, Session& session, reports::PropietarioInforme& informe,
                              const QString& carpeta, int izquierda, const QString& ayudaImprimir);

} // namespace dovra
