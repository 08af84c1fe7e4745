/*
 * Saves twelve evaluations in this process while a worker process saves twelve audit entries, then
 * checks that the numbers taken from their common counter are all different. Both sides open and
 * fill their windows beforehand. The worker reports "leido" and waits, so release() lets its saves
 * run alongside the ones made here. The numbers of both sides then go into one set, which is
 * compared with the counter.
 */
#include "audit_fixture.h"

#include <evaluation/valorar_incidencia.h>
#include <foundation/editing_controller.h>
#include <support/deferred_deletes.h>
#include <support/workstation_session.h>
#include <support/workstations.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QSet>
#include <vector>

namespace dovra::test {
namespace {

// One workstation enters audit non-conformities while another values incidences above 3, both numbering
// from the one counter at the same moment: no number is given twice.
TEST_F(AuditoriaTest, AuditEntriesAndEvaluationsNeverShareANumber) {
    constexpr int kVentanas = 12;
    for (int i = 1; i <= kVentanas; ++i) {
        // Codes 9001 to 9012, so that the closing query finds these rows again by a code above
        // 9000.
        run(QStringLiteral(
                "INSERT INTO KALINC (INC1COD, INCDFEC, INCNTIP, INCNGRA, USU2COD, DET2USU, INCCDES, "
                "INCCSOL) VALUES (?, '2026-02-01', 3, 4, 'auditor1', 'auditor1', 'Fuga', 'Parada')"),
            {9000 + i});
    }
    std::vector<QPointer<ValorarIncidencia>> valoraciones;
    for (int i = 1; i <= kVentanas; ++i) {
        QPointer<ValorarIncidencia> ventana = ValorarIncidencia::Abrir(session, 9000 + i, nullptr);
        ASSERT_TRUE(ventana);
        // It reads its incidence once its show has been handled.
        QCoreApplication::processEvents();
        ventana->cmbValRes->setCurrentIndex(3);
        // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so
        // the test emits it itself.
        emit ventana->cmbValRes->activated(3);
        valoraciones.push_back(ventana);
    }

    Workstation otro(QStringLiteral(AUDIT_WORKER),
                     {database.path(), QStringLiteral("auditor1"), QString::number(kVentanas)});
    ASSERT_EQ(otro.readLine(), QByteArrayLiteral("leido"));
    otro.release();
    for (QPointer<ValorarIncidencia>& ventana : valoraciones) {
        EXPECT_TRUE(saveAgainAfterTheLock(
            *ventana->BotGrabar, [&ventana] { return ventana->controlador().booModificado(); }, responder))
            << responder.messages().join(QLatin1Char('\n')).toStdString();
    }
    const std::optional<QStringList> numerosAuditoria = otro.finish();
    ASSERT_TRUE(numerosAuditoria);
    ASSERT_EQ(numerosAuditoria->size(), kVentanas);

    QSet<qint32> vistos;
    for (const QString& numero : *numerosAuditoria) {
        ASSERT_NE(numero, QStringLiteral("error"));
        EXPECT_EQ(columna(numero.toInt(), "NOC1NUM").toInt(), numero.toInt());
        vistos.insert(numero.toInt());
    }
    db::Recordset filas;
    ASSERT_TRUE(filas
                    .open(session.cnnConexion,
                          QStringLiteral("SELECT NOC1NUM FROM KALINC WHERE INC1COD > 9000 AND NOC1COD = 0"))
                    .ok());
    for (; !filas.eof(); static_cast<void>(filas.moveNext())) {
        EXPECT_GT(filas.value(0).toInt(), 500);
        vistos.insert(filas.value(0).toInt());
    }
    // A repeated number would leave fewer than 24 in the set. The counter at 524 shows that none
    // was taken and lost.
    EXPECT_EQ(vistos.size(), 2 * kVentanas) << "every number once";
    EXPECT_EQ(contador(), 500 + 2 * kVentanas);
    for (QPointer<ValorarIncidencia>& ventana : valoraciones) {
        ventana->close();
    }
    // Carries out pending window deletions while the session they were opened with still exists.
    flushDeferredDeletes();
}

} // namespace
} // namespace dovra::test
