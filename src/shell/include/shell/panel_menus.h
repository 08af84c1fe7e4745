#pragma once

#include <QIcon>
#include <QPixmap>
#include <QWidget>

namespace dovra {

// The main window's left panel: the background picture of the module in view, stretched to the panel,
// behind the column of top-level group pictures. The stretched picture is kept for the panel's size, so a
// paint only copies it.
class PanelMenus final : public QWidget {
    Q_OBJECT
public:
    explicit PanelMenus(QWidget* parent);
    void setFondo(const QIcon& fondo);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap estirar(const QPixmap& picture, qreal ratio) const;

    QIcon fondo_;
    QPixmap estirado_;
};

} // namespace dovra
