#pragma once

#include <QIcon>
#include <QWidget>

namespace dovra {

// The main window's left panel: the background picture of the module in view, stretched to the panel,
// behind the column of top-level group pictures.
class PanelMenus final : public QWidget {
    Q_OBJECT
public:
    explicit PanelMenus(QWidget* parent);
    void setFondo(const QIcon& fondo);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QIcon fondo_;
};

} // namespace dovra
