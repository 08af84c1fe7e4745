#pragma once

#include <impresoras_pdf.h>
#include <texto_pdf.h>

#include <reports/exportar_progreso.h>
#include <reports/motor.h>
#include <spreadsheet/document_opener.h>
#include <support/deferred_deletes.h>
#include <support/scoped_home.h>
#include <support/session_fixture.h>

#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

namespace dovra::test {

// A session for the windows that print and export: on the sample company as mgarcia, with the connection
// pool started, Spanish dates, a home folder of its own, the desktop replaced by a list of the files handed
// to it (abiertos), the report engine on PDF printers and no progress window. A test adds its own rows in
// SetUp after this one's.
class SesionInformesTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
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
        spreadsheet::setDocumentOpener({});
        reports::setCreadorProgresoExportacion({});
        QLocale::setDefault(localeAnterior_);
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

    QLocale localeAnterior_;
    ScopedHome casa;
    QStringList abiertos;
    QTemporaryDir carpetaPdf;
    ImpresorasPdf impresoras{carpetaPdf.path(), {QStringLiteral("Oficina")}, QStringLiteral("Oficina")};
    reports::MotorSustituto motor{impresoras};
};

} // namespace dovra::test
