/*
 * Helpers for form controls: a length cap on plain-text boxes, background colours set through the
 * palette, and row icons gathered by key.
 */
#include <foundation/field_helpers.h>

#include <foundation/pictures.h>

#include <QPlainTextEdit>

namespace dovra {

void limitText(QPlainTextEdit& box, int limit) {
    QObject::connect(&box, &QPlainTextEdit::textChanged, &box, [&box, limit] {
        const QString text = box.toPlainText();
        if (text.size() > limit) {
            // Setting the text emits textChanged again; that nested call finds exactly limit
            // characters and stops. The cursor then goes to the end because setPlainText leaves it
            // at the start.
            box.setPlainText(text.left(limit));
            box.moveCursor(QTextCursor::End);
        }
    });
}

void paintLocked(QWidget& control, bool locked) {
    if (!locked) {
        // The background the control had before, as its parent gives it.
        control.setPalette(QPalette());
        return;
    }
    paintBackground(control, QColor(233, 236, 239));
}

void paintBackground(QWidget& control, const QColor& colour) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Button, colour);
    control.setPalette(palette);
}

QHash<QString, QIcon> rowPictures(const QString& folder, const QStringList& keys) {
    QHash<QString, QIcon> pictures;
    for (const QString& key : keys) {
        QIcon icon;
        for (const int side : {16, 32}) {
            // Key "x" puts filas/x_16 and filas/x_32 into one icon, so Qt can pick by size.
            icon.addFile(picturePath(folder, QStringLiteral("filas/%1_%2").arg(key).arg(side)),
                         QSize(side, side));
        }
        pictures.insert(key, icon);
    }
    return pictures;
}

} // namespace dovra
