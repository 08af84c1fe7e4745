/*
 * Lays out the parts of a page around the report body and the paragraphs that flow over several
 * pages. A paragraph goes through EnvolverPalabras, which fills lines word by word and gives each
 * to a line printer: the body one tests for a full page and starts a new one, the footer one does
 * not. Header and footer save the caller's font and put it back, so a page break in mid-paragraph
 * does not change the body's font.
 */
#include <reports/imprimir.h>
#include <reports/superficie_informe.h>
#include <reports/texto_informe.h>

#include <cmath>

// The page furniture (header, footer, page breaks) and the texts that break pages by themselves.
namespace dovra::reports {

namespace {

const QString kFuenteInforme = QStringLiteral("Times New Roman");
// As wide as the widest page number the footer expects, which the footer text leaves room for.
const QString kMedidaNumeroPagina = QStringLiteral("Pagina 999 de 999");

} // namespace

void Imprimir::ImprimirCabecera() {
    const DatosFuente guardada = GuardarFuente();
    // The logo is drawn only when it is switched on and an image could be had; its pixels are
    // converted to page units.
    if (const QImage& logo = imgLogo.imagen(); booImprimirLogo && !logo.isNull()) {
        ImprimirImagen(logo, pagina::kLogoX, pagina::kLogoY, logo.width() * pagina::kUnidadesPorPixel,
                       logo.height() * pagina::kUnidadesPorPixel);
    }
    EstablecerFuente(kFuenteInforme, 14, true);
    // Centred: half of what the title leaves free of the right edge. The font must be set first,
    // as AnchoTexto measures with the current one.
    EstablecerPosicion(Redondear((pagina::kDerecha - AnchoTexto(strTitulo)) / 2.0),
                       lonAlturaCabecera - 2 * intAltoLinea_);
    ImprimirTexto(strTitulo);
    EstablecerFuente(kFuenteInforme, 8);
    EstablecerPosicion(pagina::kFinDerecho - AnchoTexto(strSubtitulo), lonAlturaCabecera - 3 * intAltoLinea_);
    ImprimirTexto(strSubtitulo);
    // Leaves the position at the top of the body, where the next line is printed.
    EstablecerPosicion(0, lonAlturaCabecera);
    RestaurarFuente(guardada);
}

void Imprimir::NuevaPagina() {
    ++intPaginaActual_;
    // Without a surface only the page counter and the position move. With one, the painter is
    // taken again after each new page.
    if (superficie_) {
        superficie_->nuevaPagina(intPaginaActual_);
        EstablecerPintor(superficie_->pintor());
    }
    EstablecerPosicion(0, 0);
}

void Imprimir::CalcularTotalPaginas(int lineas, bool conFilaTitulos) {
    if (lineas <= 0) {
        intTotalPaginasEstimado_ = 1;
        return;
    }
    // The row of column titles takes one line from each page. With intLineasPagina_ at 41 and
    // titles, 40 rows fit, so 45 rows give 1.125, rounded up to 2 pages. The test below keeps the
    // division from meeting zero.
    const int lineasPorPagina = conFilaTitulos ? intLineasPagina_ - 1 : intLineasPagina_;
    if (lineasPorPagina < 1) {
        RegistrarFallo(
            QStringLiteral("La página no tiene sitio para ninguna fila bajo los títulos de las columnas."));
        intTotalPaginasEstimado_ = 1;
        return;
    }
    intTotalPaginasEstimado_ = static_cast<int>(std::ceil(double(lineas) / lineasPorPagina));
}

void Imprimir::ImprimirPie() {
    if (!booPieInforme) {
        return;
    }
    const DatosFuente guardada = GuardarFuente();
    EstablecerFuente(kFuenteInforme, 8);
    const QString numero = QStringLiteral("Página %1 de %2").arg(PaginaActual()).arg(TotalPaginas());
    // Right-aligned by its measured width, on the line where the footer text then starts from the
    // left.
    EstablecerPosicion(pagina::kFinDerecho - AnchoTexto(numero), LimiteCuerpo() + 3 * intAltoLinea_);
    ImprimirTexto(numero);
    EstablecerFuente(kFuenteInforme, 8);
    EstablecerX(0);
    ImprimirParrafoPie(strPie);
    RestaurarFuente(guardada);
}

void Imprimir::ImprimirParrafoPie(const QString& texto) {
    EnvolverPalabras(texto, pagina::kLimiteTexto - AnchoTexto(kMedidaNumeroPagina),
                     &Imprimir::ImprimirLineasPie);
}

void Imprimir::ImprimirLineasPie(const QString& texto) {
    // The footer lies below the body limit: no page-full test here.
    QString resto = NormalizarSaltos(texto);
    // The body runs before the test, so an empty text still prints one blank line.
    do {
        ImprimirLinea(CortarPrimeraLinea(resto));
    } while (!resto.isEmpty());
}

void Imprimir::ImprimirParrafo(const QString& texto) {
    EnvolverPalabras(texto, pagina::kLimiteTexto, &Imprimir::ImprimirLineaPaginada);
}

void Imprimir::ImprimirLineaPaginada(const QString& texto) {
    QString resto = NormalizarSaltos(texto);
    do {
        // Tested before every line, not once for each text, since a text with line ends inside may
        // cross the limit. The footer closes the old page before NuevaPagina raises the page
        // number it prints.
        if (ObtenerY() >= LimiteCuerpo()) {
            ImprimirPie();
            NuevaPagina();
            ImprimirCabecera();
        }
        ImprimirLinea(CortarPrimeraLinea(resto));
    } while (!resto.isEmpty());
}

void Imprimir::EnvolverPalabras(const QString& texto, int limite,
                                void (Imprimir::*imprimirLinea)(const QString&)) {
    // Line ends inside the text are no break points here: the line printer turns them into line ends.
    QString resto = NormalizarSaltos(texto);
    QString linea;
    while (!resto.isEmpty()) {
        const QString palabra = CortarPrimeraPalabra(resto);
        // The word that does not fit starts the next line. A word wider than the limit is not
        // split here; it gets a line to itself.
        if (AnchoTexto(linea + QLatin1Char(' ') + palabra) > limite) {
            (this->*imprimirLinea)(linea);
            linea.clear();
        }
        linea = linea.isEmpty() ? palabra : linea + QLatin1Char(' ') + palabra;
    }
    (this->*imprimirLinea)(linea);
}

} // namespace dovra::reports
