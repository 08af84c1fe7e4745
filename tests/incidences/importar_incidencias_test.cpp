/*
 * Checks the import of incidents from a workbook at two levels. The HojaIncidenciasTest case turns
 * sheet rows into list rows with LeerFila, using registers built in memory. The
 * ImportacionIncidencias tests write workbooks to a temporary folder, hand their path to the
 * window's file question, press its buttons and read KALINC and KALDEC afterwards. The status of
 * the rows links the two: a row in "NVA" keeps "Aceptar" disabled, while "ERR" and "COR" let it
 * through. Answers must be queued before the click that needs them, and a window that closes is
 * checked through a QPointer after the deferred deletes are flushed.
 */
#include "incidencias_fixture.h"
#include "libro_importacion.h"

#include <foundation/database_texts.h>
#include <foundation/register_commands.h>
#include <incidences/datos_importacion.h>
#include <incidences/detalle_incidencia.h>
#include <incidences/hoja_incidencias.h>
#include <incidences/importar_incidencias.h>
#include <incidences/mensajes_importacion.h>
#include <reports/mostrar_libro.h>
#include <spreadsheet/document_opener.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>
#include <support/controls.h>
#include <support/patience.h>
#include <support/scoped_home.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace dovra;
using namespace dovra::test;

namespace {

// A sheet row from columns B onwards, as texts (A, the code, is never read).
reports::FilaHoja fila(const QStringList& textos) {
    reports::FilaHoja f;
    // The empty first cell stands for column A, so the first text lands in B and a text at index i
    // lands in cell i + 1.
    f.celdas << spreadsheet::CellValue{};
    for (const QString& texto : textos) {
        spreadsheet::CellValue celda;
        celda.kind = texto.isEmpty() ? spreadsheet::CellKind::Empty : spreadsheet::CellKind::Text;
        celda.text = texto;
        f.celdas << celda;
    }
    // Short lists are padded to the full width. Eleven texts fill B to L, twelve cells with A, and
    // five empty ones complete the seventeen.
    while (f.celdas.size() < HojaIncidencias::kColumnas) {
        f.celdas << spreadsheet::CellValue{};
    }
    return f;
}

// Names are registered with their codes. "Repetido" and "REPETIDO" are one name when case is
// ignored but carry codes 1 and 2, which makes the name ambiguous. ENT is the one class, so any
// other class code counts as not found.
HojaIncidencias::Registros registros() {
    HojaIncidencias::Registros r;
    r.clientes.Anadir(QStringLiteral("Talleres O'Donnell"), QStringLiteral("7"));
    r.clientes.Anadir(QStringLiteral("Repetido"), QStringLiteral("1"));
    r.clientes.Anadir(QStringLiteral("REPETIDO"), QStringLiteral("2"));
    r.proveedores.Anadir(QStringLiteral("Aceros"), QStringLiteral("1"));
    r.empleados.Anadir(QStringLiteral("Ana"), QStringLiteral("asanz"));
    r.empleados.Anadir(QStringLiteral("José"), QStringLiteral("jlopez"));
    r.clases.emplace(QStringLiteral("ENT"), QStringLiteral("Retraso en la entrega"));
    return r;
}

const QString kCliente = QStringLiteral("Reclamaciones de clientes");

// Sheet rows to list rows: names found under the collation (an apostrophe is no failure), a name of several
// records not found, the kind's picture, day-first dates, whole valuations, the class by its first word,
// deciders once each, and the status.
TEST(HojaIncidenciasTest, RowsBecomeListRowsWithTheirStatus) {
    // The cases separate the statuses. An impossible date (31/02/2024) or a valuation that reads
    // as 0 gives "NVA". An origin or detector not found, or an unknown kind, gives "NER". A row
    // without a kind, or with an unknown class, gives "ERR". The row with detector "Nadie" and
    // gravity "6" has both a bad valuation and an unknown name, and "NER" wins over "NVA".
    // Decimals are cut, not rounded: "3.5" and "3,9" both give 3, while "1e308", "-3" and "6" give
    // 0.
    const struct {
        QStringList celdas; // B to Q
        const char* estado;
        QString origenCodigo;
        int gravedad;
    } casos[] = {
        {{"14/02/2025", "talleres o'donnell", "ana", "3.5", "4", "", "", "", kCliente, "D", "S", "ent x"},
         "",
         "7",
         3},
        {{"31/02/2024", "Talleres O'Donnell", "Ana", "2", "", "", "", "", kCliente, "D", "S"}, "NVA", "7", 2},
        {{"14/02/2025", "Repetido", "Ana", "2", "", "", "", "", kCliente, "D", "S"}, "NER", "", 2},
        {{"14/02/2025", "Aceros", "Ana", "1e308", "", "", "", "", "Incidencias de proveedores", "D", "S"},
         "NVA",
         "1",
         0},
        {{"14/02/2025", "Ana", "Ana", "-3", "", "", "", "", "Incidencias de procesos internos", "D", "S"},
         "NVA",
         "asanz",
         0},
        {{"14/02/2025", "Libre", "Ana", "3,9", "", "", "", "", "Sin tipo", "D", "S"}, "ERR", "", 3},
        {{"14/02/2025", "Libre", "Ana", "5", "", "", "", "", "=cmd|' /C calc'!A0", "D", "S"}, "NER", "", 5},
        {{"14/02/2025", "Aceros", "Nadie", "6", "", "", "", "", "Incidencias de proveedores", "D", "S"},
         "NER",
         "1",
         0},
        {{"14/02/2025", "Aceros", "José", "2", "", "", "", "", "Incidencias de proveedores", "D", "S",
          "NOES"},
         "ERR",
         "1",
         2},
    };
    for (const auto& caso : casos) {
        const FilaImportada f = HojaIncidencias::LeerFila(fila(caso.celdas), registros(), 58);
        EXPECT_EQ(f.estado, QString::fromLatin1(caso.estado)) << caso.celdas.join(u'|').toStdString();
        // The kind chooses the register that is searched: "Ana" as an origin yields "asanz"
        // because that row is an internal process, whose origins are employees.
        EXPECT_EQ(f.origenCodigo, caso.origenCodigo) << caso.celdas.join(u'|').toStdString();
        EXPECT_EQ(f.gravedad, caso.gravedad) << caso.celdas.join(u'|').toStdString();
    }
    // The first row is read again for the fields the table does not list. Its class cell "ent x"
    // is cut to "ent" and found as "ENT".
    const FilaImportada primera = HojaIncidencias::LeerFila(fila(casos[0].celdas), registros(), 58);
    EXPECT_EQ(primera.fecha, QDate(2025, 2, 14));
    EXPECT_EQ(primera.vr, 4);
    EXPECT_EQ(primera.claseCodigo, QStringLiteral("ENT"));
    EXPECT_EQ(primera.detectorCodigo, QStringLiteral("asanz"));

    // The deciders cell is split at commas and each piece trimmed. "Ana" gives asanz, "josé" gives
    // jlopez, "ANA" repeats the first and is dropped, the empty piece is skipped, and "Nadie" is
    // not found, which sets "ERR" without losing the two codes found.
    const FilaImportada decisores = HojaIncidencias::LeerFila(
        fila({"14/02/2025", "Aceros", "Ana", "2", "", "", "", "", "Incidencias de proveedores", "D", "S", "",
              "", " Ana , josé,ANA,, Nadie "}),
        registros(), 1);
    EXPECT_EQ(decisores.decisoresCodigos, (QStringList{QStringLiteral("asanz"), QStringLiteral("jlopez")}));
    EXPECT_EQ(decisores.estado, QStringLiteral("ERR")) << "a decider not found";
    EXPECT_TRUE(HojaIncidencias::FinDeHoja(fila({}).celdas));
    reports::FilaHoja soloN = fila({});
    // Counting A as 0, index 13 is column N. A text there must not keep the reading going past the
    // last real row.
    soloN.celdas[13].text = QStringLiteral("admin");
    EXPECT_TRUE(HojaIncidencias::FinDeHoja(soloN.celdas)) << "A and N are never read";
}

// Each test works with its own temporary folder, which is removed together with its workbooks when
// the fixture is destroyed.
class ImportacionIncidencias : public IncidenciasTest {
protected:
    ImportarIncidencias& abrir() {
        lanzar("INC_IMP");
        ImportarIncidencias* ventana = ImportarIncidencias::cargado();
        EXPECT_NE(ventana, nullptr);
        return *ventana;
    }
    QString libro(const QList<QStringList>& filas) {
        // The counter gives each book a new name (libro1.xlsx, libro2.xlsx), so a test that writes
        // several does not overwrite an earlier one.
        const QString ruta = QDir(carpeta.path()).filePath(QStringLiteral("libro%1.xlsx").arg(++libros_));
        EXPECT_TRUE(escribirLibroIncidencias(ruta, filas));
        return ruta;
    }
    void importar(ImportarIncidencias& ventana, const QString& ruta) {
        // The click asks for the file, so the path has to be waiting in the responder by then.
        responder.answerFile(ruta);
        control<QPushButton>(&ventana, QStringLiteral("botImportar"))->click();
    }
    static QStringList completa(const char* origen, const char* tipo, const char* vr = "",
                                const char* decisores = "") {
        return incidenciaCompleta(origen, tipo, vr, decisores);
    }
    // As with the class card, the column name goes into the SQL text because it cannot be bound,
    // and the incident number is bound.
    QVariant columna(int numero, const char* campo) {
        return valueOf(QStringLiteral("SELECT %1 FROM KALINC WHERE INC1COD = ?").arg(QLatin1String(campo)),
                       {numero});
    }

