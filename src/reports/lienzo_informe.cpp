/*
 * Draws text, images and lines at a moving position (x_, y_) and measures text in the current
 * font. Printing advances the position whether or not there is a painter, so a pass that only
 * counts pages goes through the same positions as one that draws. Every font change goes through
 * PonerFuente, which keeps the font and its measurements in step. Positions are kept as fractions
 * and rounded when they are read.
 */
#include <reports/lienzo_informe.h>

#include "medidas_fuentes.h"

#include <foundation/general.h>
#include <reports/pagina.h>
#include <reports/texto_informe.h>

#include <QDate>
#include <QPainter>
#include <algorithm>

namespace dovra::reports {

namespace {

const QString kSalto = QStringLiteral("\r\n");
const QString kBlanco = QStringLiteral(" ");

// Above this many characters a text's width is estimated from its length rather than measured.
constexpr qsizetype kMaximoCaracteresMedidos = 4900;

bool TieneSaltos(const QString& texto) {
    return texto.contains(QLatin1Char('\n')) || texto.contains(QLatin1Char('\r'));
}

// Dates take the program's short form; QVariant's own conversion would give the ISO one.
QString ComoTexto(const QVariant& valor) {
    if (valor.typeId() == QMetaType::QDate) {
        return General::shortDateText(valor.toDate());
    }
    return valor.toString();
}

} // namespace

LienzoInforme::LienzoInforme() : fuentes_(std::make_unique<MedidasFuentes>()) {
    // Printing and measuring use medidas_ without a null test, so a font must be in place from the
    // start.
    PonerFuente(DatosFuente{QStringLiteral("Times New Roman"), 10});
}

LienzoInforme::~LienzoInforme() = default;

void LienzoInforme::PonerFuente(const DatosFuente& fuente) {
    fuente_ = fuente;
    medidas_ = &fuentes_->De(fuente);
}

void LienzoInforme::OlvidarAnchos() {
    fuentes_->OlvidarAnchos();
}

void LienzoInforme::EstablecerFuente(const QString& nombre, int tamano, bool negrita, bool cursiva,
                                     bool subrayado, bool tachado) {
    PonerFuente(DatosFuente{nombre, tamano, negrita, cursiva, subrayado, tachado});
}

void LienzoInforme::RestaurarFuente(const DatosFuente& fuente) {
    PonerFuente(fuente);
}

void LienzoInforme::EstablecerNegrita(bool negrita) {
    DatosFuente fuente = fuente_;
    fuente.negrita = negrita;
    PonerFuente(fuente);
}

void LienzoInforme::ImprimirTramo(const QString& tramo) {
    if (pintor_ && !tramo.isEmpty()) {
        pintor_->setFont(medidas_->Fuente());
        // y_ is the top of the line, while drawText expects the baseline, hence the ascent.
        pintor_->drawText(QPointF(x_, y_ + medidas_->Metricas().ascent()), tramo);
    }
    // Outside the test for a painter: the position must advance even when nothing is drawn.
    x_ += medidas_->AnchoLinea(tramo);
}

void LienzoInforme::TerminarLinea() {
    x_ = 0;
    // The step down is the line spacing of the font current at this moment, even if earlier runs
    // of the line used another.
    y_ += medidas_->Metricas().lineSpacing();
}

void LienzoInforme::ImprimirTexto(const QString& texto) {
    if (!TieneSaltos(texto)) {
        ImprimirTramo(texto);
        return;
    }
    const QStringList tramos = NormalizarSaltos(texto).split(kSalto);
    for (qsizetype i = 0; i < tramos.size(); ++i) {
        if (i > 0) {
            // Only between runs: "a\nb" ends one line and leaves the position just after "b".
            TerminarLinea();
        }
        ImprimirTramo(tramos.at(i));
    }
}

void LienzoInforme::ImprimirLinea(const QString& texto) {
    ImprimirTexto(texto);
    TerminarLinea();
}

void LienzoInforme::ImprimirTextoEn(int x, int y, const QVariant& valor) {
    if (y == kLineaSiguiente) {
        ImprimirLinea();
    } else if (y != kLineaActual) {
        EstablecerY(y);
    }
    // Must follow the line change, because ending a line puts x_ back to 0.
    EstablecerX(x);
    ImprimirTexto(ComoTexto(valor));
}

void LienzoInforme::ImprimirImagen(const QImage& imagen, int x, int y, int ancho, int alto) {
    if (pintor_ && !imagen.isNull()) {
        pintor_->drawImage(QRectF(x, y, ancho, alto), imagen);
    }
}

void LienzoInforme::DibujarLinea(int x1, int y1, int x2, int y2) {
    if (pintor_) {
        // A pen of width 0 is cosmetic: one device pixel wide at whatever scale the painter has.
        pintor_->setPen(QPen(Qt::black, 0));
        pintor_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
}

void LienzoInforme::DibujarRectangulo(int x1, int y1, int x2, int y2) {
    if (pintor_) {
        pintor_->setPen(QPen(Qt::black, 0));
        pintor_->setBrush(Qt::NoBrush);
        // Normalised so that the two corners may come in either order.
        pintor_->drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
    }
}

void LienzoInforme::EstablecerPosicion(int x, int y) {
    EstablecerX(x);
    EstablecerY(y);
}

int LienzoInforme::ObtenerX() const {
    // Rounding only here keeps errors from adding up: three runs 10.4 wide end at 31.2, read as
    // 31, where rounding each run would give 30.
    return Redondear(x_);
}

int LienzoInforme::ObtenerY() const {
    return Redondear(y_);
}

int LienzoInforme::AnchoTexto(const QString& texto) const {
    if (texto.size() > kMaximoCaracteresMedidos) {
        // This comes before the search for line ends, so a long text counts as a single line: 5000
        // characters with an "i" 2.5 wide give 12500.
        return Redondear(medidas_->Metricas().horizontalAdvance(QLatin1Char('i')) * double(texto.size()));
    }
    if (!TieneSaltos(texto)) {
        return Redondear(medidas_->AnchoLinea(texto));
    }
    // A text of several lines is as wide as its widest line.
    double ancho = 0;
    for (const QString& linea : NormalizarSaltos(texto).split(kSalto)) {
        ancho = qMax(ancho, medidas_->AnchoLinea(linea));
    }
    return Redondear(ancho);
}

int LienzoInforme::AltoTexto(const QString& texto) const {
    // Line ends plus one, so an empty text is one line high and "a\nb\n" is three.
    const qsizetype lineas = NormalizarSaltos(texto).count(kSalto) + 1;
    return Redondear(medidas_->Metricas().lineSpacing() * double(lineas));
}

// Wraps greedily at blanks: a word that would pass the limit closes the line gathered so far and
// starts the next. Words may contain line ends, so closing a line also adds the returns inside it.
// If two words fit and a third does not, the loop counts 1 and the final line makes 2.
int LienzoInforme::ContarLineas(const QString& texto) const {
    QString resto = NormalizarSaltos(texto);
    QString linea;
    int lineas = 0;
    while (!resto.isEmpty()) {
        const QString palabra = CortarPrimeraPalabra(resto);
        if (AnchoTexto(linea + kBlanco + palabra) > pagina::kLimiteTexto) {
            lineas += ContarRetornos(linea) + 1;
            linea.clear();
        }
        linea += kBlanco + palabra;
    }
    return lineas + ContarRetornos(linea) + 1;
}

QString LienzoInforme::RecortarTexto(const QString& texto, int ancho) {
    if (ancho <= 0) {
        return {}; // a column without room shows nothing
    }
    if (AnchoTexto(texto) <= ancho) {
        return texto;
    }
    // The longest beginning that fits, searched by its length (a longer beginning is never narrower)
    // outwards from the estimate, which is seldom more than a character off, then by halves.
    const auto cabe = [&](qsizetype longitud) { return AnchoTexto(texto.left(longitud)) <= ancho; };
    // From here on the first cabeHasta characters fit and the first noCabeDesde do not; the search
    // ends when the two are neighbours. If not even one character fits, the result is empty.
    qsizetype cabeHasta = 0;
    qsizetype noCabeDesde = texto.size();
    if (noCabeDesde - cabeHasta > 1) {
        // The estimate is kept strictly between both bounds; the test above guarantees there is
        // such a length, as std::clamp needs its lower limit not above its upper one.
        const qsizetype estimada = std::clamp(LongitudEstimada(texto, ancho), cabeHasta + 1, noCabeDesde - 1);
        if (cabe(estimada)) {
            cabeHasta = estimada;
            // Steps double from the last length that fitted. With an estimate of 10 and 12 as the
            // answer, 11 fits, 13 does not, and the halving then tries only 12.
            for (qsizetype paso = 1; cabeHasta + paso < noCabeDesde; paso *= 2) {
                if (!cabe(cabeHasta + paso)) {
                    noCabeDesde = cabeHasta + paso;
                    break;
                }
                cabeHasta += paso;
            }
        } else {
            noCabeDesde = estimada;
            for (qsizetype paso = 1; noCabeDesde - paso > cabeHasta; paso *= 2) {
                if (cabe(noCabeDesde - paso)) {
                    cabeHasta = noCabeDesde - paso;
                    break;
                }
                noCabeDesde -= paso;
            }
        }
    }
    while (noCabeDesde - cabeHasta > 1) {
        const qsizetype medio = cabeHasta + (noCabeDesde - cabeHasta) / 2;
        if (cabe(medio)) {
            cabeHasta = medio;
        } else {
            noCabeDesde = medio;
        }
    }
    return texto.left(cabeHasta);
}

qsizetype LienzoInforme::LongitudEstimada(const QString& texto, int ancho) const {
    const QFontMetricsF& metricas = medidas_->Metricas();
    double suma = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        // Adds up single characters, ignoring how neighbours affect each other's width, so the
        // result is only a starting point. With characters 10 wide and ancho 25, the third brings
        // the sum to 30 and the answer is 2.
        suma += metricas.horizontalAdvance(texto.at(i));
        if (Redondear(suma) > ancho) {
            return i;
        }
    }
    return texto.size();
}

void LienzoInforme::RegistrarFallo(const QString& descripcion) {
    // The first failure is kept; later ones do not replace its description.
    if (fallo_.ok()) {
        fallo_ = PrintStatus::failure(descripcion);
    }
}

} // namespace dovra::reports
