/*
 * Puts pictures and messages on a dialog at positions given in twips, and enlarges a message label
 * when its text needs more room than it was given. The labels are children of the dialog, which
 * deletes them.
 */
#include <foundation/dialog_setup.h>

#include <foundation/caption_fit.h>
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
    // A message holding something like <b> is shown literally instead of being read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

void fitMessage(QLabel& label) {
    // The style may change the font, so it has to be applied before the text is measured.
    label.ensurePolished();
    QWidget* window = label.parentWidget();
    const QRect area = label.contentsRect();
    // A word too long to wrap can exceed the width, so the width is settled first and the height
    // measured with it. In an area of 200 by 40, a word 230 wide gives wider 30; a height of 55 at
    // 230 then gives taller 15.
    const int wider = std::max(0, textSize(label, area.width()).width() - area.width());
    const int taller = std::max(0, textSize(label, area.width() + wider).height() - area.height());
    if (window != nullptr) {
        growInWindow(label, wider, taller);
    }
}

} // namespace dovra
