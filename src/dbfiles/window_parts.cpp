/*
 * Makes labels for the database files' windows; each is a child of the widget passed in, which
 * deletes it.
 */
#include <dbfiles/window_parts.h>

#include <QLabel>

namespace dovra {

QLabel* addText(QWidget& parent, const QString& name, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, &parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without this, QLabel would guess the format and could read text holding tags as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel* addSideBand(QWidget& window, const QRect& geometry) {
    auto* band = new QLabel(&window);
    band->setObjectName(QStringLiteral("imgFondoLateral"));
    band->setPixmap(QPixmap(QStringLiteral(":/dovra/dbfiles/fondo_lateral.png")));
    // Stretches the picture to the geometry given, whatever its own size.
    band->setScaledContents(true);
    band->setGeometry(geometry);
    return band;
}

} // namespace dovra
