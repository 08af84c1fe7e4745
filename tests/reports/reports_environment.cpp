/*
 * Swaps the desktop opener and the export progress factory for test doubles while one object
 * lives, and lets tests read back what was printed or exported. The constructor installs both
 * hooks and the destructor clears them. Opened paths collect in abiertos, where ultimoLibro takes
 * the newest, while imprimir recognises its document by the count in impresoras growing.
 */
#include "reports_environment.h"

#include <reports/exportar_progreso.h>
#include <spreadsheet/cell_address.h>
#include <spreadsheet/document_opener.h>
#include <spreadsheet/worksheet.h>
#include <support/scripted_responder.h>

#include <gtest/gtest.h>

#include <memory>

namespace dovra::test {

ReportsEnvironment::ReportsEnvironment() {
    // The callback holds `this`, so it must not outlive the object; the destructor clears it for
    // that reason.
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

ReportsEnvironment::~ReportsEnvironment() {
    spreadsheet::setDocumentOpener({});
    reports::setCreadorProgresoExportacion({});
}

QList<PaginaPdf> ReportsEnvironment::imprimir(ScriptedResponder& responder,
                                              const std::function<void()>& pulsar) {
    responder.answer(ScriptedResponder::click(QStringLiteral("BotImprimir")));
    const qsizetype antes = impresoras.documentos().size();
    pulsar();
    EXPECT_EQ(impresoras.documentos().size(), antes + 1);
    // EXPECT_EQ does not stop the function, so the count is tested again to avoid reading an
    // earlier document or calling last() on an empty list.
    return impresoras.documentos().size() > antes ? LeerPdf(impresoras.documentos().last())
                                                  : QList<PaginaPdf>();
}

spreadsheet::Workbook ReportsEnvironment::ultimoLibro() const {
    EXPECT_FALSE(abiertos.isEmpty());
    // On an empty list the index is -1, for which value() gives a default string where last()
    // would assert.
    auto libro = spreadsheet::Workbook::open(abiertos.value(abiertos.size() - 1));
    EXPECT_TRUE(libro.ok()) << libro.status().description().toStdString();
    return libro.ok() ? std::move(libro.value()) : spreadsheet::Workbook::create();
}

QString ReportsEnvironment::celda(const spreadsheet::Worksheet& hoja, const char* direccion) {
    return hoja.text(*spreadsheet::CellPosition::parse(QLatin1String(direccion)));
}

QStringList ReportsEnvironment::rowTexts(const spreadsheet::Worksheet& hoja, int fila, int columnas) {
    QStringList textos;
    for (int columna = 1; columna <= columnas; ++columna) {
        textos << hoja.text({fila, columna});
    }
    return textos;
}

} // namespace dovra::test
