/*
 * Prints the incident assessment listing as a report. DibujarInforme hands the shared listing
 * routine two callbacks: one prints the filter block, the other turns a row position into origin,
 * detector and type picture. The filter block is a hand-drawn table whose texts, pictures and
 * rules are placed from the printer position read on entry and the height of one line of text. The
 * type pictures in the rows and in the block's legend come from the same helper, so they match.
 */
#include <evaluation/valorar_incidencias.h>

#include <evaluation/imagenes_valoracion.h>

#include <foundation/register_list.h>
#include <incidences/informe_lista_incidencias.h>
#include <reports/imprimir.h>

#include <QImage>
#include <array>

namespace dovra {
namespace {

constexpr int kFinTabla = 10400;
constexpr int kAnchoImagen = 240;

// A type without a key gives a null QImage, and Fila is not called for it.
QImage imagenTipo(qint16 tipo) {
    const QString clave = ImagenesValoracion::ClaveTipo(tipo);
    return clave.isEmpty() ? QImage() : QImage(ImagenesValoracion::Fila(clave));
}

} // namespace

void ValorarIncidencias::DibujarInforme(reports::Imprimir& imp) {
    InformeIncidencias::ImprimirListado(
        imp, QStringLiteral("INCIDENCIAS"), 6, [this, &imp] { ImprimirFiltros(imp); }, *lvwVista,
        [this](int posicion) {
            const IncidenciaValorada& fila = filaMostrada(posicion);
            return InformeIncidencias::FilaInforme{fila.origenNombre, fila.detectorNombre,
                                                   imagenTipo(fila.tipo)};
        });
}

// The filter the listed rows follow: the one applied by the last search, whatever the controls show now.
void ValorarIncidencias::ImprimirFiltros(reports::Imprimir& imp) {
    const int x0 = imp.ObtenerX();
    const int y0 = imp.ObtenerY();
    const int h = imp.AltoTexto(QStringLiteral("Z"));
    // The legend strip lies between y0 + 4h and y0 + 6h, so its middle is y0 + 5h and the pictures
    // start 100 above that. With h = 240 the strip runs from 960 to 1440 below y0 and the pictures
    // from 1100 to 1340.
    const int leyenda = y0 + 5 * h - 100;
    imp.EstablecerNegrita(true);
    // The size must follow the entries: one too many does not compile, and one too few leaves a
    // null text that prints as blank.
    const std::array<std::tuple<int, int, const char*>, 11> rotulos{{
        {50, y0, "Desde fecha:"},
        {2400, y0, "Hasta fecha:"},
        {5000, y0, "Valoración Responsable Calidad:"},
        {8500, y0, "Valoración Gerente:"},
        {50, y0 + h, "Gravedad:"},
        {50, y0 + 2 * h, "Tipo de incidencia:"},
        {50, y0 + 3 * h, "Origen:"},
        {5000, y0 + 3 * h, "Clase de incidencia:"},
        {1100, leyenda, "Reclamaciones Clientes"},
        {4200, leyenda, "Incidencias Proveedores"},
        {7500, leyenda, "Procesos Internos"},
    }};
    for (const auto& [x, y, texto] : rotulos) {
        imp.ImprimirTextoEn(x0 + x, y, QString::fromUtf8(texto));
    }
    // Each picture starts 300 to the left of its legend text and is 240 wide, which leaves a gap
    // of 60. Only the first pair spells out its type, because the other two take theirs from it.
    for (const auto& [x, tipo] : {std::pair{800, qint16(1)}, {3900, qint16(2)}, {7200, qint16(3)}}) {
        imp.ImprimirImagen(imagenTipo(tipo), x0 + x, leyenda, kAnchoImagen, kAnchoImagen);
    }
    imp.EstablecerNegrita(false);
    const TextosFiltro& t = textosFiltro_;
    imp.ImprimirTextoEn(x0 + 1300, y0, t.desde);
    imp.ImprimirTextoEn(x0 + 3700, y0, t.hasta);
    imp.ImprimirTextoEn(x0 + 1100, y0 + h, t.compara + QLatin1Char(' ') + t.gravedad);
    imp.ImprimirTextoEn(x0 + 5200, y0 + h, t.responsable);
    imp.ImprimirTextoEn(x0 + 8700, y0 + h, t.gerente);
    imp.ImprimirTextoEn(x0 + 1900, y0 + 2 * h, t.tipo);
    // The limits keep long names inside their cells: 900 + 4000 reaches the rule at 4900, and 6900
    // + 3500 reaches kFinTabla.
    imp.ImprimirTextoEn(x0 + 900, y0 + 3 * h, imp.RecortarTexto(t.origen, 4000));
    imp.ImprimirTextoEn(x0 + 6900, y0 + 3 * h, imp.RecortarTexto(t.clase, 3500));

    for (const int y : {y0, y0 + 3 * h, y0 + 4 * h, y0 + 6 * h}) {
        imp.DibujarLinea(0, y, kFinTabla, y);
    }
    // These two rules stop at 4900, so the two assessment cells on the right stay three lines
    // high, with the label on the first line and its value on the second.
    for (const int y : {y0 + h, y0 + 2 * h}) {
        imp.DibujarLinea(0, y, 4900, y);
    }
    imp.DibujarLinea(0, y0, 0, y0 + 6 * h);
    imp.DibujarLinea(kFinTabla, y0, kFinTabla, y0 + 6 * h);
    imp.DibujarLinea(4900, y0, 4900, y0 + 4 * h);
    // Stops one line before the rule at 4900, because the fourth line has only two cells, origin
    // and class.
    imp.DibujarLinea(8400, y0, 8400, y0 + 3 * h);
}

} // namespace dovra
