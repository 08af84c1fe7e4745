#pragma once

#include <foundation/editing_controller.h>
#include <foundation/picker_base.h>
#include <foundation/window_base.h>
#include <reports/ejecutar_informe.h>
#include <reports/propietario_informe.h>

#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QRect;

namespace dovra {

struct Session;

// A field an entry window only shows: a line box "name" at place, read-only, out of the tab order, on the
// locked grey.
QLineEdit* addShownLine(QWidget& parent, const char* name, const QRect& place);
// A field's caption standing on the field whose top left is x, y: one line high, width wide; named where
// name is given.
QLabel* addCaptionAbove(QWidget& parent, const QString& text, int x, int y, int width,
                        const char* name = nullptr);

// The command column of an entry window, top to bottom: BotAceptar " Grabar y salir ", BotGrabar
// " Grabar las modificaciones ", the print button, with a sheet BotImportar " Importar desde Excel " and
// BotExportar " Exportar a Excel ", and BotCancelar " Salir sin grabar ". Picture buttons of the folder's
// botones/<command> pictures (aceptar, grabar, imprimir, importar, exportar, cancelar), width by 375 twips,
// one every 480 twips from top.
struct EntryCommands {
    QString folder;
    int left = 0;
    int top = 960;
    int width = 1335;
    QString printCaption;
    // Importar and Exportar: the window reads its record from a sheet and writes it to one. The import
    // button is hidden without write access.
    bool sheet = false;
    // The print button is disabled until a save has committed: a new record prints once it is saved.
    bool printOnceSaved = false;
    // The print button's objectName.
    const char* printName = "BotImprimir";
};

// The base of the windows that enter or edit one record through the editing controller and print it as
// a sheet of their own (an incidence, an audit non-conformity, a suggestion and its answer, an evaluation,
// a corrective action): a minimisable window of its own, deleted when it closes, several open at once,
// each on its own pooled connection and transaction and each owning its report. A window declares its
// frame, its fields, its controller's setup and hooks, and its sheet; the base carries the command
// column, the print command, the controller, the ordinary pointer on activation, and the checks and
// numbering the entry windows share.
class EntryWindow : public WindowBase<QWidget>, public reports::PropietarioInforme {
public:
    ~EntryWindow() override;

    // The window's load: takes its pooled connection; false when none could be had (the window must not
    // show). A window that reads more at its load does it after this.
    virtual bool Cargar();

    EditingController& controlador() { return *controller_; }
    bool booModificado() const;

    // The print command: the printer choice for the window's sheet, under the busy pointer.
    virtual void printSheet();
    // Runs the sheet on the program's engine; a failure is told with the window's print failure.
    void ImprimirInforme() override;

    QPushButton* BotAceptar = nullptr;
    QPushButton* BotGrabar = nullptr;
    QPushButton* BotImprimir = nullptr;
    QPushButton* BotImportar = nullptr;
    QPushButton* BotExportar = nullptr;
    QPushButton* BotCancelar = nullptr;

protected:
    // setup's flags and deleteOnClose are the base's; printFailure is the window's print error message.
    EntryWindow(Session& session, WindowSetup setup, QString printFailure = reports::printFailure());

    // The command column, where the window builds it among its controls (the tab order follows).
    void addCommands(const EntryCommands& commands);
    // The editing controller of the window's controls, made once they exist. The command column is the
    // setup's button column, and the import button is hidden without write access.
    void addController(EditingSetup setup, EditingHooks hooks);

    // The record chosen in the picker that make builds, shown modal over the window under the busy pointer
    // until it appears; nothing without write access or when the picker is cancelled.
    std::optional<PickedRow> pick(const std::function<std::unique_ptr<PickerBase>()>& make);
    // Whether a check passed: an empty refusal does; a refusal is shown and answers false.
    bool accepted(const QString& refusal);
    // Whether the window may write what it shows: not after a read that failed (loadFailed_) or a record
    // that was not read, which it tells with the setup's read failure message.
    bool readWhole(bool recordRead = true);
    // The number the counter would give next, shown in box until the first save takes one.
    void showNextNumber(const QString& counter, QLineEdit& box);
    // A new record's number, taken from the counter, which commits at once on the main connection: a
    // number taken by a save that fails afterwards is never given again. It goes into number and is shown
    // in box. Invalid when the counter gives none, which stops the save: its own failure (a lock) is told
    // with Ficheros::MostrarFalloContador, any other with failure.
    QVariant takeNumber(const QString& counter, const QString& failure, QLineEdit& box, qint32& number);

    void changeEvent(QEvent* event) override;

    Session& session_;
    EditingController* controller_ = nullptr;
    // A read at the load failed: the window must not write back what it could not read.
    bool loadFailed_ = false;

private:
    QString printFailure_;
    QString readFailure_;
    bool printOnceSaved_ = false;
};

} // namespace dovra
