#pragma once

#include <foundation/answer.h>
#include <foundation/error_info.h>
#include <foundation/window_base.h>

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// The four small modal windows through which the program reports errors, asks and informs. Each is
// built afresh for every message, shown through showModal and gone when it closes.
namespace dovra {

// "Error": the message, and on request a button that opens the failure's description and source.
class Error final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    // error is the failure being reported; its description and source fill the details.
    explicit Error(const ErrorInfo& error = {});

    // Heights of the window with the details closed and open, before the details grow to long texts.
    static constexpr int kClosedHeightTwips = 2550;
    static constexpr int kOpenHeightTwips = 4395;

    // Double-clicks on the error picture, counted across every error window of the run: each fifth
    // opens or closes the details, even while the details button is hidden.
    static inline int picErrorDoubleClicks = 0;

    QLabel* picError;
    QLabel* LabMensaje;
    QPushButton* BotAceptar;
    QPushButton* BotDetalle;
    QLabel* LabDetalle;
    QLabel* labSource;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void toggleDetails();
    int growDetailsToText();

    bool detailsOpen_ = false;
    // How much taller than their places the description and source have grown, in pixels.
    int detailsGrowth_ = 0;
};

// "Información" with a question. Its answer is Cancel until "Sí" or "No" is pressed.
class Pregunta final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    Pregunta();

    Answer answer() const { return answer_; }

    QLabel* PicIcono;
    QLabel* LabMensaje;
    QPushButton* BotSi;
    QPushButton* BotNo;
    QPushButton* BotCancelar;

private:
    Answer answer_ = Answer::Cancel;
};

// "Información" with a notice and one button.
class Informacion final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    Informacion();

    QLabel* Image1;
    QLabel* LabMensaje;
    QPushButton* BotAceptar;
    QWidget* picFoco;
};

// "Información" with a notice the user may switch off: switchedOff() tells whether the box was ticked as
// the window closed, by its button or its close box.
class AvisoConfig final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    AvisoConfig();

    bool switchedOff() const { return switchedOff_; }

    QLabel* PicIcono;
    QLabel* LabMensaje;
    QCheckBox* chkRecordar;
    QPushButton* BotAceptar;

    void done(int result) override;

private:
    bool switchedOff_ = false;
};

} // namespace dovra
