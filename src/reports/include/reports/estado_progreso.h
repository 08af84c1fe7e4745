#pragma once

#include <foundation/window_base.h>
#include <reports/pausa_temporizadores.h>

#include <QDialog>

class QFrame;
class QLabel;

namespace dovra::reports {

// What the export and import progress windows share: the title band the caller fills, a picture, the
// caller's message, a white box with a bar moved by its left edge and a label over it. From load to
// unload the main window's logo animation and new-message poll are off, however the caller's work ends.
// The caller shows the window without making it modal and destroys it when the work ends; the user
// cannot close it.
class EstadoProgreso : public WindowBase<QDialog> {
    Q_OBJECT
public:
    // Bar and box, in twips: the bar is wider than the box, and what lies outside the box is not seen.
    static constexpr int kAnchoBarra = 6000;
    static constexpr int kAnchoCaja = 4575;

    QLabel* labMensajes;
    QFrame* picBarra;
    QLabel* imgBarra;
    QLabel* labPor;

    // Left edge of the bar in the box, in twips.
    int IzquierdaBarra() const { return izquierda_; }

public slots:
    void reject() override;

protected:
    EstadoProgreso(const QString& nombre, const QString& texto, const QString& imagen,
                   const QString& porcentaje, Qt::Alignment alineacion, QWidget* parent);

    // Moves the bar and shows the label's new text, redrawing at once: the caller's work does not
    // return to the event loop between steps.
    void Mostrar(int izquierda, const QString& texto);

private:
    PausaTemporizadores pausa_;
    int izquierda_ = 0;
};

} // namespace dovra::reports
