#pragma once

class QLineEdit;
class QWidget;

namespace dovra {

// The contact boxes of a window on one employee (the user-account card, the qualification record), which
// it exchanges with vCard files.
struct ContactoEmpleado {
    QLineEdit* nombre = nullptr;
    QLineEdit* telefono = nullptr;
    QLineEdit* email = nullptr;
    QLineEdit* direccion = nullptr;
    QLineEdit* poblacion = nullptr;
    QLineEdit* provincia = nullptr;
    QLineEdit* codigoPostal = nullptr;
    QLineEdit* fechaNacimiento = nullptr;
    QLineEdit* identificador = nullptr;

    // Overwrites the boxes with what a file the user chooses holds, empty values included; nothing is saved
    // until the window saves.
    void ImportarVCard(QWidget* ventana) const;
    // Writes the boxes as they stand, saved or not, into a folder the user chooses; the notice follows only
    // a complete export.
    void ExportarVCard(QWidget* ventana) const;
};

} // namespace dovra
