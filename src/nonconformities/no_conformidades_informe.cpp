/*
 * Prints the listed non-conformities with a framed block that shows the applied filter and the
 * legend of kinds. The rows come from lvwVista by position and their data from filaMostrada, while
 * the filter texts come from textosFiltro_ and not from the controls.
 */
#include <nonconformities/no_conformidades.h>

#include <nonconformities/no_conformidades_imagenes.h>

#include <foundation/register_list.h>
#include <incidences/informe_lista_incidencias.h>
#include <reports/imprimir.h>

#include <QImage>
#include <array>

namespace dovra {
namespace {

constexpr int kFinTabla = 10400;
constexpr int kAnchoImagen = 240;

// An empty key, from a kind without a picture, gives a null image instead of a file name built
// from nothing.
QImage imagen(const QString& clave) {
    return clave.isEmpty() ? QImage() : QImage(ImagenesNoConformidades::Fila(clave));
}

} // namespace

void NoConformidades::DibujarInforme(reports::Imprimir& imp) {
    InformeIncidencias::ImprimirListado(
        imp, QStringLiteral("NO CONFORMIDADES"), 5, [this, &imp] { ImprimirFiltros(imp); }, *lvwVista,
        [this](int posicion) {
            const NoConformidadListada& fila = filaMostrada(posicion);
            return InformeIncidencias::FilaInforme{fila.origen, fila.detector,
                                                   imagen(ImagenesNoConformidades::ClaveTipo(fila))};
        });
}

// The filter the listed rows follow: the one applied by the last search, whatever the controls show now.
void NoConformidades::ImprimirFiltros(reports::Imprimir& imp) {
    const int x0 = imp.ObtenerX();
    const int y0 = imp.ObtenerY();
    const int h = imp.AltoTexto(QStringLiteral("Z"));
    // The legend sits in the band between the lines at 3 and 5 text heights: with y0 = 0 and h =
    // 200 it starts at 700, and its pictures end at 940, before the line at 1000.
    const int leyenda = y0 + 4 * h - 100;
    imp.EstablecerNegrita(true);
    const std::array<std::tuple<int, int, const char*>, 9> rotulos{{
        {50, y0, "Desde fecha:"},
        {2400, y0, "Hasta fecha:"},
        {5000, y0, "Valoración Responsable Calidad:"},
        {8500, y0, "Tratamiento:"},
        {50, y0 + h, "Tipo de no conformidad:"},
        {1000, leyenda, "Reclamaciones Clientes"},
        {4100, leyenda, "Proveedores"},
        {6000, leyenda, "Procesos Internos"},
        {8300, leyenda, "Auditorías"},
    }};
    for (const auto& [x, y, texto] : rotulos) {
        // The captions are narrow literals with accents, so they are decoded as UTF-8.
        imp.ImprimirTextoEn(x0 + x, y, QString::fromUtf8(texto));
    }
    // Each picture starts 300 to the left of its caption, for example 700 and 1000, which leaves a
    // gap of 60 after its width of 240.
    for (const auto& [x, clave] : {std::pair{700, "CLI"}, {3800, "PRO"}, {5700, "INT"}, {8000, "AUD"}}) {
        imp.ImprimirImagen(imagen(QLatin1String(clave)), x0 + x, leyenda, kAnchoImagen, kAnchoImagen);
    }
    imp.EstablecerNegrita(false);
    const TextosFiltroNoConformidades& t = textosFiltro_;
    imp.ImprimirTextoEn(x0 + 1300, y0, t.desde);
    imp.ImprimirTextoEn(x0 + 3700, y0, t.hasta);
    // The kind is printed one line below its caption, since its names are too long to stand beside
    // it within the first column, which ends at 4900.
    imp.ImprimirTextoEn(x0 + 250, y0 + 2 * h, t.tipo);
    imp.ImprimirTextoEn(x0 + 5200, y0 + h, t.valoracion);
    imp.ImprimirTextoEn(x0 + 8700, y0 + h, t.tratamiento);

    for (const int y : {y0, y0 + 3 * h, y0 + 5 * h}) {
        imp.DibujarLinea(0, y, kFinTabla, y);
    }
    imp.DibujarLinea(0, y0 + h, 4900, y0 + h);
    imp.DibujarLinea(0, y0, 0, y0 + 5 * h);
    imp.DibujarLinea(kFinTabla, y0, kFinTabla, y0 + 5 * h);
    // The column lines stop at 3 * h, so the legend has the full width below them.
    imp.DibujarLinea(4900, y0, 4900, y0 + 3 * h);
    imp.DibujarLinea(8400, y0, 8400, y0 + 3 * h);
}

} // namespace dovra