    QTemporaryDir carpeta;
    int libros_ = 0;
};

// Rows numbered from the counter, accepted in the list's order: KALINC with the codes found, KALDEC one row
// per distinct decider, non-conformity numbers for a V.R. of 4 or 5, ISO dates and stamps; the window closes.
TEST_F(ImportacionIncidencias, AcceptingWritesEveryRowWithItsDeciders) {
    // The counters hold the last number given: 57 makes the first imported row 58, and 9 makes the
    // first non-conformity 10.
    run(QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALINC', 57), ('KALINC_NOC', 9)"));
    QPointer<ImportarIncidencias> ventana = &abrir();
    // Three names but two people: the last repeats the first in lower case, so row 58 must end
    // with two KALDEC rows.
    importar(*ventana, libro({completa("Aceros del Norte, S.A.", "Incidencias de proveedores", "4",
                                       "José López Martín, María García Pérez, josé lópez martín"),
                              completa("Transportes Ávila", "Incidencias de proveedores", "3"),
                              completa("Libre", "Sin tipo", "5")}));
    RegisterList& lista = ventana->lista();
    ASSERT_EQ(lista.count(), 3);
    EXPECT_EQ(lista.code(0), QStringLiteral("58"));
    // The number is shown padded with blanks to five characters, while code() returns it bare.
    EXPECT_EQ(lista.text(0, 0), QStringLiteral("   58"));
    // The row without a kind is "ERR", and "Aceptar" is enabled all the same: this status warns
    // but does not block.
    EXPECT_EQ(lista.text(2, 1), QStringLiteral("ERR"));
    EXPECT_TRUE(control<QPushButton>(ventana, QStringLiteral("BotAceptar"))->isEnabled());
    control<QPushButton>(ventana, QStringLiteral("BotAceptar"))->click();
    flushDeferredDeletes();
    EXPECT_TRUE(ventana.isNull()) << "a successful acceptance closes the window";
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC")), 3);
    EXPECT_EQ(columna(58, "PRO2COD").toString(), QStringLiteral("1"));
    // Row 58 has V.R. 4 and takes 10, row 59 has V.R. 3 and stores 0, row 60 has V.R. 5 and takes
    // 11. The row in between uses up no number.
    EXPECT_EQ(columna(58, "NOC1NUM").toInt(), 10);
    EXPECT_EQ(columna(58, "INCDFEC").toString(), QStringLiteral("2025-02-14"));
    EXPECT_EQ(columna(58, "DET2USU").toString(), QStringLiteral("asanz"));
    EXPECT_EQ(columna(58, "CIN2COD").toString(), QStringLiteral("ENT"));
    EXPECT_EQ(columna(58, "REG2USU").toString(), QStringLiteral("admin"));
    // Nineteen characters are a date of ten, one separator and a time of eight, so the stamp
    // carries seconds and no fraction.
    EXPECT_EQ(columna(58, "INCTREG").toString().size(), 19);
    EXPECT_EQ(columna(59, "NOC1NUM").toInt(), 0);
    EXPECT_EQ(columna(60, "INCNTIP").toInt(), 0) << "a row without a kind writes 0";
    EXPECT_TRUE(columna(60, "PRO2COD").isNull());
    EXPECT_EQ(columna(60, "NOC1NUM").toInt(), 11);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALDEC WHERE INC3COD = 58")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALDEC WHERE USU3COD = ''")), 0);
}

