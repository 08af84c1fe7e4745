#pragma once

#include <reports/fuente_informe.h>
#include <reports/print_status.h>

#include <QImage>
#include <QString>
#include <QVariant>
#include <memory>

class QPainter;

namespace dovra::reports {

class MedidasFuente;
class MedidasFuentes;

// The drawing primitives of a report: the current font, the current position and the output of text,
// pictures and lines, all in page units, and the measuring and fitting of text to widths.
//
// Printing text without ending the line moves x to the end of the text; ending the line puts x back at
// 0 and moves y down one line of the current font. Text is measured the same way whether or not it is
// drawn, so a pass that only counts pages moves exactly as a pass that draws them.
class LienzoInforme {
public:
    // ImprimirTextoEn's y for "the current line" and for "the next line".
    static constexpr int kLineaActual = -1;
    static constexpr int kLineaSiguiente = -2;

    LienzoInforme();
    virtual ~LienzoInforme();
    LienzoInforme(const LienzoInforme&) = delete;
    LienzoInforme& operator=(const LienzoInforme&) = delete;

    void EstablecerFuente(const QString& nombre, int tamano, bool negrita = false, bool cursiva = false,
                          bool subrayado = false, bool tachado = false);
    DatosFuente GuardarFuente() const { return fuente_; }
    void RestaurarFuente(const DatosFuente& fuente);
    void EstablecerNegrita(bool negrita);

    void ImprimirTexto(const QString& texto);
    void ImprimirLinea(const QString& texto = {});
    void ImprimirTextoEn(int x, int y, const QVariant& valor);
    void ImprimirImagen(const QImage& imagen, int x, int y, int ancho, int alto);
    void DibujarLinea(int x1, int y1, int x2, int y2);
    void DibujarRectangulo(int x1, int y1, int x2, int y2);

    void EstablecerPosicion(int x, int y);
    void EstablecerX(int x) { x_ = x; }
    void EstablecerY(int y) { y_ = y; }
    int ObtenerX() const;
    int ObtenerY() const;

    int AnchoTexto(const QString& texto) const;
    int AltoTexto(const QString& texto) const;

    // Lines the text takes when word-wrapped, for the page estimate of CalcularTotalPaginas. Its measured
    // line carries one leading blank more than the one ImprimirParrafo measures, so near the limit it
    // can count one line more than are printed.
    int ContarLineas(const QString& texto) const;
    // The longest beginning of the text that fits the width, found by a search over its length (a few
    // measurements, not one a character); a width of 0 or less gives an empty text.
    QString RecortarTexto(const QString& texto, int ancho);

    // The first failure since the report started; the rest of the run draws on as if nothing failed,
    // so that no caller's loop depends on it, and the run reports it at its end.
    const PrintStatus& Fallo() const { return fallo_; }

protected:
    // Where text, pictures and lines go; null while nothing is drawn (a counting pass, or a preview page
    // other than the one shown). Position, fonts and measuring act all the same.
    void EstablecerPintor(QPainter* pintor) { pintor_ = pintor; }
    void RegistrarFallo(const QString& descripcion);
    void ReiniciarFallo() { fallo_ = PrintStatus::success(); }
    // Lets go of the widths measured so far; they are kept from one pass of a report to the next.
    void OlvidarAnchos();

private:
    void ImprimirTramo(const QString& tramo);
    void TerminarLinea();
    void PonerFuente(const DatosFuente& fuente);
    // The length of the beginning of the text that fits the width by the advances of its characters
    // alone: no shaping, so no kerning; a first guess for RecortarTexto.
    qsizetype LongitudEstimada(const QString& texto, int ancho) const;

    QPainter* pintor_ = nullptr;
    double x_ = 0;
    double y_ = 0;
    DatosFuente fuente_;
    std::unique_ptr<MedidasFuentes> fuentes_;
    MedidasFuente* medidas_ = nullptr; // of fuente_, kept by fuentes_
    PrintStatus fallo_;
};

} // namespace dovra::reports
