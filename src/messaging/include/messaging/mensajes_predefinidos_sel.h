#pragma once

#include <foundation/picker_base.h>

#include <QHash>
#include <optional>

namespace dovra {
struct Session;
}

namespace dovra::Mensajeria {

// The choice of one of the user's predefined texts, modal over the compose window.
class MensajesPredefinidosSel final : public PickerBase {
    Q_OBJECT
public:
    MensajesPredefinidosSel(Session& session, QWidget* owner);
    // The chosen text as written, empty when the user cancelled.
    std::optional<QString> texto() const;

private:
    QHash<QString, QString> textos_;
};

} // namespace dovra::Mensajeria
