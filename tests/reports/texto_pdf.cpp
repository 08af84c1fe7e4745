/*
 * Turns a PDF into pages of lines of words placed in report units. LeerPdf runs pdftotext, picks
 * pages and words out of its markup with two patterns and scales each position; AgruparLineas then
 * sorts the words of a page and gathers them into lines, which buscar searches by their joined
 * text.
 */
#include "texto_pdf.h"

#include <reports/pagina.h>
#include <support/patience.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>

namespace dovra::test {

namespace {

// &amp; has to come last: "&amp;lt;" must end as the text "&lt;", and decoding it first would turn
// it into "<".
QString DescodificarEntidades(QString texto) {
    texto.replace(QLatin1String("&lt;"), QLatin1String("<"));
    texto.replace(QLatin1String("&gt;"), QLatin1String(">"));
    texto.replace(QLatin1String("&quot;"), QLatin1String("\""));
    texto.replace(QLatin1String("&apos;"), QLatin1String("'"));
    return texto.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

PaginaPdf AgruparLineas(QList<PalabraPdf> palabras) {
    // Tops no more than 2 units apart count as one line and are ordered by left edge: 100 and
    // 101.5 share a line, 100 and 103 do not.
    std::stable_sort(palabras.begin(), palabras.end(), [](const PalabraPdf& a, const PalabraPdf& b) {
        return qAbs(a.arriba - b.arriba) > 2 ? a.arriba < b.arriba : a.izquierda < b.izquierda;
    });
    PaginaPdf pagina;
    for (const PalabraPdf& palabra : palabras) {
        // The comparison is with the line's first word, so small differences cannot add up along a
        // line. A new line gets its word at once, which arriba() needs.
        if (pagina.lineas.isEmpty() || qAbs(pagina.lineas.last().arriba() - palabra.arriba) > 2) {
            pagina.lineas.append(LineaPdf{});
        }
        pagina.lineas.last().palabras.append(palabra);
    }
    return pagina;
}

} // namespace

QString LineaPdf::texto() const {
    QStringList textos;
    for (const PalabraPdf& palabra : palabras) {
        textos << palabra.texto;
    }
    return textos.join(QLatin1Char(' '));
}

// The pointer leads into this page's own list, so the page must outlive it. Words are joined by
// single spaces, and the searched text must be too.
const LineaPdf* PaginaPdf::buscar(const QString& texto) const {
    for (const LineaPdf& linea : lineas) {
        if (linea.texto().contains(texto)) {
            return &linea;
        }
    }
    return nullptr;
}

bool HayPdfToText() {
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QList<PaginaPdf> LeerPdf(const QString& fichero) {
    QProcess proceso;
    proceso.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fichero, QStringLiteral("-")});
    // waitForFinished also returns false when the program could not start, so a missing pdftotext
    // gives an empty list as well.
    if (!proceso.waitForFinished(dovra::test::kPatienceMs) || proceso.exitCode() != 0) {
        return {};
    }
    const QString salida = QString::fromUtf8(proceso.readAllStandardOutput());

    // A page spans many lines, so the dot must match line breaks; the lazy group stops at the
    // first </page>.
    static const QRegularExpression kPagina(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">(.*?)</page>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression kPalabra(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">(.*?)</word>)re"));
    QList<PaginaPdf> paginas;
    for (auto pagina = kPagina.globalMatch(salida); pagina.hasNext();) {
        const QRegularExpressionMatch datos = pagina.next();
        // Scales by the page's own size: a word halfway across lands at kAncho / 2 + kIzquierda.
        const double escalaX = reports::pagina::kAncho / datos.captured(1).toDouble();
        const double escalaY = reports::pagina::kAlto / datos.captured(2).toDouble();
        QList<PalabraPdf> palabras;
        for (auto palabra = kPalabra.globalMatch(datos.captured(3)); palabra.hasNext();) {
            const QRegularExpressionMatch p = palabra.next();
            palabras.append(PalabraPdf{DescodificarEntidades(p.captured(4)),
                                       p.captured(1).toDouble() * escalaX + reports::pagina::kIzquierda,
                                       p.captured(3).toDouble() * escalaX + reports::pagina::kIzquierda,
                                       p.captured(2).toDouble() * escalaY + reports::pagina::kArriba});
        }
        paginas.append(AgruparLineas(palabras));
    }
    return paginas;
}

} // namespace dovra::test
