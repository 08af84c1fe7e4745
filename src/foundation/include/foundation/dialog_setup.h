#pragma once

#include <QString>

class QDialog;
class QLabel;

namespace dovra {

// A picture control and a word-wrapped message label at the given places, in twips.
QLabel* addPicture(QDialog& dialog, const QString& name, const QString& picture, int left, int top);
QLabel* addMessage(QDialog& dialog, const QString& name, int left, int top, int width, int height);
// Grows the message label's window until the label shows its whole text: taller for more lines, wider
// for a word longer than a line. What lies below the label moves down with it, what lies right of it moves
// right and what spans it widens. The sizes of the design are the least the window keeps.
void fitMessage(QLabel& label);

} // namespace dovra
