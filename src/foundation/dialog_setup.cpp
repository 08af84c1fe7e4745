#include <foundation/dialog_setup.h>

#include <foundation/twips.h>

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <algorithm>

namespace dovra {

namespace {

// The room the label's text takes when wrapped at width.
QSize textSize(const QLabel& label, int width) {
    const QRect room(0, 0, width, QWIDGETSIZE_MAX);
    return QFontMetrics(label.font())
        .boundingRect(room, int(label.alignment()) | Qt::TextWordWrap, label.text())
        .size();
}

} // namespace

QLabel* addPicture(QDialog& dialog, const QString& name, const QString& picture, int left, int top) {
    auto* label = new QLabel(&dialog);
    label->setObjectName(name);
    label->setPixmap(QPixmap(picture));
    label->setGeometry(twipsRect(left, top, 720, 720));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* addMessage(QDialog& dialog, const QString& name, int left, int top, int width, int height) {
    auto* label = new QLabel(&dialog);
    label->setObjectName(name);
    label->setGeometry(twipsRect(left, top, width, height));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void fitMessage(QLabel& label) {
    label.ensurePolished();
    QWidget* window = label.parentWidget();
    const QRect area = label.contentsRect();
    const int wider = std::max(0, textSize(label, area.width()).width() - area.width());
    const int taller = std::max(0, textSize(label, area.width() + wider).height() - area.height());
    if (!window || (wider == 0 && taller == 0)) {
        return;
    }
    const QRect message = label.geometry();
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == &label || control->isWindow()) {
            continue;
        }
        QRect place = control->geometry();
        if (place.top() > message.bottom()) {
            place.translate(0, taller);
        }
        if (place.left() > message.right()) {
            place.translate(wider, 0);
        } else if (place.left() <= message.left() && place.right() >= message.right()) {
            place.setRight(place.right() + wider);
        }
        control->setGeometry(place);
    }
    label.setGeometry(message.adjusted(0, 0, wider, taller));
    window->setFixedSize(window->size() + QSize(wider, taller));
}

} // namespace dovra
