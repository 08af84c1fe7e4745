#pragma once

#include <access/employee_picker.h>

namespace dovra {

// The choice of one active employee: picked() answers his code and name.
class UsuariosSel final : public EmployeePicker {
    Q_OBJECT
public:
    UsuariosSel(Session& session, QWidget* owner);
};

} // namespace dovra
