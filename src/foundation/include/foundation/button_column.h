#pragma once

#include <QList>

class QPushButton;

namespace dovra {

// Buttons standing in one column, in their order: the places they stood in when first packed are the
// column's slots, and the visible buttons take the first slots, so hiding some leaves no gap.
void packButtons(const QList<QPushButton*>& column);

} // namespace dovra
