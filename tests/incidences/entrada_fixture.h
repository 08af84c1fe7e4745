#pragma once

#include "incidencias_fixture.h"

#include <reports_environment.h>

#include <incidences/incidencias.h>
#include <support/record_windows.h>

#include <QPointer>
#include <QPushButton>

namespace dovra::test {

// The incidence entry window on the sample company as its administrator, in the surroundings of printing
// and exporting.
class EntradaTest : public IncidenciasTest, protected ReportsEnvironment {
protected:
    // A new entry window of the kind, shown.
    QPointer<Incidencias> abrir(qint16 tipo);
    // Fills what a save needs: the origin of the code, gravity 3, a description and a solution.
    static void rellenar(Incidencias& ventana, const QString& origen);
    // Answers the decider picker with the heads of those codes.
    void elegirDecisores(const QStringList& codigos);
    // Answers the next picker with the row of the code.
    void elegirEnSelector(const QString& codigo);
    // Closes the window, answering "No" to the question about unsaved changes.
    void cerrar(QPointer<Incidencias>& ventana) { closeDiscarding(responder, ventana); }

    QVariant columna(qint32 numero, const char* campo) {
        return valueOf(QStringLiteral("SELECT %1 FROM KALINC WHERE INC1COD = ?").arg(QLatin1String(campo)),
                       {numero});
    }
    QStringList decisores(qint32 numero);
    // Prints through the printer choice and reads the document back.
    QList<PaginaPdf> imprimir(Incidencias& ventana) {
        return ReportsEnvironment::imprimir(responder, [&ventana] { ventana.BotImprimir->click(); });
    }
};

} // namespace dovra::test
