/*
 * Sets up the general employee picker to choose a single employee, ordered by code; all behaviour
 * comes from EmployeePicker, and this constructor only supplies its options.
 */
#include <access/usuarios_sel.h>

namespace dovra {

UsuariosSel::UsuariosSel(Session& session, QWidget* owner)
    : EmployeePicker(session, owner,
                     {.name = QStringLiteral("UsuariosSel"),
                      .caption = QStringLiteral("Selección de empleado"),
                      .multiple = false,
                      .acceptCaption = QStringLiteral("Seleccionar"),
                      .hint = QStringLiteral("Haga doble clic sobre el elemento para seleccionar "),
                      .orden = DatosUsuarios::OrdenEmpleados::Codigo,
                      .nuevo = true}) {}

} // namespace dovra
