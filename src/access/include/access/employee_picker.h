#pragma once

#include <access/empleados_activos.h>
#include <foundation/picker_base.h>

namespace dovra {

struct Session;

// What the employee pickers share: frame, columns, hint under the list, and a list of the active
// employees read at load through the main connection. No "Nuevo": the user-account card is opened from
// the users register.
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
    };

protected:
    EmployeePicker(Session& session, QWidget* owner, const Kind& kind);

private:
    void CargarEmpleados(Session& session, DatosUsuarios::OrdenEmpleados orden);
};

} // namespace dovra
