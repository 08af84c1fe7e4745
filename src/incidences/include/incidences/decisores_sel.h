#pragma once

#include <foundation/picker_base.h>

#include <QStringList>
#include <optional>

namespace dovra {

struct Session;

// The decider picker "Selección de decisor": any number of the employees who head a group, for the
// deciders of an incidence. It never writes: its caller stores the deciders with its own record.
class DecisoresSel final : public PickerBase {
    Q_OBJECT
public:
    static const QString kTitulo;

    DecisoresSel(Session& session, QWidget* owner);

    // The codes of the rows selected when the user accepted, in the order shown (none selected: an empty
    // list); nothing when the user cancelled.
    std::optional<QStringList> decisores() const;

    // Shows the picker modally over owner and answers as decisores() does.
    static std::optional<QStringList> Elegir(Session& session, QWidget* owner);
};

} // namespace dovra
