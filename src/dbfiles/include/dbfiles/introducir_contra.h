#pragma once

#include <foundation/window_base.h>

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dovra {

// Asks for the password of a protected backup while it is being restored. password() is the typed text
// after "Aceptar" (or Enter), an empty text when the dialog is left any other way.
class IntroducirContra final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    IntroducirContra();

    const QString& password() const { return password_; }

    QLabel* Label1;
    QLineEdit* txtContra;
    QPushButton* BotAceptar;
    QPushButton* BotCancelar;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString password_;
};

} // namespace dovra
