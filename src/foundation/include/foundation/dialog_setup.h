#pragma once

#include <QString>

class QDialog;
class QLabel;

namespace dovra {

// A picture control and a word-wrapped message label at the given places, in twips.
QLabel* addPicture(QDialog& dialog, const QString& name, const QString& picture, int left, int top);
QLabel* addMessage(QDialog& dialog, const QString& name, int left, int top, int width, int height);

} // namespace dovra
