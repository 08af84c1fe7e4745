#pragma once

#include <QHash>
#include <QIcon>
#include <QString>
#include <QStringList>

class QColor;
class QPlainTextEdit;
class QWidget;

namespace dovra {

// A box of several lines that takes at most limit characters, as a one-line box with its maximum length
// does: whatever goes beyond is cut off as it is typed or pasted.
void limitText(QPlainTextEdit& box, int limit);

// The grey of a field that takes no input (red 233, green 236, blue 239) as its background, or, not locked,
// its ordinary background again.
void paintLocked(QWidget& control, bool locked);

// A colour of the window's own meaning as a control's background (a combo whose selected rows hold
// different values); never the locked look, which is paintLocked's.
void paintBackground(QWidget& control, const QColor& colour);

// The list row pictures of these keys, filas/<key>_16 and filas/<key>_32 of a folder of
// resources/pictures, each key one icon in both sizes for the lists' views.
QHash<QString, QIcon> rowPictures(const QString& folder, const QStringList& keys);

} // namespace dovra
