#pragma once

#include <db/connection.h>
#include <foundation/pooled_connection.h>
#include <foundation/window_base.h>

#include <QDialog>
#include <QSet>
#include <array>
#include <optional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

namespace dovra {

struct Session;

// "Personalizar barra de herramientas": the user arranges the buttons of one of his two toolbars. He moves
// granted functionalities between the available list and the toolbar's ordered list, adds separators,
// changes the order and may restore the defaults of both toolbars. Every change is written at once to his
// toolbar rows, inside one transaction that lasts as long as the window: a save commits it and begins the
// next, closing without saving rolls it back. The transaction lives on a pooled connection of the window's
// own, so nothing else the program writes meanwhile (on the main connection or elsewhere) joins it.
class ConfigBarras final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    // barra is the toolbar being arranged, 1 or 2; principal, the main window it stands over.
    ConfigBarras(Session& session, int barra, QWidget* principal = nullptr);
    ~ConfigBarras() override;

    // Shows the window modally over the main window; returns when it has closed. Nothing is shown when the
    // pool has no connection to give (it has told the user why).
    static void Mostrar(Session& session, int barra, QWidget* principal);

    // The window holds its own connection: false when the pool refused one, and the window must not show.
    bool cargada() const { return cnn_.taken(); }

    // Whether a change has been made since the window loaded or was last saved.
    bool modificado() const { return booModificado; }

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QListWidget* lvwDisp = nullptr;
    QListWidget* lvwSelec = nullptr;
    // 0 Agregar, 1 Quitar, 2 Subir, 3 Bajar, 4 Agregar separador.
    std::array<QPushButton*, 5> botAccion{};
    QPushButton* BotAceptar = nullptr;
    QPushButton* BotGrabar = nullptr;
    QPushButton* botRestab = nullptr;
    QPushButton* BotCancelar = nullptr;
    QMenu* mnuEdicion = nullptr;
    QMenu* mnuEdicion2 = nullptr;

    // Every close (Aceptar, Cancelar, Esc, the close box) asks ConfirmarSalida first.
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConstruirListas();
    void ConstruirBotones();
    void ConstruirMenus();
    QMenu* CrearMenu(const QString& nombre, const QString& titulo,
                     std::initializer_list<std::pair<const char*, const char*>> elementos);
    void AbrirMenu(QListWidget* lista, QMenu* menu, const QPoint& posicion);

    void CargarSeleccionadas();
    void CargarDisponibles();
    void AgregarFuncionalidades();
    void QuitarFuncionalidades();
    void SubirFuncionalidad();
    void BajarFuncionalidad();
    void MoverFuncionalidad(int desplazamiento);
    // Ends a change of a list: the item now at the last place that lost one becomes its current item.
    void AcabarCambio(QListWidget* lista, int ultimaPosicion);
    void AgregarSeparador();
    void RestablecerBarras();
    bool GrabarCambios();
    // True when the window may close: the changes have been saved or dropped.
    bool ConfirmarSalida();
    // The closing question: true when the window may close (nothing changed, "Sí", or "No").
    bool mayDropOrSaveChanges();
    void Deshacer();

    Session& session_;
    Conexion::PooledConnection cnn_;
    // The window's transaction on cnn_ from its load to its close, empty when none could begin.
    std::optional<db::TransactionGuard> transaccion_;
    const int intBarra;
    bool booModificado = false;
    // The codes of the user's rows on both toolbars, as the last filling of the toolbar's list found them:
    // a functionality on either toolbar is not offered.
    QSet<QString> filasUsuario_;
};

} // namespace dovra
