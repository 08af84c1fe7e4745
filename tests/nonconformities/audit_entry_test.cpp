/*
 * Drives the window that records a non-conformity found in an audit, and checks the messages it
 * gives, the KALINC row it writes and the counter that numbers it. The fixture opens, fills and
 * closes windows and gathers the messages; these pile up, so olvidarMensajes is called before a
 * step whose messages are to be checked alone. The counter stands at 500 at the start of a test,
 * so the first number taken is 501. A save passes the grant and the field checks before it takes a
 * number and inserts its row, and later saves of the same window update that row.
 */
#include "audit_fixture.h"

#include <foundation/editing_controller.h>
#include <foundation/funcionalidades.h>
#include <incidences/mensajes_alta_incidencia.h>
#include <nonconformities/datos_auditoria_mensajes.h>
#include <nonconformities/funcionalidades_auditoria.h>
#include <reports/libro_ficha.h>
#include <support/ayuda_registrada.h>
#include <support/deferred_deletes.h>
#include <support/help_pages.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace dovra::test {
namespace {

namespace M = MensajesAuditoria;

class AuditoriaEntrada : public AuditoriaTest {
protected:
    // The rows this window writes have INC1COD 0 and are told apart by NOC1COD, so this counts
    // them whatever their number.
    int filasAuditoria() { return cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC WHERE INC1COD = 0")); }
};

// The checks run in their order at every save, the first failing one told and nothing written or numbered;
// blanks count as a text, and an untouched new window tells what is missing instead of closing.
TEST_F(AuditoriaEntrada, ChecksTheFieldsInTheirOrder) {
    // What goes into the window and the one message expected from the save.
    struct Caso {
        const char* nombre;
        int diasFecha; // from today
        const char* detector;
        int origen; // -1: none chosen
        int gravedad;
        const char* descripcion;
        // Empty stands for a save that goes through, so the last case is checked by its new row
        // instead of by a message.
        QString mensaje; // empty: saved
    };
    // Each case mends what stopped the one before, so the message moves on to the next check:
    // date, detector, origin, severity, description. Index 0 is a valid choice in both combos, and
    // only -1 counts as none: the last case saves with 0 in both.
    const Caso casos[] = {
        {"everything missing, a future date", 1, "", -1, -1, "", MensajesAltaIncidencia::FechaFutura()},
        {"today, nothing else", 0, "", -1, -1, "", M::SinDetector()},
        {"a detector of blanks", 0, "   ", -1, -1, "", M::SinOrigen()},
        {"origin chosen", -3, "Lloyd's", 1, -1, "", M::SinGravedad()},
        {"severity chosen", -3, "Lloyd's", 1, 0, "", M::SinDescripcion()},
        {"a description of blanks", 0, "Lloyd's", 0, 0, "  ", QString()},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        olvidarMensajes();
        // Taken anew for each case, so that the expected counts do not depend on what earlier
        // cases wrote.
        const int antes = filasAuditoria();
        const qint32 numero = contador();
        QPointer<NoConformidadesA> ventana = abrir();
        ASSERT_TRUE(ventana);
        ventana->dtpFAlta->setDate(QDate::currentDate().addDays(caso.diasFecha));
        ventana->TxtDetector->setText(QString::fromUtf8(caso.detector));
        ventana->TxtOrigen->setCurrentIndex(caso.origen);
        ventana->TxtGravedad->setCurrentIndex(caso.gravedad);
        ventana->TxtDescripcion->setPlainText(QString::fromUtf8(caso.descripcion));
        ventana->BotGrabar->click();
        if (caso.mensaje.isEmpty()) {
            EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(u'\n').toStdString();
            EXPECT_EQ(filasAuditoria(), antes + 1);
        } else {
            // Comparing the whole list also proves that the checks stop at the first failure: in
            // the first case all five fields are wrong and one message comes.
            EXPECT_EQ(mensajes(), QStringList{caso.mensaje});
            EXPECT_EQ(filasAuditoria(), antes);
            EXPECT_EQ(contador(), numero) << "no number is taken before the checks pass";
        }
        cerrar(ventana);
    }

    // This time with "Aceptar" and nothing touched. The date starts at today, which passes, so the
    // detector is the first thing missing.
    olvidarMensajes();
    QPointer<NoConformidadesA> intacta = abrir();
    ASSERT_TRUE(intacta);
    intacta->BotAceptar->click();
    // Lets pending events run, so that a window that was wrongly closing would be gone before it
    // is looked at.
    QCoreApplication::processEvents();
    EXPECT_EQ(mensajes(), QStringList{M::SinDetector()});
    EXPECT_TRUE(intacta && intacta->isVisible());
    cerrar(intacta);
}

// The row of kind 4 keyed by its number, the stamps the date alone; a second save updates the same row;
// the other columns keep the table's defaults and no decider row is written. A window closed unsaved
// stores nothing and consumes no number; another window writes its own row.
TEST_F(AuditoriaEntrada, WritesItsRowUnderTheSharedNumber) {
    QPointer<NoConformidadesA> ventana = abrir();
    ASSERT_TRUE(ventana);
    // Shown but not yet taken: the counter is still at 500, and moves when the first save asks for
    // the number.
    EXPECT_EQ(ventana->TxtCodigo->text(), QStringLiteral("501")) << "the number the counter gives next";
    EXPECT_EQ(ventana->dtpFAlta->date(), QDate::currentDate());
    EXPECT_FALSE(ventana->BotImprimir->isEnabled());
    rellenar(*ventana);
    // A fixed date, so that the date entered (INCDFEC) cannot be mixed up with the stamps, which
    // carry today's.
    ventana->dtpFAlta->setDate(QDate(2026, 3, 2));
    ventana->TxtOrigen->setCurrentIndex(1);
    ventana->BotGrabar->click();
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(u'\n').toStdString();
    EXPECT_EQ(ventana->TxtCodigo->text(), QStringLiteral("501"));
    EXPECT_TRUE(ventana->BotImprimir->isEnabled());
    EXPECT_FALSE(ventana->controlador().booModificado());

    // The stamps are compared as whole strings, so a time of day after the date would fail the
    // test.
    const QString hoy = QDate::currentDate().toString(Qt::ISODate);
    const QStringList columnas{
        QStringLiteral("NOC1NUM"), QStringLiteral("INCDFEC"), QStringLiteral("INCNTIP"),
        QStringLiteral("INCNGRA"), QStringLiteral("INCNVAR"), QStringLiteral("INCDVAR"),
        QStringLiteral("INCCAUD"), QStringLiteral("INCCDET"), QStringLiteral("INCCDES"),
        QStringLiteral("REG2USU"), QStringLiteral("INCTREG"), QStringLiteral("MOD2USU"),
        QStringLiteral("INCTMOD")};
    // Reads the columns of row 501 in the order of columnas. The expected list below has to keep
    // that order, and a column added to one needs its value in the other.
    const auto fila = [&] {
        QStringList valores;
        for (const QString& c : columnas) {
            valores << columna(501, c.toLatin1().constData()).toString();
        }
        return valores;
    };
    // The severity is written to both INCNGRA and INCNVAR: 5 with what rellenar chose, and 4 in
    // both after the second save, made with index 0.
    EXPECT_EQ(fila(), (QStringList{QStringLiteral("501"), QStringLiteral("2026-03-02"), QStringLiteral("4"),
                                   QStringLiteral("5"), QStringLiteral("5"), hoy,
                                   QStringLiteral("Auditoría interna"), QStringLiteral("Bureau Veritas"),
                                   QStringLiteral("Registros de calibración incompletos"),
                                   QStringLiteral("auditor1"), hoy, QStringLiteral("auditor1"), hoy}));
    // Columns this window does not fill: they have to stay NULL or 0, as the table gives them.
    EXPECT_EQ(
        cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC WHERE INC1COD = 0 AND NOC1COD = 501 AND "
                              "INCCSOL IS NULL AND DET2USU IS NULL AND CLI2COD IS NULL AND CIN2COD IS NULL "
                              "AND INCNVAG = 0 AND INCNVAD = 0 AND INCDVAG IS NULL")),
        1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALDEC WHERE INC3COD = 0")), 0);

