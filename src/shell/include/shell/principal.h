#pragma once

#include <db/connection.h>
#include <db/status.h>
#include <foundation/window_base.h>

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QSessionManager;
class QTimer;
class QToolBar;

namespace dovra {

struct Session;
class BandaBarras;
class PanelMenus;

// "Menú Principal": the user's way into every functionality. It offers the same functionality codes three
// ways, the menu bar, the column of top-level groups with the secondary list beside it, and toolbars 1 and 2,
// and hands the chosen code to the dispatcher. Loaded hidden at start-up; each login hands it the session,
// restores the user's layout and shows it; its first activation builds the menus, toolbars and timers.
// The close box only hides it; its unload closes every other window and ends the session.
class Principal final : public WindowBase<QMainWindow> {
    Q_OBJECT
public:
    // Loads the window hidden (running its load) unless it is loaded, and returns it.
    static Principal& cargar();
    static Principal* cargado();

    // The module (0 or 1) whose menus are shown.
    int intModuloActual = 0;
    // The toolbar (1 or 2) being customised.
    int intBarra = 0;
    // Kind and key of the next alert window, set by the alert polls.
    QVariant strTipoAviso;
    QVariant strCodigoAviso;

    // Fills the toolbars, restores the user's layout and shows the window.
    void EstablecerPropiedadesUsuario(Session& session);
    // Fills the secondary list with the functionalities under a group or item code; a failure is told, and
    // answered.
    db::Status CargarSubMenu(const QString& strCodFun);
    // Leaves the program: unloads the main window, which ends the program unless a window refuses.
    void SalirAplicacion();
    // Logs off: unloads the main window and, when no window is left, shows the login again.
    void CerrarSesion();
    // The unload: closes every other window, saves the layout and ends the session. False when a window
    // refused to close: then everything stays, the user logged in.
    // Whether the windows are asked their closing questions as the session ends: not where nobody may be
    // asked (the end of the desktop's session), where they close dropping what they hold.
    enum class Preguntas { Si, No };
    bool Descargar(bool cerrarLogin = true, Preguntas preguntas = Preguntas::Si);

    Session* session() const { return session_; }

    // The end of the desktop's session, from its manager's quit: true when it ends this session (once no
    // modal loop runs).
    bool terminarPorEscritorio();

    BandaBarras* cbrBarra;
    PanelMenus* picPrincipal;
    std::array<QLabel*, 14> imgMenu{};
    QListWidget* lvwSecundario;
    QFrame* frmModulo;
    std::array<QLabel*, 2> imgModulo{};
    QFrame* frmUsuario;
    QLabel* imgNombre;
    QLabel* labNombre;
    QLabel* picLogo;
    QLineEdit* txtVersion;
    QFrame* fmeCubre;
    QLabel* imgLinea;
    QTimer* Timer1;
    QTimer* Timer2;
    QTimer* Timer3;
    QTimer* Timer4;
    QTimer* Timer5;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Principal();
    ~Principal() override;
    void load();
    void crearBarraVista();
    void PrimeraActivacion();
    db::Result<int> ContarModulos();
    db::Status activarAvisos();
    // A resize lays the panels out at once and reads the selected group's side list again once it has been
    // handled (a burst of resizes reads it once): nothing that may wait or tell runs inside a resize.
    void redimensionar();
    void recargarSubMenu();

    // The session's load: the parts that read the database, in the order they are loaded. The toolbars and
    // the layout come before the window shows, the rest at its first activation; the menus of a module the
    // user switches to are a part of their own. The first part that meets another workstation's write stops
    // the load with one lock message for that write (a later write, met once a part has loaded since, is told
    // again); the parts left are loaded by a retry, which waits for no write of another.
    enum class LoadPart { Toolbars, Layout, Menus, Module, UserName, Polls, PrintLogo, PrintParameters };
    void loadPending(LoadPart last);
    db::Status loadPart(LoadPart part);
    void retryLoad();
    // Whether a failure is the load's to tell: another workstation's write met while the load runs.
    bool leftToTheLoad(const db::Status& status) const;
    // Tells a failure of a read with the window's text, unless it is the load's to tell; answers it.
    db::Status tellFailure(const QString& message, const db::Status& status);
    // Shows a failure of the load: while it waits for the user, the retry's guard against waiting is lifted,
    // so that what he does meanwhile waits for another's write as his own actions do.
    void showLoadFailure(const std::function<void()>& show);

