#pragma once

#include <QString>
#include <QVariant>
#include <functional>

class QComboBox;

// Choosing a combo's item by its code (the item's data), for codes the combo may not hold yet: a record
// chosen in a picker after the list was filled, or one withdrawn since.
namespace dovra {

// Selects the item whose data is code; when there is none, adds text with code at the end and selects it.
void chooseOrAppend(QComboBox& combo, const QVariant& code, const QString& text);

// How a sorted combo keeps its order: how codes match (flags of QComboBox::findData), how two item texts
// compare (below 0, 0, above 0), and how many items at its head (a blank entry) stay out of the order.
struct ComboOrder {
    std::function<int(const QString&, const QString&)> compare;
    Qt::MatchFlags match = Qt::MatchExactly;
    int first = 0;
};

// Selects the item whose data is code; when there is none, inserts text with code after every item from
// order.first on whose text compares at or before it, and selects it.
void chooseOrInsert(QComboBox& combo, const QVariant& code, const QString& text, const ComboOrder& order);

} // namespace dovra
