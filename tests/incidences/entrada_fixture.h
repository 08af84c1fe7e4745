#pragma once

#include "incidencias_fixture.h"

#include <escritorio_prueba.h>
#include <impresoras_pdf.h>
#include <texto_pdf.h>

#include <incidences/incidencias.h>
#include <reports/motor.h>
#include <support/scoped_home.h>

#include <QLocale>
#include <QPointer>
#include <QTemporaryDir>

namespace dovra::test {

// The incidence entry window on the sample company as its administrator, with the desktop replaced by a
// list of the workbooks handed to it, no export progress and the report engine on a PDF printer.
class EntradaTest : public IncidenciasTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new entry window of the kind, shown.
    QPointer<Incidencias> abrir(qint16 tipo);
    // Fills what a save needs: the origin of the code, gravity 3, a description and a solution.
    static void rellenar(Incidencias& ventana, const QString& origen);
    // Answers the decider picker with the heads of those codes.
    void elegirDecisores(const QStringList& codigos);
    // Answers the next picker with the row of the code.
    void elegirEnSelector(const QString& codigo);
    // Closes the window, answering "No" to the question about unsaved changes.
    void cerrar(QPointer<Incidencias>& ventana);

    QVariant columna(qint32 numero, const char* campo) {
        return valueOf(QStringLiteral("SELECT %1 FROM KALINC WHERE INC1COD = ?").arg(QLatin1String(campo)),
                       {numero});
    }
    QStringList decisores(qint32 numero);
    // Prints through the printer choice and reads the document back.
    QList<PaginaPdf> imprimir(Incidencias& ventana);

    QLocale localeAnterior_;
    ScopedHome casa;
    EscritorioPrueba escritorio;
    QTemporaryDir carpetaPdf;
    ImpresorasPdf impresoras{carpetaPdf.path(), {QStringLiteral("Oficina")}, QStringLiteral("Oficina")};
    reports::MotorSustituto motor{impresoras};
};

} // namespace dovra::test
