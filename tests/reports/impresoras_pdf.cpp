/*
 * Turns each printer request into a QPrinter aimed at a new PDF path and records that path, so a
 * test can read the output back. Positions are zero-based, and an invalid one yields false or a
 * null printer and changes nothing.
 */
#include "impresoras_pdf.h"

#include <QPrinter>

namespace dovra::test {

ImpresorasPdf::ImpresorasPdf(QString carpeta, QStringList nombres, QString actual)
    : carpeta_(std::move(carpeta)), nombres_(std::move(nombres)), actual_(std::move(actual)) {}

QString ImpresorasPdf::ubicacion(int indice) const {
    return QStringLiteral("%1 (%2)").arg(carpeta_).arg(indice + 1);
}

bool ImpresorasPdf::establecerActual(int indice) {
    if (indice < 0 || indice >= nombres_.size()) {
        return false;
    }
    actual_ = nombres_.at(indice);
    return true;
}

std::unique_ptr<QPrinter> ImpresorasPdf::crearImpresora(int indice) const {
    if (indice < 0 || indice >= nombres_.size()) {
        return nullptr;
    }
    auto impresora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impresora->setOutputFormat(QPrinter::PdfFormat);
    impresora->setPrinterName(nombres_.at(indice));
    // The number counts documents across all printers: the first request for "PDF" gives
    // "PDF-1.pdf", the next request for any name ends in "-2.pdf".
    const QString fichero =
        QStringLiteral("%1/%2-%3.pdf").arg(carpeta_, nombres_.at(indice)).arg(documentos_.size() + 1);
    impresora->setOutputFileName(fichero);
    documentos_ << fichero;
    return impresora;
}

} // namespace dovra::test