// An incomplete row keeps "Aceptar" off and the closing question's "Si" disabled; "No" discards the list.
TEST_F(ImportacionIncidencias, AnIncompleteRowBlocksTheAcceptance) {
    ImportarIncidencias& ventana = abrir();
    QStringList sinDescripcion = completa("Aceros del Norte, S.A.", "Incidencias de proveedores");
    // Index 9 of the row is column K, the description. Without it the row is incomplete, hence
    // "NVA".
    sinDescripcion[9].clear();
    importar(ventana, libro({sinDescripcion}));
    EXPECT_EQ(ventana.lista().text(0, 1), QStringLiteral("NVA"));
    EXPECT_FALSE(control<QPushButton>(&ventana, QStringLiteral("BotAceptar"))->isEnabled());
    responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
    ventana.close();
    flushDeferredDeletes();
    // The whole list of messages is compared, so the question must have come exactly once and with
    // nothing else before it.
    EXPECT_EQ(mensajes(), QStringList{MensajesImportacion::PreguntaSalir()});
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC")), 0);
}

// "Cancelar" is the window's cancel button: Esc from the list presses it, at once on an empty list and
// through the closing question once rows were read ("Cancelar" there keeps the window).
TEST_F(ImportacionIncidencias, EscPressesCancelar) {
    // The empty string stands for the pass in which no book is imported: the list stays empty and
    // Esc must close the window without a question.
    for (const char* respuesta : {"", "BotCancelar", "BotNo"}) {
        SCOPED_TRACE(respuesta);
        QPointer<ImportarIncidencias> ventana = &abrir();
        if (*respuesta) {
            importar(*ventana, libro({completa("Aceros del Norte, S.A.", "Incidencias de proveedores")}));
            responder.answer(ScriptedResponder::click(QString::fromLatin1(respuesta)));
        }
        // Messages pile up over the passes, so each pass compares against the count it started
        // with.
        const qsizetype antes = mensajes().size();
        ventana->activateWindow();
        // focusWidget() returns a widget only while a window of the application is active, so the
        // key must not be sent before activation has happened.
        ASSERT_TRUE(QTest::qWaitForWindowActive(ventana, dovra::test::kPatienceMs));
        ventana->lista().focusList();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        flushDeferredDeletes();
        EXPECT_EQ(mensajes().size() - antes, *respuesta ? 1 : 0) << "the closing question";
        const bool sigue = QLatin1String(respuesta) == QLatin1String("BotCancelar");
        // A destroyed window and a hidden one both count as closed; the null test comes first so
        // that isVisible is not called on a deleted window.
        EXPECT_EQ(!ventana.isNull() && ventana->isVisible(), sigue);
        // The window that was kept still holds its row. It is closed with "No" here so that the
        // next pass starts with an empty list.
        if (sigue) {
            responder.answer(ScriptedResponder::click(QStringLiteral("BotNo")));
            ventana->close();
            flushDeferredDeletes();
        }
    }
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC")), 0);
}

