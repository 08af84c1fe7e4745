/*
 * Makes the entry carrying a code the current one of a combo, adding it first when the list lacks
 * it.
 */
#include <foundation/combo_choice.h>

#include <QComboBox>

namespace dovra {

void chooseOrAppend(QComboBox& combo, const QVariant& code, const QString& text) {
    int position = combo.findData(code);
    if (position < 0) {
        combo.addItem(text, code);
        position = combo.count() - 1;
    }
    combo.setCurrentIndex(position);
}

void chooseOrInsert(QComboBox& combo, const QVariant& code, const QString& text, const ComboOrder& order) {
    int position = combo.findData(code, Qt::UserRole, order.match);
    if (position < 0) {
        position = order.first;
        // Entries that compare equal stay ahead of the new one, and those before order.first are
        // never compared.
        while (position < combo.count() && order.compare(combo.itemText(position), text) <= 0) {
            ++position;
        }
        combo.insertItem(position, text, code);
    }
    combo.setCurrentIndex(position);
}

} // namespace dovra
