#pragma once

#include <foundation/register_window.h>

#include <QHash>
#include <QIcon>
#include <QRect>
#include <functional>

namespace dovra {

struct Session;

// What makes one window on the employees of ACCUSU: the users register and the personnel's employee list
// show the same rows and run the same commands (delete, retire, import, exports) with texts, pictures,
// grant and detail window of their own.
struct EmployeeRegisterSetup {
    WindowSetup window;
    // The functionality whose write grant the window and each of its changing commands ask.
    QString functionality;
    QPixmap titlePicture;
    // Twips: the list's place and the left edge of the button column.
    QRect list;
    int buttonsLeft = 0;
    // The tool tip of botDetalle.
    const char* detailToolTip = "";
    // The message when the list cannot be read.
    QString loadFailure;
    // The row pictures by key, and the key a row shows from the users register's key (USUARIO, EMPLEADO,
    // BAJA); the users register keeps its own.
    QHash<QString, QIcon> pictures;
    std::function<QString(const QString& usersKey)> picture;
    // Opens the detail window of an employee, or of a new one when the code is empty; the window is
    // shown modeless and may be null when no pooled connection could be had.
    std::function<QWidget*(Session& session, const QString& code, const QString& name)> openDetail;
};

// A list window on every employee, the list read once at load on the window's pooled connection, with the
// commands over its selection. Detail windows report each saved employee through Actualizar.
class EmployeeRegister : public RegisterWindow {
    Q_OBJECT
public:
    ~EmployeeRegister() override;

    // Takes the window's pooled connection and fills the list; false when no connection could be had.
    bool Cargar();

    // Shows an employee as a detail window saved him, where his row stands or at the end, as the only
    // selected row; with booBorrar, only takes his row out. The row's picture key is the users
    // register's; each window shows its own.
    void Actualizar(ListRow fila, bool booBorrar);
    // The same in every open window on the employees.
    static void ActualizarAbiertos(const ListRow& fila, bool booBorrar);

protected:
    EmployeeRegister(Session& session, EmployeeRegisterSetup setup);

private:
    ListRow mostrada(ListRow fila) const;
    void CargarEmpleados();
    void MostrarDetalle();
    void NuevoRegistro();
    void BorrarEmpleados();
    void DarDeBaja();
    void ImportarExcel();
    void ExportarExcel();
    // After a command whose work was rolled back: rows it took out come back as the database holds them.
    void Recargar(bool fallido);

    EmployeeRegisterSetup setup_;
};

} // namespace dovra
