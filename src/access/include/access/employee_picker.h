#pragma once

#include <access/empleados_activos.h>
#include <foundation/picker_base.h>

namespace dovra {

struct Session;

// What the employee pickers share: frame, columns, hint under the list, and a list of the active
// employees read at load through the main connection. A picker of one employee offers "Nuevo" to those
// who may change employees: the user-account card, modal over it.
class EmployeePicker : public PickerBase {
    Q_OBJECT
public:
    struct Kind {
        QString name;
        QString caption;
        bool multiple = false;
        QString acceptCaption;
        QString hint;
        DatosUsuarios::OrdenEmpleados orden;
        bool nuevo = false;
    };

    // Shows the employee a card saved as the list's only selected row, where his row stands or at the end.
    void ActualizarEmpleado(const QString& codigo, const QString& nombre, const QString& cargo);

protected:
    EmployeePicker(Session& session, QWidget* owner, const Kind& kind);

private:
    void CargarEmpleados(Session& session, DatosUsuarios::OrdenEmpleados orden);
};

} // namespace dovra
