#pragma once

#include <foundation/picker_base.h>

#include <optional>

namespace dovra {

struct Session;

// "Selección de anotación predefinida": one of the logged-in user's predefined annotations, in the order
// of their numbers, read on the main connection.
class AnotacionesPredefinidasSel final : public PickerBase {
    Q_OBJECT
public:
    AnotacionesPredefinidasSel(Session& session, QWidget* owner);

    // Shows the picker modally over owner: the number of the annotation chosen, or nothing.
    static std::optional<qint32> Elegir(Session& session, QWidget* owner);
};

} // namespace dovra
