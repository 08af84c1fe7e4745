#pragma once

#include <reports/imprimir.h>
#include <reports/propietario_informe.h>

#include <QStringList>
#include <QWidget>

namespace dovra::test {

// A report window as the register windows draw theirs: a title and subtitle, a labelled free text
// word-wrapped over the width, then a table whose column heads repeat on every page and whose name
// column cuts its texts to the column's width.
struct ContenidoPrueba {
    QString titulo = QStringLiteral("INFORME DE PRUEBA");
    QString subtitulo = QStringLiteral("Fecha: 01/02/2024");
    QString descripcion;
    QStringList nombres;
    // The line count the window gives as its page estimate; -1 counts the lines as a window does.
    int lineasEstimadas = -1;
};

class InformePrueba : public QWidget, public reports::PropietarioInforme {
public:
    static constexpr int kColumnaCodigo = 50;
    static constexpr int kColumnaNombre = 900;
    static constexpr int kAnchoNombre = 3000;
    static constexpr int kColumnaNotas = 4100;
    static constexpr int kFinTabla = 10400;

    InformePrueba(reports::Imprimir& imp, ContenidoPrueba contenido);

    void ImprimirInforme() override;
    void DibujarInforme(reports::Imprimir& imp) override;

    // The outcome of the last run, and how often the report was run and drawn.
    reports::PrintStatus resultado;
    int ejecuciones = 0;
    int dibujos = 0;

private:
    void ImprimirTitulosColumnas(reports::Imprimir& imp);

    reports::Imprimir& imp_;
    ContenidoPrueba contenido_;
};

// A description of numbered words ("palabra01 palabra02 ...") long enough to wrap over several lines.
QString DescripcionLarga(int palabras);
// Names that alternate between short ones and ones far wider than the name column.
QStringList NombresFilas(int filas);

} // namespace dovra::test
