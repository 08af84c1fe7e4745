#pragma once

#include <foundation/window_base.h>

#include <QDialog>
#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace dovra::Mensajeria {

// One predefined text, edited for the catalogue, which writes it: guardar answers whether the row was
// written. The dialog answers accepted only once it was.
class DetalleMensajePredefinido final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    DetalleMensajePredefinido(QWidget* owner, const QString& texto, bool escritura,
                              std::function<bool(const QString&)> guardar);
    bool aceptado() const { return aceptado_; }

    QPlainTextEdit* txtDescripcion;
    QPushButton* BotAceptar;
    QPushButton* BotCancelar;

    void done(int result) override;

private:
    // 0 when the dialog may close.
    int AceptarCambios();
    bool mayClose();

    std::function<bool(const QString&)> guardar_;
    bool escritura_;
    bool modificado_ = false;
    bool aceptado_ = false;
    bool cerrando_ = false;
};

} // namespace dovra::Mensajeria
