#pragma once

#include <foundation/picker_base.h>

#include <QList>
#include <QString>
#include <optional>

class QCheckBox;

namespace dovra {

struct Session;

// A recipient the user ticked, as the message composer keys its own list: copies, valid after the
// picker has gone.
struct Destinatario {
    QString clave;  // "C" followed by the user's code
    QString nombre; // what the "Nombre" column showed
    QString icono;  // the key of the row's picture, large and small

    bool operator==(const Destinatario&) const = default;
};

// The choice of the recipients of an internal message: the application users who may use the internal
// mail, each row with a check box. The caller builds it (the list is filled then), ticks the recipients
// it holds with MarcarDestinatario and shows it modally; destinatarios() then answers the ticked rows in
// the order shown, or nothing when the user cancelled.
class UsuariosSelMul final : public PickerBase {
    Q_OBJECT
public:
    UsuariosSelMul(Session& session, QWidget* owner);

    // Ticks the row of a composer's key ("C" and the code); a key the list does not hold is passed over.
    void MarcarDestinatario(const QString& clave);

    // Empty when cancelled; after "Aceptar", every ticked row (possibly none).
    std::optional<QList<Destinatario>> destinatarios() const;

private:
    void CargarUsuarios(Session& session);

    QCheckBox* chkTodos;
};

} // namespace dovra
