#pragma once

#include <foundation/window_base.h>

#include <QWidget>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace dovra {

// "Copias de seguridad": writes a zip backup of the database into a folder the user picks, optionally with a
// password, and restores a chosen backup over the database, which logs the user out and brings the login
// window back. Shown as one instance, without being modal.
class CopiasSeguridad final : public WindowBase<QWidget> {
    Q_OBJECT
public:
    CopiasSeguridad();

    // The destination folder: the one selected in Dir1.
    QString carpetaDestino() const;
    // Selects folder in Dir1, as a double click on it does.
    void seleccionarCarpeta(const QString& folder);

    QLabel* Label1;
    QComboBox* Drive1;
    QTreeView* Dir1;
    QLabel* Label2;
    QCheckBox* chkEncriptar;
    QLabel* labContra;
    QLineEdit* txtContra;
    QLabel* labRepetir;
    QLineEdit* txtRepetir;
    QLabel* Label3;
    QPushButton* botIniciar;
    QPushButton* botRestaurar;
    QPushButton* BotSalir;

private:
    void fillDrives();
    void driveChosen(int index);
    void encriptarToggled(bool ticked);
    void iniciar();
    void restaurar();

    QFileSystemModel* folders_;
};

} // namespace dovra
