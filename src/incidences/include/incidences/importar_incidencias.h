#pragma once

#include <foundation/pooled_connection.h>
#include <foundation/window_base.h>
#include <incidences/fila_importada.h>

#include <QHash>
#include <QWidget>
#include <optional>

class QPushButton;

namespace dovra {

struct Session;
class RegisterCommands;
class RegisterList;

// "Importar incidencias": workbooks read into a list of incidences with provisional numbers, kinds and
// statuses, accepted together as numbered incidences with their deciders.
class ImportarIncidencias final : public WindowBase<QWidget> {
    Q_OBJECT
public:
    static void Mostrar(Session& session);
    static ImportarIncidencias* cargado();

    explicit ImportarIncidencias(Session& session);
    ~ImportarIncidencias() override;

    bool Cargar();
    RegisterList& lista() { return *lvwVista; }
    // The row of the list keyed by its provisional number; null when none.
    const FilaImportada* fila(const QString& numero) const;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void ImportarExcel();
    void CrearPlantillaImportacion();
    void AbrirDetalle();
    // Writes the list; false when it failed (and said why).
    bool GrabarIncidencias();
    void Aceptar();
    void ActualizarBotones();
    void takeRow(const QString& numero, FilaImportada aceptada);
    bool ConfirmarSalida();

    Session& session_;
    std::optional<Conexion::PooledConnection> conexion_;
    RegisterList* lvwVista = nullptr;
    RegisterCommands* comandos_ = nullptr;
    QHash<QString, FilaImportada> filas_; // by provisional number
    qint32 ultimoNumero_ = 0;
    int anchoNumero_ = 4;
    bool booModificado_ = false;
};

} // namespace dovra
