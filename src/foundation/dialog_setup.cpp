#include <foundation/dialog_setup.h>

#include <foundation/twips.h>

#include <QDialog>
#include <QLabel>

namespace dovra {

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

} // namespace dovra
