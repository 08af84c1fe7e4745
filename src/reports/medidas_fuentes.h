#pragma once

#include <reports/fuente_informe.h>

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <unordered_map>

namespace dovra::reports {

// One font of a report in page units, built once, with the widths of the lines measured in it. A report
// measures the same texts over and over (its counting pass and its drawing pass go through the same
// rows, a cut text is measured at several lengths), and shaping a text is the dearest thing it does.
class MedidasFuente {
public:
    explicit MedidasFuente(const DatosFuente& datos);

    const QFont& Fuente() const { return fuente_; }
    const QFontMetricsF& Metricas() const { return metricas_; }
    // The advance of one line of text, shaped the first time it is asked for.
    qreal AnchoLinea(const QString& linea);
    void OlvidarAnchos() { anchos_.clear(); }

private:
    QFont fuente_;
    QFontMetricsF metricas_;
    QHash<QString, qreal> anchos_;
};

// The fonts a report has written in.
class MedidasFuentes {
public:
    // The font's measurements; the reference stays valid as long as this object.
    MedidasFuente& De(const DatosFuente& datos);
    // Drops the widths kept, which only a long run of reports would otherwise pile up.
    void OlvidarAnchos();

private:
    struct Dispersion {
        std::size_t operator()(const DatosFuente& datos) const;
    };
    std::unordered_map<DatosFuente, MedidasFuente, Dispersion> fuentes_;
};

} // namespace dovra::reports
