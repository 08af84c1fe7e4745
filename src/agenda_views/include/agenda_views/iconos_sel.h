#pragma once

#include <foundation/picker_base.h>

#include <optional>

namespace dovra {

// "Selección de iconos de categorías": the 38 category pictures, of which the user picks one. Nothing is
// preselected; the answer is the picture's number.
class IconosSel final : public PickerBase {
    Q_OBJECT
public:
    explicit IconosSel(QWidget* owner);

    // Shows the picker modally over owner: the number chosen (1 to 38), or nothing.
    static std::optional<int> Elegir(QWidget* owner);
};

} // namespace dovra