    // The second save: the same row and number.
    ventana->TxtGravedad->setCurrentIndex(0);
    olvidarMensajes();
    ventana->BotGrabar->click();
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(u'\n').toStdString();
    EXPECT_EQ(columna(501, "INCNGRA").toInt(), 4);
    EXPECT_EQ(columna(501, "INCNVAR").toInt(), 4);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC WHERE INC1COD = 0")), 1);
    // The counter did not move either, so the second save took no number: it was an update and not
    // another insert.
    EXPECT_EQ(contador(), 501);

    // The window is filled before it is closed, so there was something to save. Had it taken a
    // number when it opened or was typed in, the counter would be at 502.
    QPointer<NoConformidadesA> sinGrabar = abrir();
    rellenar(*sinGrabar);
    cerrar(sinGrabar);
    EXPECT_EQ(contador(), 501) << "closing unsaved consumes no number";

    QPointer<NoConformidadesA> otra = abrir();
    rellenar(*otra);
    // "Aceptar" saves and closes, while "Grabar" leaves the window open. The flush carries out the
    // deletion, after which the QPointer is null. The new row gets 502, and 501 keeps the severity
    // the first window gave it.
    otra->BotAceptar->click();
    flushDeferredDeletes();
    EXPECT_FALSE(otra) << "saved and closed";
    EXPECT_EQ(columna(502, "NOC1NUM").toInt(), 502);
    EXPECT_EQ(columna(501, "INCNGRA").toInt(), 4);

