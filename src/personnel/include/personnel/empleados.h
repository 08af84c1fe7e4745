#pragma once

#include <access/employee_register.h>

namespace dovra {

// The employee list of human resources: the employees of the users register with their qualification
// record as detail.
class Empleados final : public EmployeeRegister {
    Q_OBJECT
public:
    // Opens the one list, or brings it forward; nothing when no pooled connection can be had.
    static void Mostrar(Session& session);
    static Empleados* cargado();

    explicit Empleados(Session& session);
};

} // namespace dovra
