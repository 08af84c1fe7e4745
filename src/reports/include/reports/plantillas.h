#pragma once

#include <foundation/pooled_connection.h>
#include <foundation/window_base.h>
#include <reports/plantilla_edicion.h>

#include <QWidget>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace dovra {
class RegisterList;
struct Session;
} // namespace dovra

namespace dovra::reports {

// "Plantillas de exportación" (FIC_PLA): the export templates kept in the database, by module, menu
// group and export point, one tab per kind; adding them from files, editing them in the desktop's
// programs with the edits stored back, deleting and renaming them, the default template of each point
// and kind, and the switch of template export for any branch of the tree.
class Plantillas final : public WindowBase<QWidget> {
    Q_OBJECT
public:
    // Opens the one manager, or brings it forward when it is open. Nothing opens when no connection of
    // the pool is free (the pool has told the user).
    static void Mostrar(Session& session);
    static Plantillas* cargado();

    QLabel* Label1;
    QTreeWidget* tvwFunc;
    QTabBar* tbsTipo;
    RegisterList* lvwVista = nullptr;
    QPushButton* botAbrir;
    QPushButton* botNuevo;
    QPushButton* BotBorrar;
    QPushButton* botPredet;
    QPushButton* BotCancelar;
    QCheckBox* chkHabilitar;
    QTimer* Timer1;
    QMenu* mnuEdicion;
    QAction* mnuModificar;
    QAction* mnuNuevo;
    QAction* mnuBorrar;
    QAction* mnuSep4;
    QAction* mnuNombre;
    QAction* mnuSep2;
    QAction* mnuPredet;
    QAction* mnuSep1;
    QAction* mnuTodo;
    QAction* mnuInvertir;
    QAction* mnuSep3;

    // The edit list, and one look at its copies: what Timer1 does every 500 ms while copies are open.
    const PlantillasEditadas& plantillasEditadas() const { return edicion_; }
    void ComprobarPlantillasEditadas();

protected:
    void closeEvent(QCloseEvent* evento) override;

    void keyPressEvent(QKeyEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    explicit Plantillas(Session& session);
    // The closing question: true when the window may close (no template left open, or the user goes on
    // without saving them).
    bool mayAbandonEditedTemplates();
    void construirBotones();
    void construirMenu();
    bool Cargar();
    db::Connection& conexion();

    // The tree, the tabs and the list (plantillas_arbol.cpp).
    void CargarArbol();
    void EstablecerPestanas(const QString& pestanaPulsada);
    void CargarListaPlantillas();
    void EstablecerEstadoBotones();
    void PulsarNodo();
    void PulsarPestana(int indice);
    QString claveNodo() const;
    QString tipoPestana() const;

    // Template files (plantillas_ficheros.cpp).
    void NuevaPlantilla();
    void AbrirPlantilla();

    // Maintenance (plantillas_mantenimiento.cpp).
    void BorrarPlantillas();
    bool CambiarNombrePlantilla(int posicion, const QString& nuevoNombre);
    void EstablecerPlantillaPredeterminada();
    void HabilitarPlantillas();

    bool teclaLista(QKeyCombination tecla);
    void dobleClicLista();

    Session& session_;
    std::optional<Conexion::PooledConnection> conexion_;
    bool booEscritura = false;
    bool booAsentado = false;
    bool reconstruyendoPestanas_ = false;
    QTreeWidgetItem* nodoAntesDePulsar_ = nullptr;
    PlantillasEditadas edicion_;
};

} // namespace dovra::reports