    // A row changed elsewhere since this window saved it is not written over; what was typed stays.
    run(QStringLiteral("UPDATE KALINC SET INCCDES = 'de otro puesto' WHERE INC1COD = 0 AND NOC1COD = 501"));
    ventana->TxtDescripcion->setPlainText(QStringLiteral("mía"));
    olvidarMensajes();
    ventana->BotGrabar->click();
    EXPECT_EQ(mensajes().size(), 1);
    EXPECT_EQ(columna(501, "INCCDES").toString(), QStringLiteral("de otro puesto"));
    // The refused text stays in the window, so the user does not lose what was typed.
    EXPECT_EQ(ventana->TxtDescripcion->toPlainText(), QStringLiteral("mía"));
    cerrar(ventana);
}

// The window makes a numbered non-conformity: it opens only with the write grant, and a save asks the grant
// again.
TEST_F(AuditoriaEntrada, NeedsTheWriteGrant) {
    // A grant of 'F' and no grant at all must be refused in the same way.
    const std::pair<const char*, const char*> casos[] = {
        {"read only", "UPDATE ACCPYF SET PYFBESC = 'F' WHERE PER3COD = 90 AND FUN3COD = 'RCA_NAU'"},
        {"no grant", "DELETE FROM ACCPYF WHERE PER3COD = 90 AND FUN3COD = 'RCA_NAU'"},
    };
    for (const auto& [nombre, sql] : casos) {
        SCOPED_TRACE(nombre);
        olvidarMensajes();
        // Deleting and inserting gives each case the same full grant to start from, whether the
        // case before changed the row or removed it. The case's own statement then takes the grant
        // away.
        run(QStringLiteral("DELETE FROM ACCPYF WHERE PER3COD = 90 AND FUN3COD = 'RCA_NAU'"));
        run(QStringLiteral(
            "INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (90, 'RCA_NAU', 'T', 0)"));
        run(QString::fromLatin1(sql));
        EXPECT_FALSE(abrir());
        ASSERT_EQ(mensajes().size(), 1);
        // The literal start is checked as well as the shared function, because a comparison with
        // M::AccesoDenegado() alone would still pass if that text changed.
        EXPECT_TRUE(mensajes().first().startsWith(QStringLiteral("Acceso denegado.")));
        EXPECT_EQ(mensajes().first(), M::AccesoDenegado());
    }

    run(QStringLiteral("UPDATE ACCPYF SET PYFBESC = 'T' WHERE PER3COD = 90"));
    // The last case deleted this row, so it has to be inserted again; the UPDATE before it cannot
    // bring it back.
    run(QStringLiteral(
        "INSERT INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (90, 'RCA_NAU', 'T', 0)"));
    olvidarMensajes();
    QPointer<NoConformidadesA> ventana = abrir();
    ASSERT_TRUE(ventana);
    rellenar(*ventana);
    // The grant goes while the window is open and filled, so a window that asked for it only on
    // opening would still save.
    run(QStringLiteral("UPDATE ACCPYF SET PYFBESC = 'F' WHERE PER3COD = 90 AND FUN3COD = 'RCA_NAU'"));
    ventana->BotGrabar->click();
    ASSERT_EQ(mensajes().size(), 1);
    EXPECT_TRUE(mensajes().first().startsWith(QStringLiteral("Acceso denegado.")));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC WHERE INC1COD = 0")), 0);
    // Still 500: the grant is asked before a number is taken, so a refused save leaves no gap in
    // the numbering.
    EXPECT_EQ(contador(), 500);
    cerrar(ventana);
}

// A first save whose insert fails never writes over the row it met; the window stays new and its next save
// takes a number of its own.
TEST_F(AuditoriaEntrada, AFailedFirstSaveIsRetriedUnderANewNumber) {
    // Takes the place the next save is going to use: the counter, at 500, gives 501, and the
    // insert meets this row.
    run(QStringLiteral("INSERT INTO KALINC (INC1COD, NOC1COD, NOC1NUM, INCNTIP, INCCDES) "
                       "VALUES (0, 501, 501, 4, 'ajena')"));
    QPointer<NoConformidadesA> ventana = abrir();
    ASSERT_TRUE(ventana);
    rellenar(*ventana);
    ventana->BotGrabar->click();
    EXPECT_EQ(mensajes(), QStringList{M::ErrorGrabar()});
    EXPECT_EQ(columna(501, "INCCDES").toString(), QStringLiteral("ajena"));
    // Staying new is what makes the next save an insert. If the window took itself for saved, that
    // save would be an update of the other row 501.
    EXPECT_TRUE(ventana->controlador().isNew());
    EXPECT_TRUE(ventana->controlador().booModificado());
    EXPECT_FALSE(ventana->BotImprimir->isEnabled());

    olvidarMensajes();
    ventana->BotGrabar->click();
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(u'\n').toStdString();
    // The number used by the failed insert is not tried again. The counter stayed at 501, so the
    // retry gets 502, which is free.
    EXPECT_EQ(ventana->TxtCodigo->text(), QStringLiteral("502"));
    EXPECT_EQ(columna(502, "INCCDES").toString(), QStringLiteral("Registros de calibración incompletos"));
    EXPECT_EQ(columna(501, "INCCDES").toString(), QStringLiteral("ajena"));
    EXPECT_FALSE(ventana->controlador().isNew());
    cerrar(ventana);
}

// A counter that gives no number stops the save: no row numbered 0, the typed values kept; once the counter
// answers, the save goes through.
TEST_F(AuditoriaEntrada, ACounterWithoutANumberStopsTheSave) {
    // Makes the counter fail by aborting any update of its KALINC_NOC row, so no number can be
    // drawn while the trigger exists.
    run(QStringLiteral("CREATE TRIGGER SIN_NUMERO BEFORE UPDATE ON ACCCLT WHEN OLD.CLTCTAB = 'KALINC_NOC' "
                       "BEGIN SELECT RAISE(ABORT, 'sin número'); END"));
    QPointer<NoConformidadesA> ventana = abrir();
    ASSERT_TRUE(ventana);
    rellenar(*ventana);
    ventana->BotGrabar->click();
    EXPECT_FALSE(mensajes().isEmpty()) << "the user is told";
    // AND binds tighter than OR in SQL, so this counts every row with INC1COD 0, whatever its
    // number, and also any row of kind 4 numbered 0 under another INC1COD.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC WHERE INC1COD = 0 OR NOC1NUM = 0 AND "
                                    "INCNTIP = 4")),
              0);
    EXPECT_TRUE(ventana->controlador().booModificado());
    EXPECT_EQ(ventana->TxtDetector->text(), QStringLiteral("Bureau Veritas"));

    // The same window is used again, without retyping: the values it kept are the ones saved. The
    // failed attempt used up no number, so the row gets 501.
    run(QStringLiteral("DROP TRIGGER SIN_NUMERO"));
    olvidarMensajes();
    ventana->BotGrabar->click();
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(u'\n').toStdString();
    EXPECT_EQ(columna(501, "INCCDET").toString(), QStringLiteral("Bureau Veritas"));
    cerrar(ventana);
}

