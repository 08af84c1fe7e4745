/*
 * Runs the incidence import over workbooks that LibreOffice writes, and checks the rows that reach
 * the import window. A case starts from one complete row, changes a cell or two, has the sheet
 * written, and imports it by a click on the window's button with the file answer already queued.
 * The suite runs once for .xlsx and once for .xls, and is skipped where LibreOffice is not
 * installed.
 */
#include "incidencias_fixture.h"

#include <incidences/hoja_incidencias.h>
#include <incidences/importar_incidencias.h>
#include <incidences/mensajes_importacion.h>
#include <support/controls.h>
#include <support/libreoffice.h>

#include <QPushButton>

using namespace dovra;
using namespace dovra::test;

namespace {

const QString kProveedores = QStringLiteral("Incidencias de proveedores");

// One sheet row from B to Q: a complete supplier incidence unless a case changes a cell.
QVariantList incidencia(std::function<void(QVariantList&)> cambiar = {}) {
    // The list begins with column A, so that a cell's index equals its value in Columna: fila[B]
    // is fila[1], the date, and fila[Q] is fila[16], the last of the seventeen.
    QVariantList fila{QString(), // A: never read
                      QDate(2025, 2, 14),
                      QStringLiteral("Aceros del Norte, S.A."),
                      QStringLiteral("Ana Sanz Lorente"),
                      3.5,
                      4,
                      QDate(2025, 2, 20),
                      QVariant(),
                      QVariant(),
                      kProveedores,
                      QStringLiteral("Descripción"),
                      QStringLiteral("Solución"),
                      QStringLiteral("ENT Retraso"),
                      QVariant(), // N: never read
                      QStringLiteral("José López Martín, María García Pérez"),
                      QVariant(),
                      QVariant()};
    // An empty std::function is false here and would throw if called, so incidencia() without an
    // argument gives the complete row.
    if (cambiar) {
        cambiar(fila);
    }
    return fila;
}

// B starts at 1 because index 0 belongs to column A. The order must follow the sheet without gaps,
// or the changes in the cases would land in the wrong cells.
enum Columna { B = 1, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q };

class LibrosIncidencias : public IncidenciasTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        IncidenciasTest::SetUp();
        if (!office.installed()) {
            // A skip inside SetUp keeps the body of the test from running, so no case tries to
            // write a workbook without the program.
            GTEST_SKIP() << "LibreOffice is not installed";
        }
    }
    // The rows under the headers, as LibreOffice writes them in the format of the test.
    QString libro(const QList<QVariantList>& filas, const QString& hoja = QStringLiteral("Hoja1")) {
        SheetRows hojaFilas;
        QVariantList cabeceras;
        for (const QString& cabecera : HojaIncidencias::Cabeceras()) {
            cabeceras << cabecera;
        }
        // The headers go in first to take row 1 of the sheet; filas[0] then falls in row 2.
        hojaFilas << cabeceras << filas;
        // The counter gives the workbooks of one test different names, incidencias1, incidencias2
        // and so on, so that a second one does not replace the first.
        const std::optional<QString> ruta = office.workbook(QStringLiteral("incidencias%1").arg(++libros_),
                                                            hojaFilas, QString::fromLatin1(GetParam()), hoja);
        EXPECT_TRUE(ruta.has_value());
        // A workbook that could not be written is recorded as a failure above and goes on as an
        // empty path, since reading an empty optional would be undefined.
        return ruta.value_or(QString());
    }
    ImportarIncidencias& importar(const QString& ruta) {
        lanzar("INC_IMP");
        ImportarIncidencias& ventana = *ImportarIncidencias::cargado();
        // The file must be queued before the click: the click asks for it and has finished the
        // import when it returns, which lets the tests read the list at once.
        responder.answerFile(ruta);
        control<QPushButton>(&ventana, QStringLiteral("botImportar"))->click();
        return ventana;
    }

    LibreOffice office;
    int libros_ = 0;
};

