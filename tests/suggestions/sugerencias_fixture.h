#pragma once

#include <impresoras_pdf.h>
#include <texto_pdf.h>

#include <reports/exportar_progreso.h>
#include <reports/motor.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/document_opener.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/scoped_home.h>
#include <support/session_fixture.h>

#include <QApplication>
#include <QDialog>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace dovra::test {

// A session on the sample company as mgarcia (the quality responsible, who may answer suggestions), with
// the connection pool started, a home folder of its own, the desktop replaced by a list of the files handed
// to it, the report engine on PDF printers and no progress window.
class SugerenciasTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // The program's locale, which the short dates shown and exported follow.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        session.pool.IniciarPoolConexiones(database.options());
        spreadsheet::setDocumentOpener([this](const QString& ruta) {
            abiertos << ruta;
            return true;
        });
        reports::setCreadorProgresoExportacion([](const reports::DatosProgreso&) {
            struct SinProgreso final : reports::ProgresoExportacion {
                void Inicializa(qint32) override {}
                void Incrementa() override {}
            };
            return std::make_unique<SinProgreso>();
        });
    }
    void TearDown() override {
        flushDeferredDeletes();
        // Every test closes the entry windows it opened; one still open was kept by a question.
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (ventana->objectName() == QLatin1String("Sugerencias") && ventana->isVisible()) {
                ADD_FAILURE() << "an entry window was left open";
                delete ventana;
            }
        }
        spreadsheet::setDocumentOpener({});
        reports::setCreadorProgresoExportacion({});
        QLocale::setDefault(localeAnterior_);
    }

    int cuenta(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params).toInt(); }
    QVariant columna(qint32 numero, const char* campo) {
        return valueOf(QStringLiteral("SELECT %1 FROM KALSUG WHERE SUG1COD = ?").arg(QLatin1String(campo)),
                       {numero});
    }

    // The last workbook handed to the desktop.
    spreadsheet::Workbook ultimoLibro() {
        EXPECT_FALSE(abiertos.isEmpty());
        auto libro = spreadsheet::Workbook::open(abiertos.value(abiertos.size() - 1));
        EXPECT_TRUE(libro.ok()) << libro.status().description().toStdString();
        return std::move(libro.value());
    }

    // Prints through the printer choice ("Imprimir" on the first PDF printer) and reads the document back.
    QList<PaginaPdf> imprimir(QPushButton* boton) {
        responder.answer(ScriptedResponder::click(QStringLiteral("BotImprimir")));
        const qsizetype antes = impresoras.documentos().size();
        boton->click();
        EXPECT_EQ(impresoras.documentos().size(), antes + 1);
        return impresoras.documentos().size() > antes ? LeerPdf(impresoras.documentos().last())
                                                      : QList<PaginaPdf>();
    }

    // Gives the profile the grant of a functionality, with or without write access.
    void conceder(int perfil, const char* funcionalidad, bool escritura) {
        run(QStringLiteral(
                "INSERT OR REPLACE INTO ACCPYF (PER3COD, FUN3COD, PYFBESC, ESP2COD) VALUES (?, ?, ?, 0)"),
            {perfil, QLatin1String(funcionalidad), escritura ? QStringLiteral("T") : QStringLiteral("F")});
    }

    // Stores an Excel template of the export point, made of cells holding the given texts.
    void anadirPlantilla(qint32 numero, qint32 punto, const QList<std::pair<QString, QString>>& celdas,
                         bool predeterminada = true) {
        spreadsheet::Workbook nuevo = spreadsheet::Workbook::create();
        for (const auto& [direccion, texto] : celdas) {
            EXPECT_TRUE(nuevo.sheet(0)->setText(*spreadsheet::CellPosition::parse(direccion), texto).ok());
        }
        const QByteArray contenido = nuevo.toData().value();
        run(QStringLiteral(
                "INSERT INTO PLAPLA (PLA1COD, PLACNOM, PLACNFI, PLACTIP, PLABPRE, PLANLON, PLACFIC, "
                "FUP2COD) VALUES (?, ?, ?, 'E', ?, ?, ?, ?)"),
            {numero, QStringLiteral("Plantilla %1").arg(numero), QStringLiteral("plantilla%1").arg(numero),
             predeterminada ? QStringLiteral("T") : QStringLiteral("F"), qint64(contenido.size()), contenido,
             punto});
    }

    // The text of a cell of a sheet.
    static QString celda(const spreadsheet::Worksheet& hoja, const char* direccion) {
        return hoja.text(*spreadsheet::CellPosition::parse(QLatin1String(direccion)));
    }

    QLocale localeAnterior_;
    ScopedHome casa;
    QStringList abiertos;
    QTemporaryDir carpetaPdf;
    ImpresorasPdf impresoras{carpetaPdf.path(), {QStringLiteral("Oficina")}, QStringLiteral("Oficina")};
    reports::MotorSustituto motor{impresoras};
};

} // namespace dovra::test