// Quotes, a formula-like text and a description of 100,000 characters are stored as typed; the detector
// takes at most 50 characters.
TEST_F(AuditoriaEntrada, StoresAnyTextAsTyped) {
    QPointer<NoConformidadesA> ventana = abrir();
    ASSERT_TRUE(ventana);
    rellenar(*ventana);
    // The replacement is 22 characters long and covers the first 22 of the x's, so the total stays
    // at exactly 100,000.
    const QString larga =
        QString(100000, QLatin1Char('x')).replace(0, 22, QStringLiteral("=cmd|' /C calc'!A0 \"';"));
    // 18 characters and 60 y's make 78; the stored value has 50, which are the 18 and the first 32
    // y's. The cut comes at the end and without a message.
    ventana->TxtDetector->setText(QStringLiteral("O'Brien \"auditor\" ") + QString(60, QLatin1Char('y')));
    ventana->TxtDescripcion->setPlainText(larga);
    ventana->BotGrabar->click();
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().join(u'\n').toStdString();
    EXPECT_EQ(columna(501, "INCCDES").toString(), larga);
    const QString detector = columna(501, "INCCDET").toString();
    EXPECT_EQ(detector.size(), 50);
    EXPECT_TRUE(detector.startsWith(QStringLiteral("O'Brien \"auditor\" ")));
    cerrar(ventana);
}

