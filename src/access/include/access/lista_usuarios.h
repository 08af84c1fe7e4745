#pragma once

#include <access/empleado_fila.h>
#include <db/status.h>
#include <foundation/register_model.h>

#include <QDate>
#include <QHash>
#include <QIcon>
#include <QList>
#include <vector>

namespace dovra::db {
class Connection;
}

// What the users register lists of each employee: its columns, its rows and their pictures.
namespace dovra::ListaUsuarios {

// The list's columns, the code first; each date column sorts by its "YYYY/MM/DD" twin.
QList<ListColumn> Columnas();
// The picture key of an employee: "BAJA" once he has left, else "USUARIO" for an application user and
// "EMPLEADO" for anyone else.
QString Imagen(bool usuario, const QDate& baja);
// The row of an employee, his position and profile given by their descriptions.
ListRow Fila(const EmpleadoFila& empleado, const QString& cargo, const QString& perfil);
// The row of an employee retired (baja set) or reinstated (baja null): its picture and "Fecha de baja".
ListRow ConBaja(ListRow fila, bool usuario, const QDate& baja);
// The three pictures by key, each in the small and the large size of the list's views.
QHash<QString, QIcon> Imagenes();

// Every employee in code order, the position and profile shown by their descriptions (none for a code
// without one).
db::Status CargarFilas(db::Connection& connection, std::vector<ListRow>& filas);

} // namespace dovra::ListaUsuarios
