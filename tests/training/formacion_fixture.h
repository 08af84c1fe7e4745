#pragma once

#include <impresoras_pdf.h>
#include <texto_pdf.h>

#include <db/recordset.h>
#include <reports/exportar_progreso.h>
#include <reports/motor.h>
#include <spreadsheet/document_opener.h>
#include <spreadsheet/workbook.h>
#include <spreadsheet/worksheet.h>
#include <support/controls.h>
#include <support/deferred_deletes.h>
#include <support/scoped_home.h>
#include <support/session_fixture.h>

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace dovra::test {

// A session on the sample company as mgarcia (who may change the training plan), with the connection pool
// started, the program's Spanish locale, a home folder of its own, the desktop replaced by a list of the
// files handed to it, the report engine on PDF printers and no progress window.
class FormacionTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        localeAnterior_ = QLocale();
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        session.pool.IniciarPoolConexiones(database.options());
        // The plan's people of these tests, in place of the sample's: teachers, evaluated, pending and absent
        // attendees.
        run(QStringLiteral("DELETE FROM ACCPRO"));
        run(QStringLiteral("DELETE FROM ACCALU"));
        run(QStringLiteral(
            "INSERT INTO ACCPRO (CUR3COD, USU3COD) VALUES (1, 'mgarcia'), (3, 'mgarcia'), (4, 'mgarcia')"));
        run(QStringLiteral(
            "INSERT INTO ACCALU (CUR3COD, USU3COD, USU2COD, ALUNEVA, ALUDEVA, ALUBADE, ALUCCOM, ALUBNAS) "
            "VALUES "
            "(1, 'admin', 'mgarcia', 4, '2026-02-20', 'T', 'Aplica las medidas en su puesto.', 'F'), "
            "(2, 'admin', 'mgarcia', 3, '2026-04-30', 'F', '', 'F'), (2, 'mgarcia', '', 0, NULL, 'F', '', "
            "'F'), "
            "(3, 'admin', '', 0, NULL, 'F', '', 'F'), "
            "(6, 'rmartin', '', 0, '2024-05-27', 'T', 'No asistió.', 'T'), "
            "(6, 'mgarcia', 'admin', 5, '2024-05-27', 'T', 'Certificado entregado.', 'F')"));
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
        for (QWidget* ventana : QApplication::topLevelWidgets()) {
            if (ventana->objectName() == QLatin1String("DetalleCurso") ||
                ventana->objectName() == QLatin1String("Cursos")) {
                ventana->close();
            }
        }
        flushDeferredDeletes();
        spreadsheet::setDocumentOpener({});
        reports::setCreadorProgresoExportacion({});
        QLocale::setDefault(localeAnterior_);
    }

    int cuenta(const QString& sql, const QVariantList& params = {}) { return valueOf(sql, params).toInt(); }

    // A course of the plan, with no teachers or attendees.
    void anadirCurso(qint32 codigo, const char* estado, const QVariant& prevista, const QVariant& inicio = {},
                     const QVariant& fin = {}, double horas = 0, double dias = 0, bool interna = true,
                     bool externa = false) {
        run(QStringLiteral(
                "INSERT INTO ACCCUR (CUR1COD, CURCDES, CURCEST, CURDPRE, CURDINI, CURDFIN, CURNHOR, "
                "CURNDIA, CURBINT, CURBEXT, CURCEXT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')"),
            {codigo, QStringLiteral("Curso %1").arg(codigo), QLatin1String(estado), prevista, inicio, fin,
             horas, dias, interna ? QStringLiteral("T") : QStringLiteral("F"),
             externa ? QStringLiteral("T") : QStringLiteral("F")});
    }

    // The last workbook handed to the desktop.
    spreadsheet::Workbook ultimoLibro() {
        EXPECT_FALSE(abiertos.isEmpty());
        auto libro = spreadsheet::Workbook::open(abiertos.value(abiertos.size() - 1));
        EXPECT_TRUE(libro.ok()) << libro.status().description().toStdString();
        return std::move(libro.value());
    }

    // Prints through the printer choice ("Imprimir" on the PDF printer) and reads the document back.
    QList<PaginaPdf> imprimir(const std::function<void()>& pulsar) {
        responder.answer(ScriptedResponder::click(QStringLiteral("BotImprimir")));
        const qsizetype antes = impresoras.documentos().size();
        pulsar();
        EXPECT_EQ(impresoras.documentos().size(), antes + 1);
        return impresoras.documentos().size() > antes ? LeerPdf(impresoras.documentos().last())
                                                      : QList<PaginaPdf>();
    }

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