// The dispatcher opens a new window at every request; F1 opens its page, which quotes every message.
TEST_F(AuditoriaEntrada, OpensFromTheMenuWithItsHelp) {
    // The action has to be registered before it can be looked up by its key.
    nonconformities::registrarNoConformidadesAuditoria();
    const FunctionalityAction* accion = funcionalidadRegistrada(QStringLiteral("RCA_NAU"));
    ASSERT_NE(accion, nullptr);
    (*accion)(session);
    (*accion)(session);
    QCoreApplication::processEvents();
    QList<NoConformidadesA*> abiertas;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The visibility test leaves out windows that are closed but not yet deleted, so that the
        // count is of those the two requests opened.
        if (auto* ventana = qobject_cast<NoConformidadesA*>(w); ventana && ventana->isVisible()) {
            abiertas << ventana;
        }
    }
    ASSERT_EQ(abiertas.size(), 2);
    EXPECT_EQ(abiertas.first()->windowTitle(), QStringLiteral("No conformidades auditorías"));
    // Has to exist before the key is pressed: it records the help key asked for.
    AyudaRegistrada ayuda;
    QTest::keyClick(abiertas.first(), Qt::Key_F1);
    EXPECT_EQ(ayuda.claves, QStringList{QStringLiteral("RCA_NAU")});

    const QString pagina = helpPage("RCA_NAU");
    // The messages come from the functions that supply them where there is one, and as literals
    // otherwise. Each must appear in the page word for word, so a change to a message's wording
    // has to be made in the help page too.
    for (const QString& mensaje :
         {MensajesAltaIncidencia::FechaFutura(), M::SinDetector(), M::SinOrigen(), M::SinGravedad(),
          M::SinDescripcion(), M::ErrorGrabar(), M::ErrorImpresion(), M::AccesoDenegado(),
          MensajesAltaIncidencia::ErrorExportar(), reports::ErrorLecturaLibro(), reports::SinHoja1(),
          QStringLiteral(
              "Acceso denegado. Ya no dispone de permiso para modificar estos datos. Consulte con el "
              "administrador del sistema."),
          QStringLiteral(
              "Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?"),
          QStringLiteral(
              "Error inesperado. Se ha producido un error al seleccionar la plantilla de exportación."),
          QStringLiteral("Error de exportación. Se ha producido un error al exportar el informe.")}) {
        EXPECT_TRUE(pagina.contains(mensaje)) << mensaje.toStdString();
    }
}

} // namespace
} // namespace dovra::test