// A failed acceptance writes nothing and tells it; the next one writes each row once. A record deleted by
// another connection before the commit stops the acceptance.
TEST_F(ImportacionIncidencias, AFailedAcceptanceIsRolledBackAndRetried) {
    ImportarIncidencias& ventana = abrir();
    importar(ventana, libro({completa("Aceros del Norte, S.A.", "Incidencias de proveedores"),
                             completa("Transportes Ávila", "Incidencias de proveedores")}));
    // The trigger stops supplier 2, the second row, when the first has already been inserted. The
    // count of 0 below therefore shows a rollback of the first row too, not just a refused second
    // one.
    run(QStringLiteral("CREATE TRIGGER NO_ALTA BEFORE INSERT ON KALINC WHEN NEW.PRO2COD = '2' "
                       "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    responder.answer(ScriptedResponder::closeBox());
    control<QPushButton>(&ventana, QStringLiteral("BotAceptar"))->click();
    EXPECT_EQ(mensajes().last(), DatabaseTexts::saveFailure());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC")), 0);

    run(QStringLiteral("DROP TRIGGER NO_ALTA"));
    // The supplier's code was found when the sheet was read, so the acceptance has to look for the
    // record again instead of relying on that result.
    run(QStringLiteral("DELETE FROM KALPRO WHERE PRO1COD = '2'"));
    responder.answer(ScriptedResponder::closeBox());
    control<QPushButton>(&ventana, QStringLiteral("BotAceptar"))->click();
    EXPECT_EQ(mensajes().last(), DatabaseTexts::saveFailure()) << "a supplier deleted meanwhile";
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC")), 0);

    // The supplier returns under the same code '2', the one the waiting row already carries, so
    // the list can be accepted without importing again.
    run(QStringLiteral("INSERT INTO KALPRO (PRO1COD, PROCNOM) VALUES ('2', 'Transportes Ávila')"));
    // After a successful acceptance the reference ventana points to a destroyed window, so the
    // check goes through this pointer.
    QPointer<ImportarIncidencias> abierta = &ventana;
    control<QPushButton>(&ventana, QStringLiteral("BotAceptar"))->click();
    flushDeferredDeletes();
    EXPECT_TRUE(abierta.isNull());
    // Two rows after three attempts: the two failed ones left nothing behind, and the list was
    // still complete for the last.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC")), 2) << "each row once";
}

// The row editor on the selected row: an "ERR" row accepted complete is marked corrected, a row without a
// status left incomplete becomes "NVA" and blocks the acceptance; the codes chosen there are written.
TEST_F(ImportacionIncidencias, TheRowEditorCorrectsTheSelectedRow) {
    // With the counter at 57 the rows become 58 and 59, the numbers read at the end of the test.
    run(QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALINC', 57)"));
    ImportarIncidencias& ventana = abrir();
    QPushButton* detalle = control<QPushButton>(&ventana, QStringLiteral("botDetalle"));
    EXPECT_FALSE(detalle->isEnabled()) << "an empty list has no detail";
    importar(ventana, libro({completa("Libre", "Sin tipo"),
                             completa("Aceros del Norte, S.A.", "Incidencias de proveedores")}));
    RegisterList& lista = ventana.lista();
    ASSERT_EQ(lista.text(0, 1), QStringLiteral("ERR"));
    EXPECT_TRUE(detalle->isEnabled());

    // Without a kind: Ctrl+T to customers, one chosen, accepted complete.
    lista.select(0);
    // The function runs on the dialog when it opens and plays the user's part, so it is queued
    // before the click on "botDetalle". The cast relies on that dialog being the row editor.
    responder.answer([](QDialog& dialogo) {
        static_cast<DetalleIncidencia&>(dialogo).CambiarTipo();
        QComboBox* origen = control<QComboBox>(&dialogo, QStringLiteral("cmbOrigen"));
        const int posicion = origen->findData(QStringLiteral("2"));
        origen->setCurrentIndex(posicion);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user. It is emitted by hand so that the dialog reacts as it would to a real choice.
        emit origen->activated(posicion);
        control<QPushButton>(&dialogo, QStringLiteral("botAceptar"))->click();
    });
    detalle->click();
    EXPECT_EQ(lista.text(0, 1), QStringLiteral("COR"));
    EXPECT_EQ(lista.text(0, 4), QStringLiteral("Talleres Moncayo, S.L."));
    EXPECT_TRUE(control<QPushButton>(&ventana, QStringLiteral("BotAceptar"))->isEnabled());

    // Space on the second row; its description emptied.
    lista.select(1);
    // Emptying the description of one row is enough to switch "Aceptar" off again, although the
    // other row is already "COR".
    responder.answer([](QDialog& dialogo) {
        control<QPlainTextEdit>(&dialogo, QStringLiteral("txtDescripcion"))->clear();
        control<QPushButton>(&dialogo, QStringLiteral("botAceptar"))->click();
    });
    // The key goes to the list's active view and must open the same editor as the button, for the
    // row just selected.
    QTest::keyClick(lista.activeView(), Qt::Key_Space);
    EXPECT_EQ(lista.text(1, 1), QStringLiteral("NVA"));
    EXPECT_FALSE(control<QPushButton>(&ventana, QStringLiteral("BotAceptar"))->isEnabled());

    // Left without accepting: the row stays as it is.
    responder.answer(ScriptedResponder::press(Qt::Key_Escape));
    // The second row is still selected, so the button opens it again. Esc must leave both its
    // values and its "NVA" untouched.
    detalle->click();
    EXPECT_EQ(lista.text(1, 1), QStringLiteral("NVA"));

    responder.answer([](QDialog& dialogo) {
        control<QPlainTextEdit>(&dialogo, QStringLiteral("txtDescripcion"))
            ->setPlainText(QStringLiteral("Otra"));
        control<QPushButton>(&dialogo, QStringLiteral("botAceptar"))->click();
    });
    detalle->click();
    // Completing an "NVA" row also gives "COR"; it does not go back to the empty status it had
    // after the import.
    EXPECT_EQ(lista.text(1, 1), QStringLiteral("COR"));
    EXPECT_TRUE(control<QPushButton>(&ventana, QStringLiteral("BotAceptar"))->isEnabled());
    QPointer<ImportarIncidencias> abierta = &ventana;
    control<QPushButton>(&ventana, QStringLiteral("BotAceptar"))->click();
    flushDeferredDeletes();
    EXPECT_TRUE(abierta.isNull());
    // The sheet gave this row no kind. Kind 1 and customer 2 come from the editor, which shows
    // that the acceptance writes the edited row and not the one first read.
    EXPECT_EQ(columna(58, "INCNTIP").toInt(), 1);
    EXPECT_EQ(columna(58, "CLI2COD").toString(), QStringLiteral("2"));
    EXPECT_EQ(columna(59, "INCCDES").toString(), QStringLiteral("Otra"));
}

// A counter that cannot give its numbers stops the acceptance: nothing written, never a number 0.
TEST_F(ImportacionIncidencias, ACounterAtItsLimitWritesNothing) {
    // 2147483647 is the largest signed 32-bit value, so there is no next number. The row has V.R.
    // 5 and needs one from this counter, and its failure must also hold back the incident, whose
    // own number comes from another counter.
    run(QStringLiteral("INSERT INTO ACCCLT (CLTCTAB, CLTNVAL) VALUES ('KALINC_NOC', 2147483647)"));
    ImportarIncidencias& ventana = abrir();
    importar(ventana, libro({completa("Aceros del Norte, S.A.", "Incidencias de proveedores", "5")}));
    responder.answer(ScriptedResponder::closeBox());
    control<QPushButton>(&ventana, QStringLiteral("BotAceptar"))->click();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM KALINC WHERE INC1COD = 0 OR NOC1NUM = 0")), 0);
}

// Damaged and Hoja1-less books: the import's message, and the list keeps what it had.
TEST_F(ImportacionIncidencias, BadWorkbooksAddNothing) {
    ImportarIncidencias& ventana = abrir();
    // A good book goes in first, so that the count of 1 at the end shows the failed import neither
    // added a row nor cleared the list.
    importar(ventana, libro({completa("Aceros del Norte, S.A.", "Incidencias de proveedores")}));
    const QString danado = QDir(carpeta.path()).filePath(QStringLiteral("danado.xlsx"));
    QFile fichero(danado);
    ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
    // The first four bytes are the signature of a ZIP entry, the container of an .xlsx. The file
    // therefore begins like a workbook and fails when its content is read.
    fichero.write("PK\x03\x04 no es un libro");
    fichero.close();
    responder.answer(ScriptedResponder::closeBox());
    importar(ventana, danado);
    EXPECT_EQ(mensajes().last(), MensajesImportacion::ErrorImportar());
    EXPECT_EQ(ventana.lista().count(), 1);
}

// The blank workbook: the seventeen headers, shown to the user. On a desktop without a program for
// workbooks it is saved all the same and the user is told where, never that it failed.
TEST_F(ImportacionIncidencias, TheBlankWorkbookHoldsTheHeaders) {
    for (const bool abre : {true, false}) {
        SCOPED_TRACE(abre ? "opened" : "no program for it");
        ScopedHome casa;
        QString escrito;
        // The replacement starts no program: it notes the path and returns whether the book is to
        // count as opened. It holds a reference to escrito, a local of this pass, so it has to be
        // removed before the pass ends.
        spreadsheet::setDocumentOpener([&escrito, abre](const QString& ruta) {
            escrito = ruta;
            return abre;
        });
        ImportarIncidencias& ventana = abrir();
        // An answer is queued just for the pass that should show a message; in the other, the
        // count of dialogs must stay the same.
        if (!abre) {
            responder.answer(ScriptedResponder::closeBox());
        }
        const qsizetype antes = responder.shown().size();
        control<QPushButton>(&ventana, QStringLiteral("botPlantilla"))->click();
        spreadsheet::setDocumentOpener({});
        ASSERT_FALSE(escrito.isEmpty());
        if (abre) {
            EXPECT_EQ(responder.shown().size(), antes);
        } else {
            ASSERT_EQ(responder.shown().size(), antes + 1);
            EXPECT_EQ(responder.last().window, QStringLiteral("Informacion"));
            EXPECT_EQ(responder.last().text(QStringLiteral("LabMensaje")),
                      reports::AvisoLibroSinAbrir(escrito));
        }
        // The book is read back from disk, which in the second pass proves that it was saved
        // although nothing could open it.
        spreadsheet::Result<spreadsheet::Workbook> libro = spreadsheet::Workbook::open(escrito);
        ASSERT_TRUE(libro.ok());
        const spreadsheet::Worksheet* hoja = libro->sheet(QStringLiteral("Hoja1"));
        ASSERT_NE(hoja, nullptr);
        // Worksheet cells are counted from 1 and Cabeceras from 0, hence c + 1 against c: header 0
        // is expected in row 1, column 1.
        for (int c = 0; c < HojaIncidencias::kColumnas; ++c) {
            EXPECT_EQ(hoja->text({1, c + 1}), HojaIncidencias::Cabeceras()[c]);
        }
    }
}

} // namespace
