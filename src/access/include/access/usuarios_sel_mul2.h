#pragma once

#include <access/employee_picker.h>

namespace dovra {

// The choice of several active employees, listed by name: pickedRows() answers the code and name of
// each selected row, in the order shown.
class UsuariosSelMul2 final : public EmployeePicker {
    Q_OBJECT
public:
    UsuariosSelMul2(Session& session, QWidget* owner);
};

} // namespace dovra
