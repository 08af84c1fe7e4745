#pragma once

#include <foundation/title_band.h>

#include <QString>

class QDialog;
class QLabel;

namespace dovra {

// Gives a message window its name, caption, fixed size and title band, whose background is the
// resources window's first title background.
TitleBand setUpMessageWindow(QDialog& dialog, const QString& name, const QString& caption, int widthTwips,
                             int heightTwips, const QString& title = {});

// A picture control and a word-wrapped message label at the given places, in twips.
QLabel* addPicture(QDialog& dialog, const QString& name, const QString& picture, int left, int top);
QLabel* addMessage(QDialog& dialog, const QString& name, int left, int top, int width, int height);

} // namespace dovra