    // Modules and menus.
    db::Status cargarModulosIniciales();
    db::Status CargarModulo(int intModulo);
    // The user switches to a module: its menus are loaded as a part of the load.
    void cambiarModulo(int intModulo);
    db::Status CargarMenus(int intModulo);
    db::Status cargarGrupos(int intModulo);
    void OcultarMenus();
    bool anadirElementoMenu(const QString& code, const QString& caption, bool dots, bool separator);
    void seleccionarGrupo(int place);
    void teclaPanel(int key);
    // Who reads the side list: the user (a click, a key, the first activation), whose read waits for
    // another's write and tells what fails; or the reload after a resize, which asked nothing of the file: it
    // waits for no write, and one it meets leaves the rows shown as they are, told nothing.
    enum class SubMenuLoad { Asked, AfterResize };
    db::Status cargarSubMenu(const QString& strCodFun, SubMenuLoad load);

    // Toolbars and status area.
    db::Status CargarBarraEstado();
    db::Status CargarBarras();
    db::Status CopiarBarrasPredeterminadas();
    void pulsarVista(const QString& key);
    void aplicarAlineacion(int alineacion);
    void aplicarVista(int vista);
    void ajustarCeldas();
    void personalizarBarra(int barra);

    // Layout of the user.
    db::Status aplicarDisenoGuardado();
    db::Status restaurarDiseno(Qt::WindowState& estado);
    void GuardarPropiedadesUsuario();

    // Panels, group pictures and the print logo.
    db::Status CargarLogotipo();
    void RedimensionarPaneles(int intAltoBarra);
    void MarcarMenu(const QString& strEstado, int intIndice);
    void DesmarcarMenus(int intExcepto);

    // Logo animation and the close-box notice.
    void animarLogo();
    void MostrarAvisoMinimizado();

    // Unload. Closes every other window of the session; `rehusable`: a window that keeps the session
    // (its user cancelled its question, or its save failed) stops it before anything is closed.
    bool cerrarOtrasVentanas(bool rehusable);
    QList<QPointer<QWidget>> ventanasDeSesion() const;
    bool preguntarAntesDeCerrar();
    // Whether the session waits for its user: the questions of an end under way, or the loop of a modal
    // window of the session that runs (a menu's aside), its window shown or not.
    bool esperaAlUsuario() const;
    bool sesionEnUso();
    void pausarSondeos(bool pausados);
    void seguirSesionEscritorio();
    void guardarParaEscritorio(QSessionManager& manager);
    void ocultar();
    void lanzar(const QString& code);

    Session* session_ = nullptr;
    bool booPrimeraActivacion = true;
    // A reload of the side list is queued after a resize.
    bool recargaPendiente_ = false;
    // The user's layout has been read and applied: from then on it may be saved. A layout that could not be
    // read is never written over.
    bool disenoRestaurado_ = false;
    // The window state the user's layout asks for, once read.
    Qt::WindowState estadoGuardado_ = Qt::WindowNoState;
    // The parts of the session's load still to load, in order.
    QList<LoadPart> pendingParts_;
    bool loading_ = false;
    // A lock stopped the load: its parts wait for the retry.
    bool loadStopped_ = false;
    // The write that stopped the load has been told, and no part has loaded since.
    bool lockTold_ = false;
    QTimer* loadRetry_;
    // Held while the retry runs: its parts give up at once at another's write.
    std::optional<db::NoBusyWait> retryWithoutWaiting_;
    // The module the user switched to, for the part that loads its menus.
    int moduloElegido_ = 0;
    bool descargando_ = false;
    bool preguntando_ = false;
    // The desktop's quit came: the session ends once the modal loops have returned, and nothing more of
    // its load shows.
    bool finEscritorio_ = false;
    QList<QTimer*> sondeosPausados_;
    QString claveGuardado_;
    int intModulos = 0;
    int intMenuActual = 999;
    int intAlineacion = 2;
    int intVista = 0;
    int intFotogramaLogo = 1;
    int intSentidoLogo = 1;
    std::array<QString, 14> strMenuNivel1;
    std::array<QString, 14> strEstadoMenu;
    QList<QPixmap> fotogramas_;
};

} // namespace dovra
