#include <incidences/informe_lista_incidencias.h>

#include <foundation/general.h>
#include <foundation/register_list.h>
#include <reports/imprimir.h>

#include <QDate>
#include <array>

namespace dovra::InformeIncidencias {

void ImprimirTitulosColumnas(reports::Imprimir& imp) {
    constexpr int kFinTabla = 10400;
    const int h = imp.AltoTexto(QStringLiteral("Z"));
    const int y1 = imp.ObtenerY();
    const int y = y1 - 50;
    imp.EstablecerNegrita(true);
    const std::array<std::pair<int, const char*>, 10> cabeceras{{{60, "Número"},
                                                                 {960, "Fecha Alta"},
                                                                 {2100, "Origen"},
                                                                 {3840, "Detector"},
                                                                 {5650, "Grav."},
                                                                 {6240, "Val.R.C."},
                                                                 {7150, "F.Val.R."},
                                                                 {8100, "Val.Ger."},
                                                                 {9000, "F.Val.Ger"},
                                                                 {10000, "Tipo"}}};
    for (const auto& [x, texto] : cabeceras) {
        imp.ImprimirTextoEn(x, y, QString::fromUtf8(texto));
    }
    imp.DibujarLinea(0, y, kFinTabla, y);
    imp.DibujarLinea(0, y + h, kFinTabla, y + h);
    for (const int x : {0, 920, 2060, 3800, 5610, 6200, 7110, 8060, 8960, 9960, kFinTabla}) {
        imp.DibujarLinea(x, y, x, y + h);
    }
    imp.EstablecerY(y1 + h);
}

void ImprimirFilas(reports::Imprimir& imp, const RegisterList& lista,
                   const std::function<FilaInforme(int)>& fila) {
    constexpr int kAnchoImagen = 240;
    const int filas = lista.count();
    for (int posicion = 0; posicion < filas; ++posicion) {
        if (imp.ObtenerY() >= imp.LimiteCuerpo()) {
            imp.ImprimirPie();
            imp.NuevaPagina();
            imp.ImprimirCabecera();
            ImprimirTitulosColumnas(imp);
            imp.EstablecerNegrita(false);
        }
        const FilaInforme datos = fila(posicion);
        const int y = imp.ObtenerY();
        // The values keep their own x, not always their head's.
        imp.ImprimirTextoEn(60, y, lista.text(posicion, 0).trimmed());
        imp.ImprimirTextoEn(960, y, lista.text(posicion, 1));
        imp.ImprimirTextoEn(2100, y, imp.RecortarTexto(datos.origen, 1740));
        imp.ImprimirTextoEn(3840, y, imp.RecortarTexto(datos.detector, 1810));
        imp.ImprimirTextoEn(5850, y, lista.text(posicion, 4));
        imp.ImprimirTextoEn(6640, y, lista.text(posicion, 5));
        imp.ImprimirTextoEn(7150, y, lista.text(posicion, 6));
        imp.ImprimirTextoEn(8460, y, lista.text(posicion, 7));
        imp.ImprimirTextoEn(8960, y, lista.text(posicion, 8));
        if (!datos.tipo.isNull()) {
            imp.ImprimirImagen(datos.tipo, 10010, y + 10, kAnchoImagen, kAnchoImagen);
        }
        imp.EstablecerY(y);
        imp.ImprimirLinea();
    }
}

void ImprimirListado(reports::Imprimir& imp, const QString& titulo, int lineasFiltro,
                     const std::function<void()>& filtros, const RegisterList& lista,
                     const std::function<FilaInforme(int)>& fila) {
    imp.strTitulo = titulo;
    imp.strSubtitulo = QStringLiteral("Fecha: ") + General::shortDateText(QDate::currentDate());
    imp.ImprimirCabecera();
    const int arriba = imp.ObtenerY();
    const int linea = imp.AltoTexto(QStringLiteral("Z"));
    filtros();
    imp.EstablecerNegrita(false);
    imp.EstablecerY(arriba + (lineasFiltro + 1) * linea);
    ImprimirTitulosColumnas(imp);
    imp.EstablecerNegrita(false);
    imp.CalcularTotalPaginas(lista.count() + lineasFiltro + 1, true);
    ImprimirFilas(imp, lista, fila);
    imp.ImprimirPie();
}

} // namespace dovra::InformeIncidencias
