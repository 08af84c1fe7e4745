#pragma once

#include <QString>

namespace dovra::reports {
class Imprimir;
}

namespace dovra {

// What a printed suggestion sheet shows: the entry window's "ALTA SUGERENCIA" and the answer dialog's
// "SUGERENCIA", which has one empty line more before the description.
struct HojaSugerencia {
    QString titulo;
    QString subtitulo;
    QString autor;
    QString destinatario1;
    QString destinatario2;
    QString destinatario3;
    QString descripcion;
    bool lineaAntesDescripcion = false;
};

void DibujarHojaSugerencia(reports::Imprimir& imp, const HojaSugerencia& hoja);

// A free text as one line: every line end taken out and the lines joined without a blank.
QString SinSaltos(const QString& texto);

} // namespace dovra
