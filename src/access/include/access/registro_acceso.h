#pragma once

#include <access/borrado_referencias.h>
#include <foundation/pooled_connection.h>
#include <foundation/register_commands.h>
#include <foundation/register_model.h>
#include <foundation/window_base.h>

#include <QWidget>
#include <optional>

class QKeyEvent;

namespace dovra {

struct Session;
class RegisterList;

// What the profiles, job positions (their default profiles and their requirements) and groups registers
// share: a modeless window with its title band, its list lvwVista, its commands and its pooled connection,
// closed by Esc.
class RegistroAcceso : public WindowBase<QWidget> {
    Q_OBJECT
public:
    struct Marco {
        WindowSetup ventana;
        QString titulo;
        QString dibujoTitulo; // a picture of the folder below
        QList<ListColumn> columnas;
        QRect lista; // twips
        QString carpeta = QStringLiteral("access");
    };

    RegisterList& lista() { return *lvwVista; }
    bool accesoEscritura() const { return booAccesoEscritura; }

protected:
    RegistroAcceso(Session& session, const Marco& marco);
    ~RegistroAcceso() override;

    // Takes the pooled connection and asks the write grant of the functionality; false without a
    // connection (the pool told the user why).
    bool Conectar(const QString& funcionalidad);
    void ponerComandos(ListBehaviour comportamiento);
    db::Connection& conexion() { return conexion_->connection(); }

    // Deletes the selected rows after the question: borrar is given each row's code and name and the
    // callback that gathers refusals. After a failure nothing was deleted, and recargar shows the rows as
    // they stand.
    using Borrado =
        std::function<BorradoReferencias::Resultado(const std::vector<std::pair<QString, QString>>& filas,
                                                    const std::function<void(const QString&)>& avisar)>;
    void borrarSeleccionados(const QString& pregunta, const Borrado& borrar,
                             const std::function<void()>& recargar);

    void keyPressEvent(QKeyEvent* evento) override;
    void changeEvent(QEvent* evento) override;

    Session& session_;
    bool booAccesoEscritura = false;
    RegisterList* lvwVista = nullptr;
    RegisterCommands* comandos_ = nullptr;

private:
    std::optional<Conexion::PooledConnection> conexion_;
};

} // namespace dovra
