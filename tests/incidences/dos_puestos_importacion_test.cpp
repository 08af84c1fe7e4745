/*
 * Checks the import of incidences when several workstations touch the same database. One test
 * starts two workers on the same generated workbook, waits until both have read it and then
 * releases them, so that their acceptances overlap. The other reads a workbook in a window,
 * deletes one of its suppliers as another workstation would, and then accepts. Both judge the
 * result by counting the rows left in KALINC and KALDEC.
 */
#include "incidencias_fixture.h"
#include "libro_importacion.h"

#include <foundation/database_texts.h>
#include <incidences/importar_incidencias.h>
#include <support/controls.h>
#include <support/workstations.h>

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>

using namespace dovra;
using namespace dovra::test;

namespace {

class DosPuestosImportacion : public IncidenciasTest {
protected:
    QString libro(const QList<QStringList>& filas) {
        // The counter is raised before use, so the first book is libro1.xlsx and a second one in
        // the same test gets its own file.
        const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("libro%1.xlsx").arg(++libros_));
        EXPECT_TRUE(escribirLibroIncidencias(ruta, filas));
        return ruta;
    }
    // A workstation of its own that has read the book and waits to accept it.
    Workstation puestoLeyendo(const QString& ruta, int filas) {
        Workstation puesto(QStringLiteral(INCIDENCES_WORKER),
                           {database.path(), QStringLiteral("aceptar"), ruta});
        // Reading this line blocks until the worker has read the book, so a returned workstation
        // is ready to accept.
        EXPECT_EQ(puesto.readLine(), QStringLiteral("leido %1").arg(filas).toUtf8());
        return puesto;
    }

    QTemporaryDir carpeta;
    int libros_ = 0;
};

// Two workstations accept their imports at the same moment: every incidence and non-conformity number is
// given once.
TEST_F(DosPuestosImportacion, AcceptingAtOnceNeverSharesANumber) {
    constexpr int kFilas = 40;
    QList<QStringList> filas;
    for (int i = 0; i < kFilas; ++i) {
        // Odd rows carry "4" and even rows "2", 20 of each per book. Of the 80 incidences imported
        // below, just 40 are expected to get a non-conformity number.
        filas << incidenciaCompleta("Aceros del Norte, S.A.", "Incidencias de proveedores", i % 2 ? "4" : "2",
                                    "José López Martín");
    }
    const QString ruta = libro(filas);
    Workstation uno = puestoLeyendo(ruta, kFilas);
    Workstation otro = puestoLeyendo(ruta, kFilas);
    uno.release();
    otro.release();
    EXPECT_EQ(uno.output(), QByteArrayLiteral("grabado"));
    EXPECT_EQ(otro.output(), QByteArrayLiteral("grabado"));
    // DISTINCT makes a shared number show: one collision among the 80 would give 79.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(DISTINCT INC1COD) FROM KALINC WHERE INC1COD > 0")),
              2 * kFilas);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(DISTINCT NOC1NUM) FROM KALINC WHERE NOC1NUM > 0")), kFilas);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALDEC")), 2 * kFilas);
}

// A supplier another workstation deletes after the list was read stops the acceptance with the failed-save
// message: nothing is written.
TEST_F(DosPuestosImportacion, ARecordDeletedMeanwhileStopsTheAcceptance) {
    lanzar("INC_IMP");
    ImportarIncidencias& ventana = *ImportarIncidencias::cargado();
    responder.answerFile(
        libro({incidenciaCompleta("Aceros del Norte, S.A.", "Incidencias de proveedores", "5"),
               incidenciaCompleta("Transportes Ávila", "Incidencias de proveedores")}));
    control<QPushButton>(&ventana, QStringLiteral("botImportar"))->click();
    ASSERT_EQ(ventana.lista().count(), 2);

    // This must fall between reading and accepting. The first row's supplier still exists, so the
    // zero counts below show that its incidence is not kept either.
    otroPuesto(QStringLiteral("DELETE FROM KALPRO WHERE PRO1COD = ?"), {QStringLiteral("2")});

    responder.answer(ScriptedResponder::closeBox());
    control<QPushButton>(&ventana, QStringLiteral("BotAceptar"))->click();
    ASSERT_FALSE(responder.shown().isEmpty());
    EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")), DatabaseTexts::saveFailure());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALDEC")), 0);
    EXPECT_TRUE(ventana.isVisible()) << "the list stays for another try";
}

} // namespace