// Sheet rows to list rows over real workbooks: date cells and day-first texts, number cells, hostile and
// oversized texts, names with quotes, retired records; each gets its status and nothing crashes.
TEST_P(LibrosIncidencias, SheetRowsGetTheirStatuses) {
    const QString larga(9000, QLatin1Char('x')); // past one record of an .xls string table
    // One row of the sheet per case, with the status and the gravity it must end with. An empty
    // status is expected of a row that is taken as it stands; a gravity of 0 goes with the numbers
    // that are refused, such as 1e308 and -3, while the text "3,9" gives 3.
    const struct {
        const char* caso;
        QVariantList fila;
        const char* estado;
        int gravedad;
    } casos[] = {
        {"complete, date and number cells", incidencia(), "", 3},
        {"a day-first text date", incidencia([](QVariantList& f) { f[B] = QStringLiteral("14/02/2025"); }),
         "", 3},
        {"no such day", incidencia([](QVariantList& f) { f[B] = QStringLiteral("31/02/2024"); }), "NVA", 3},
        {"a customer with a quote", incidencia([](QVariantList& f) {
             // The name is in small letters and carries a quote, and must still be found as code
             // 9, which is checked below. The kind changes with it because this origin is a
             // customer, not a supplier.
             f[C] = QStringLiteral("l'horta conservas, s.a.");
             f[J] = QStringLiteral("Reclamaciones de clientes");
         }),
         "", 3},
        {"a retired detector", incidencia([](QVariantList& f) { f[D] = QStringLiteral("Ramón Martín Gil"); }),
         "", 3},
        {"gravity 1e308", incidencia([](QVariantList& f) { f[E] = 1e308; }), "NVA", 0},
        {"gravity 1e308 as text", incidencia([](QVariantList& f) { f[E] = QStringLiteral("1e308"); }), "NVA",
         0},
        {"gravity -3", incidencia([](QVariantList& f) { f[E] = -3; }), "NVA", 0},
        {"gravity 3,9 as text", incidencia([](QVariantList& f) { f[E] = QStringLiteral("3,9"); }), "", 3},
        {"a formula-like kind",
         incidencia([](QVariantList& f) { f[J] = QStringLiteral("=cmd|' /C calc'!A0"); }), "NER", 3},
        {"control characters and a long text", incidencia([&larga](QVariantList& f) {
             f[K] = QStringLiteral("a\tb\nc");
             f[L] = larga;
         }),
         "", 3},
        {"an origin not found", incidencia([](QVariantList& f) { f[C] = QStringLiteral("Nadie"); }), "NER",
         3},
        {"without a kind", incidencia([](QVariantList& f) { f[J] = QStringLiteral("Sin tipo"); }), "ERR", 3},
        {"a decider not found",
         incidencia([](QVariantList& f) { f[O] = QStringLiteral("Nadie, José López Martín"); }), "ERR", 3},
    };
    QList<QVariantList> filas;
    for (const auto& caso : casos) {
        filas << caso.fila;
    }
    // The cases share one workbook, so row i of the list answers to casos[i]. The count is
    // asserted first because the loop relies on that match.
    ImportarIncidencias& ventana = importar(libro(filas));
    ASSERT_EQ(ventana.lista().count(), int(std::size(casos)));
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const FilaImportada* f = ventana.fila(ventana.lista().code(i));
        // Stops the test here, as the lines below read through the pointer.
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->estado, QString::fromLatin1(casos[i].estado)) << casos[i].caso;
        EXPECT_EQ(f->gravedad, casos[i].gravedad) << casos[i].caso;
    }
    const FilaImportada* primera = ventana.fila(ventana.lista().code(0));
    EXPECT_EQ(primera->fecha, QDate(2025, 2, 14));
    EXPECT_EQ(primera->vr, 4);
    EXPECT_EQ(primera->fechaVR, QDate(2025, 2, 20));
    EXPECT_EQ(primera->claseCodigo, QStringLiteral("ENT"));
    // The cell holds two full names parted by a comma; they come back as two user codes in the
    // order written.
    EXPECT_EQ(primera->decisoresCodigos, (QStringList{QStringLiteral("jlopez"), QStringLiteral("mgarcia")}));
    // Positions count the cases from 0: 3 is the customer with a quote, 4 the retired detector and
    // 10 the long text.
    EXPECT_EQ(ventana.fila(ventana.lista().code(3))->origenCodigo, QStringLiteral("9"));
    EXPECT_EQ(ventana.fila(ventana.lista().code(4))->detectorCodigo, QStringLiteral("rmartin"));
    EXPECT_EQ(ventana.fila(ventana.lista().code(10))->solucion, larga) << "neither trimmed nor cut";
    EXPECT_EQ(ventana.fila(ventana.lista().code(10))->descripcion, QStringLiteral("a\tb\nc"));
}

// A cell of 32,767 characters, the most a sheet cell holds: read whole from an .xlsx; the .xls reader
// refuses such a book, which then gets the import's message and adds nothing.
TEST_P(LibrosIncidencias, ACellOfTheLargestSize) {
    const QString larga(32767, QLatin1Char('x'));
    // GetParam() gives a const char*, and == on two of those would compare addresses, so both
    // sides are wrapped to compare the text.
    const bool xls = QLatin1String(GetParam()) == QLatin1String("xls");
    if (xls) {
        // Queued before the import, whose error box comes up while the click is still running. The
        // .xlsx run expects no box and so queues nothing.
        responder.answer(ScriptedResponder::closeBox());
    }
    ImportarIncidencias& ventana = importar(libro({incidencia([&larga](QVariantList& f) { f[K] = larga; })}));
    if (xls) {
        EXPECT_EQ(ventana.lista().count(), 0);
        EXPECT_EQ(mensajes(), QStringList{MensajesImportacion::ErrorImportar()});
    } else {
        ASSERT_EQ(ventana.lista().count(), 1);
        EXPECT_EQ(ventana.fila(ventana.lista().code(0))->descripcion, larga);
        EXPECT_TRUE(mensajes().isEmpty());
    }
}

// A book without "Hoja1" is refused with the import's message and adds no row.
TEST_P(LibrosIncidencias, ABookWithoutHoja1AddsNothing) {
    const QString ruta = libro({incidencia()}, QStringLiteral("Datos"));
    responder.answer(ScriptedResponder::closeBox());
    ImportarIncidencias& ventana = importar(ruta);
    EXPECT_EQ(ventana.lista().count(), 0);
    EXPECT_EQ(mensajes(), QStringList{MensajesImportacion::ErrorImportar()});
}

INSTANTIATE_TEST_SUITE_P(Formatos, LibrosIncidencias, ::testing::Values("xlsx", "xls"),
                         [](const ::testing::TestParamInfo<const char*>& formato) {
                             // Names the runs after their format, so a failure reads as xlsx or
                             // xls and not as a bare index.
                             return std::string(formato.param);
                         });

} // namespace
