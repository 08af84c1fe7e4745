#pragma once

#include <QList>
#include <QString>

// The words of a PDF with their places, read with pdftotext -bbox (poppler-utils), in report page units.
namespace dovra::test {

struct PalabraPdf {
    QString texto;
    double izquierda = 0; // x of its left edge
    double derecha = 0;
    double arriba = 0; // y of the top of its line
};

// The words of one line, left to right.
struct LineaPdf {
    QList<PalabraPdf> palabras;
    QString texto() const;
    double izquierda() const { return palabras.first().izquierda; }
    double derecha() const { return palabras.last().derecha; }
    double arriba() const { return palabras.first().arriba; }
};

// The lines of one page, top to bottom.
struct PaginaPdf {
    QList<LineaPdf> lineas;
    // The first line whose text contains the given text; null when none does.
    const LineaPdf* buscar(const QString& texto) const;
};

bool HayPdfToText();
// The pages of the file; empty when it cannot be read.
QList<PaginaPdf> LeerPdf(const QString& fichero);

} // namespace dovra::test
