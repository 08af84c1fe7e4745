#pragma once

#include <foundation/window_base.h>

#include <QDialog>

class QLabel;
class QPushButton;

namespace dovra {

// "Información del proveedor de base de datos": the database file cannot be opened as an encrypted database
// of this program, as when the engine is not correctly installed; names the package that provides the engine
// for four families of Linux, each a link to the package's page. The login window ends the program once it is
// closed.
class InformacionJet final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    explicit InformacionJet(QWidget* owner = nullptr);

    QLabel* Label1;
    QLabel* label2;
    QLabel* lab98;
    QLabel* labME;
    QLabel* lab2000;
    QLabel* labXP;
    QPushButton* BotSalir;
    QWidget* picFoco;
    QLabel* imgFondoLateral;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* addLink(const QString& name, const QString& text, const QString& address, int top);
};

} // namespace dovra
