#include <foundation/button_column.h>

#include <QPushButton>

#include <algorithm>

namespace dovra {
namespace {

// The place a button stood in when its column was first packed.
constexpr const char* kSlot = "dovraPosicionBoton";

} // namespace

void packButtons(const QList<QPushButton*>& column) {
    QList<int> places;
    for (QPushButton* button : column) {
        if (!button->property(kSlot).isValid()) {
            button->setProperty(kSlot, button->y());
        }
        places << button->property(kSlot).toInt();
    }
    std::sort(places.begin(), places.end());
    int next = 0;
    for (QPushButton* button : column) {
        button->move(button->x(), button->isHidden() ? button->property(kSlot).toInt() : places[next++]);
    }
}

} // namespace dovra
