/*
 * Swaps the desktop's document opener and the creator of export progress windows for test doubles,
 * and clears both on destruction.
 */
#include "escritorio_prueba.h"

#include <reports/exportar_progreso.h>
#include <spreadsheet/document_opener.h>

#include <memory>

namespace dovra::test {

EscritorioPrueba::EscritorioPrueba() {
    // The hook keeps a raw pointer to this object, so the destructor has to clear it before
    // abiertos_ goes away.
    spreadsheet::setDocumentOpener([this](const QString& ruta) {
        abiertos_ << ruta;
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

EscritorioPrueba::~EscritorioPrueba() {
    spreadsheet::setDocumentOpener({});
    reports::setCreadorProgresoExportacion({});
}

} // namespace dovra::test
