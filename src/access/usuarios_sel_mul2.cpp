/*
 * Sets up EmployeePicker as a multiple-choice list of employees ordered by name, with its own
 * captions and a hint about the standard way of selecting; the behaviour itself comes from that
 * base class.
 */
#include <access/usuarios_sel_mul2.h>

namespace dovra {

UsuariosSelMul2::UsuariosSelMul2(Session& session, QWidget* owner)
    : EmployeePicker(session, owner,
                     {.name = QStringLiteral("UsuariosSelMul2"),
                      .caption = QStringLiteral("Selección de empleados"),
                      .multiple = true,
                      .acceptCaption = QStringLiteral("Aceptar"),
                      .hint = QStringLiteral(
                          "Este listado permite la selección múltiple utilizando el método de selección "
                          "estándar"),
                      .orden = DatosUsuarios::OrdenEmpleados::Nombre}) {}

} // namespace dovra
