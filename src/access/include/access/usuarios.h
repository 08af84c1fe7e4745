#pragma once

#include <access/employee_register.h>

namespace dovra {

// The users register: every employee of the company, who are also the application's accounts, with
// the commands that delete them and retire or reinstate them.
class Usuarios final : public EmployeeRegister {
    Q_OBJECT
public:
    // Opens the one register, or brings it forward; nothing when no pooled connection can be had.
    static void Mostrar(Session& session);
    static Usuarios* cargado();

    explicit Usuarios(Session& session);

private:
    void addLegend();
};

} // namespace dovra
