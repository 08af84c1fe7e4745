#include "entrada_fixture.h"

#include <foundation/editing_controller.h>
#include <foundation/general.h>
#include <incidences/mensajes_alta_incidencia.h>
#include <reports/libro_ficha.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>
#include <support/libreoffice.h>

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace dovra::test {
namespace {

namespace M = MensajesAltaIncidencia;

// A one-incidence workbook as a user would write it in LibreOffice Calc, laid out as the plain export.
SheetRows filasIncidencia(const QVariant& fecha, const QString& origen, const QStringList& decisores) {
    SheetRows filas{
        {QStringLiteral("Nº de incidencia"),
         {},
         QStringLiteral("Fecha de alta"),
         {},
         QStringLiteral("Detector de la incidencia")},
        {QStringLiteral("55"), {}, fecha, {}, QStringLiteral("José López Martín")},
        {},
        {QStringLiteral("Origen"), {}, QStringLiteral("Gravedad")},
        {origen, {}, QStringLiteral("4")},
        {},
        {QStringLiteral("Descripción de la incidencia")},
        {QStringLiteral("=HYPERLINK(\"x\") y l'abrazadera")},
        {},
        {QStringLiteral("Solución inmediata")},
        {QStringLiteral("Cambio de lote")},
        {},
        {QStringLiteral("Decisores")},
    };
    for (const QString& nombre : decisores) {
        filas << QVariantList{nombre};
    }
    return filas;
}

class EntradaHoja : public EntradaTest {
protected:
    QStringList campos(const Incidencias& v) {
        return {v.dtpFAlta->date().toString(Qt::ISODate), v.TxtDetector->currentData().toString(),
                v.TxtOrigen->currentData().toString(),    v.TxtGravedad->currentText(),
                v.TxtDescripcion->toPlainText(),          v.TxtSolucion->toPlainText(),
                v.CodigosDecisores().join(u',')};
    }
    void importar(Incidencias& ventana, const QString& fichero) {
        responder.answerFile(fichero);
        ventana.BotImportar->click();
    }
    QString escribir(const QString& nombre, const QByteArray& contenido) {
        QFile fichero(carpeta.filePath(nombre));
        EXPECT_TRUE(fichero.open(QIODevice::WriteOnly));
        fichero.write(contenido);
        return fichero.fileName();
    }
    LibreOffice calc;
    QTemporaryDir carpeta;
};

// The plain sheet written by one window fills a new window of the kind: the fields, without the line
// ends of the texts, and the deciders; the number stays the new window's own. User text stays text.
TEST_F(EntradaHoja, ThePlainSheetComesBackIntoANewWindow) {
    QPointer<Incidencias> origen = abrir(1);
    rellenar(*origen, QStringLiteral("9"));
    origen->dtpFAlta->setDate(QDate(2026, 3, 2));
    origen->TxtDescripcion->setPlainText(QStringLiteral("=cmd|' /C calc'!A0\nsegunda línea"));
    elegirDecisores({QStringLiteral("admin"), QStringLiteral("mgarcia")});
    origen->botNuevo->click();
    origen->BotExportar->click();
    ASSERT_EQ(escritorio.abiertos().size(), 1);
    auto libro = spreadsheet::Workbook::open(escritorio.abiertos().first());
    ASSERT_TRUE(libro.ok());
    const spreadsheet::Worksheet* hoja = libro->sheet(QStringLiteral("Hoja1"));
    ASSERT_NE(hoja, nullptr);
    const auto celda = [hoja](const char* d) {
        return hoja->value(*spreadsheet::CellPosition::parse(QLatin1String(d)));
    };
    EXPECT_EQ(celda("A1").text, QStringLiteral("Nº de incidencia"));
    EXPECT_EQ(celda("A2").text, QStringLiteral("1"));
    EXPECT_EQ(celda("C2").kind, spreadsheet::CellKind::Date);
    EXPECT_EQ(celda("A5").text, QStringLiteral("9 L'Horta Conservas, S.A."));
    EXPECT_EQ(celda("A8").kind, spreadsheet::CellKind::Text) << "a text, never a formula";
    EXPECT_EQ(celda("A8").text, QStringLiteral("=cmd|' /C calc'!A0segunda línea"));
    EXPECT_EQ(celda("A13").text, QStringLiteral("Decisores"));
    EXPECT_EQ(celda("A14").text, QStringLiteral("Administrador del sistema"));
    EXPECT_EQ(celda("A15").text, QStringLiteral("María García Pérez"));
    EXPECT_TRUE(celda("A16").text.isEmpty());

    QPointer<Incidencias> destino = abrir(1);
    importar(*destino, escritorio.abiertos().first());
    EXPECT_EQ(campos(*destino),
              (QStringList{QStringLiteral("2026-03-02"), QStringLiteral("admin"), QStringLiteral("9"),
                           QStringLiteral("3"), QStringLiteral("=cmd|' /C calc'!A0segunda línea"),
                           QStringLiteral("Se repasan a mano"), QStringLiteral("admin,mgarcia")}));
    EXPECT_TRUE(destino->controlador().booModificado());
    EXPECT_EQ(destino->TxtCodigo->text(), origen->TxtCodigo->text()) << "the forecast, not the sheet's";
    destino->BotGrabar->click();
    EXPECT_EQ(decisores(1), (QStringList{QStringLiteral("admin"), QStringLiteral("mgarcia")}));
    cerrar(origen);
    cerrar(destino);
}

// Workbooks made by LibreOffice, current and legacy: dates from date cells or day-first text; an origin of
// another kind and an unknown decider are passed over; the decider list ends at the first empty cell.
TEST_F(EntradaHoja, ImportsWorkbooksMadeByLibreOffice) {
    ASSERT_TRUE(calc.installed());
    struct Caso {
        const char* formato;
        QVariant fecha;
        QString origen;
        QStringList decisores;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"xlsx",
         QDate(2025, 2, 3),
         QStringLiteral("1 Distribuciones Ebro, S.A."),
         {QStringLiteral("Administrador del sistema"), QStringLiteral("Nadie Conocido"),
          QStringLiteral("José López Martín")},
         {QStringLiteral("2025-02-03"), QStringLiteral("jlopez"), QStringLiteral("1"), QStringLiteral("4"),
          QStringLiteral("=HYPERLINK(\"x\") y l'abrazadera"), QStringLiteral("Cambio de lote"),
          QStringLiteral("admin,jlopez")}},
        {"xls",
         QStringLiteral("3/2/2025"),
         QStringLiteral("1 Aceros del Norte, S.A."),
         {},
         {QStringLiteral("2025-02-03"), QStringLiteral("jlopez"), QString(), QStringLiteral("4"),
          QStringLiteral("=HYPERLINK(\"x\") y l'abrazadera"), QStringLiteral("Cambio de lote"), QString()}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.formato);
        const std::optional<QString> libro = calc.workbook(
            QStringLiteral("incidencia"), filasIncidencia(caso.fecha, caso.origen, caso.decisores),
            QString::fromLatin1(caso.formato));
        ASSERT_TRUE(libro);
        QPointer<Incidencias> ventana = abrir(1);
        elegirDecisores({QStringLiteral("mgarcia")});
        ventana->botNuevo->click();
        importar(*ventana, *libro);
        EXPECT_EQ(campos(*ventana), caso.esperado);
        cerrar(ventana);
    }
}

// A workbook that cannot be read, or has no sheet "Hoja1", changes nothing and says so.
TEST_F(EntradaHoja, AnUnreadableWorkbookChangesNothing) {
    ASSERT_TRUE(calc.installed());
    const std::optional<QString> sinHoja =
        calc.workbook(QStringLiteral("otra"), filasIncidencia(QDate(2025, 2, 3), QString(), {}),
                      QStringLiteral("xlsx"), QStringLiteral("Datos"));
    ASSERT_TRUE(sinHoja);
    const std::pair<QString, QString> casos[] = {
        {escribir(QStringLiteral("roto.xlsx"), "esto no es un libro"), reports::ErrorLecturaLibro()},
        {*sinHoja, reports::SinHoja1()},
    };
    for (const auto& [fichero, mensaje] : casos) {
        QPointer<Incidencias> ventana = abrir(1);
        rellenar(*ventana, QStringLiteral("1"));
        elegirDecisores({QStringLiteral("mgarcia")});
        ventana->botNuevo->click();
        const QStringList antes = campos(*ventana);
        importar(*ventana, fichero);
        EXPECT_EQ(mensajes().value(mensajes().size() - 1), mensaje);
        EXPECT_TRUE(mensaje.startsWith(QStringLiteral("Error de importación.")));
        EXPECT_EQ(campos(*ventana), antes);
        cerrar(ventana);
    }
}

// A template of point 1: every marker replaced, the texts whole in their cells even when they hold a
// marker themselves, the deciders joined by commas.
TEST_F(EntradaHoja, FillsTheTemplateOfItsPoint) {
    spreadsheet::Workbook nuevo = spreadsheet::Workbook::create();
    const std::pair<const char*, const char*> marcas[] = {{"A1", "Nº [CÓDIGO] del [FECHA]"},
                                                          {"A2", "[DETECTOR]"},
                                                          {"A3", "[ORIGEN]"},
                                                          {"A4", "G[GRAVEDAD]"},
                                                          {"A5", "[DESCRIPCIÓN]"},
                                                          {"A6", "[SOLUCIÓN]"},
                                                          {"A7", "[DECISORES]"},
                                                          {"A8", "[NO INSERTAR]"}};
    for (const auto& [direccion, texto] : marcas) {
        ASSERT_TRUE(nuevo.sheet(0)
                        ->setText(*spreadsheet::CellPosition::parse(QLatin1String(direccion)),
                                  QString::fromUtf8(texto))
                        .ok());
    }
    const QByteArray contenido = nuevo.toData().value();
    run(QStringLiteral(
            "INSERT INTO PLAPLA (PLA1COD, PLACNOM, PLACNFI, PLACTIP, PLABPRE, PLANLON, PLACFIC, FUP2COD) "
            "VALUES (1, 'Hoja', 'hoja', 'E', 'T', ?, ?, 1)"),
        {qint64(contenido.size()), contenido});
    QPointer<Incidencias> ventana = abrir(2);
    rellenar(*ventana, QStringLiteral("1"));
    ventana->dtpFAlta->setDate(QDate(2026, 1, 5));
    ventana->TxtDescripcion->setPlainText(QStringLiteral("Trae [DESCRIPCIÓN] dentro"));
    elegirDecisores({QStringLiteral("admin"), QStringLiteral("jlopez")});
    ventana->botNuevo->click();
    ventana->BotExportar->click();
    ASSERT_EQ(escritorio.abiertos().size(), 1);
    auto libro = spreadsheet::Workbook::open(escritorio.abiertos().first());
    ASSERT_TRUE(libro.ok());
    const spreadsheet::Worksheet* hoja = libro->sheet(0);
    QStringList textos;
    for (int fila = 1; fila <= 8; ++fila) {
        textos << hoja->text({fila, 1});
    }
    EXPECT_EQ(textos,
              (QStringList{QStringLiteral("Nº 1 del ") + General::shortDateText(QDate(2026, 1, 5)),
                           QStringLiteral("Administrador del sistema"),
                           QStringLiteral("1 Aceros del Norte, S.A."), QStringLiteral("G3"),
                           QStringLiteral("Trae [DESCRIPCIÓN] dentro"), QStringLiteral("Se repasan a mano"),
                           QStringLiteral("Administrador del sistema, José López Martín"), QString()}));
    cerrar(ventana);
}

// The sheet "ALTA INCIDENCIA" prints the fields as they stand, saved or not; a long solution goes on to a
// second page under the same title and number.
TEST_F(EntradaHoja, PrintsTheSheetAsTheFieldsStand) {
    ASSERT_TRUE(HayPdfToText());
    QPointer<Incidencias> ventana = abrir(1);
    rellenar(*ventana, QStringLiteral("9"));
    elegirDecisores({QStringLiteral("mgarcia")});
    ventana->botNuevo->click();
    ventana->BotGrabar->click();
    ASSERT_TRUE(ventana->BotImprimir->isEnabled());
    ventana->TxtDescripcion->setPlainText(QStringLiteral("Cambiada sin grabar\n\n  "));
    const QList<PaginaPdf> paginas = imprimir(*ventana);
    ASSERT_EQ(paginas.size(), 1);
    const PaginaPdf& pagina = paginas.first();
    for (const char* texto : {"ALTA INCIDENCIA", "Nº incidencia: 1", "Detector: Administrador del sistema",
                              "Origen: 9 L'Horta Conservas, S.A.", "Gravedad: 3", "Descripción incidencia:",
                              "Cambiada sin grabar", "Solución inmediata:", "Se repasan a mano",
                              "Decisores:", "María García Pérez", "Página 1 de 1"}) {
        EXPECT_NE(pagina.buscar(QString::fromUtf8(texto)), nullptr) << texto;
    }

    QStringList lineas;
    for (int i = 0; i < 50; ++i) {
        lineas << QStringLiteral("Paso %1 de la solución").arg(i + 1);
    }
    ventana->TxtSolucion->setPlainText(lineas.join(u'\n'));
    const QList<PaginaPdf> largas = imprimir(*ventana);
    ASSERT_EQ(largas.size(), 2);
    EXPECT_NE(largas[1].buscar(QStringLiteral("ALTA INCIDENCIA")), nullptr);
    EXPECT_NE(largas[1].buscar(QStringLiteral("Nº incidencia: 1")), nullptr);
    EXPECT_NE(largas[1].buscar(QStringLiteral("Paso 50 de la solución")), nullptr);
    EXPECT_NE(largas[1].buscar(QStringLiteral("Página 2 de 2")), nullptr);
    cerrar(ventana);
}

} // namespace
} // namespace dovra::test
