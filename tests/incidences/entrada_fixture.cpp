/*
 * Drives the entry window for the tests: it opens and fills the window, prepares answers for the
 * pickers and reads the stored deciders back. The picker answers are only queued here and run once
 * a dialog opens, so a test must queue them before the click or key that opens the picker.
 */
#include "entrada_fixture.h"

#include <db/recordset.h>
#include <foundation/editing_controller.h>
#include <foundation/picker_base.h>
#include <foundation/register_list.h>
#include <incidences/decisores_sel.h>
#include <support/controls.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>

namespace dovra::test {

QPointer<Incidencias> EntradaTest::abrir(qint16 tipo) {
    QPointer<Incidencias> ventana = Incidencias::Abrir(session, tipo);
    EXPECT_NE(ventana, nullptr);
    QCoreApplication::processEvents();
    return ventana;
}

void EntradaTest::rellenar(Incidencias& ventana, const QString& origen) {
    // A code missing from the list makes findData answer -1, which leaves the window without an
    // origin.
    ventana.TxtOrigen->setCurrentIndex(ventana.TxtOrigen->findData(origen));
    ventana.TxtGravedad->setCurrentIndex(ventana.TxtGravedad->findText(QStringLiteral("3")));
    ventana.TxtDescripcion->setPlainText(QStringLiteral("Piezas con rebabas"));
    ventana.TxtSolucion->setPlainText(QStringLiteral("Se repasan a mano"));
}

void EntradaTest::elegirDecisores(const QStringList& codigos) {
    // The codes are captured by value because the answer runs after this method has returned.
    responder.answer([codigos](QDialog& dialogo) {
        auto& selector = static_cast<DecisoresSel&>(dialogo);
        RegisterList& lista = selector.lista();
        for (const QString& codigo : codigos) {
            // Adds to the selection, so several rows can be accepted at once; elegirEnSelector
            // picks a single row.
            lista.setSelected(lista.position(codigo), true);
        }
        control<QPushButton>(&selector, QStringLiteral("BotAceptar"))->click();
    });
}

void EntradaTest::elegirEnSelector(const QString& codigo) {
    responder.answer([codigo](QDialog& dialogo) {
        auto& selector = static_cast<PickerBase&>(dialogo);
        selector.lista().select(selector.lista().position(codigo));
        control<QPushButton>(&selector, QStringLiteral("BotAceptar"))->click();
    });
}

// The order is that of the codes, which can differ from the order in which the window lists its
// deciders.
QStringList EntradaTest::decisores(qint32 numero) {
    db::Recordset filas;
    EXPECT_TRUE(filas
                    .open(session.cnnConexion,
                          QStringLiteral("SELECT USU3COD FROM KALDEC WHERE INC3COD = ? ORDER BY USU3COD"),
                          {numero})
                    .ok());
    QStringList codigos;
    for (; !filas.eof(); static_cast<void>(filas.moveNext())) {
        codigos << filas.value(0).toString();
    }
    return codigos;
}

} // namespace dovra::test
