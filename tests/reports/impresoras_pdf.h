#pragma once

#include <reports/impresoras.h>

#include <QString>
#include <QStringList>

namespace dovra::test {

// Printers that write each document to a PDF file of its own in a folder, named after the printer.
class ImpresorasPdf : public reports::Impresoras {
public:
    ImpresorasPdf(QString carpeta, QStringList nombres, QString actual = {});

    QStringList nombres() const override { return nombres_; }
    // The folder of the documents, with the printer's position: "<folder> (1)".
    QString ubicacion(int indice) const override;
    QString nombreActual() const override { return actual_; }
    bool establecerActual(int indice) override;
    std::unique_ptr<QPrinter> crearImpresora(int indice) const override;

    // The files of the documents opened so far, in order.
    const QStringList& documentos() const { return documentos_; }

private:
    QString carpeta_;
    QStringList nombres_;
    QString actual_;
    mutable QStringList documentos_;
};

} // namespace dovra::test
