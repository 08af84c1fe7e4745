#pragma once

#include <foundation/window_base.h>

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

namespace dovra {
struct Session;
}

namespace dovra::reports {

class Imprimir;
class PropietarioInforme;

// How the user left the printer choice: "Imprimir", "Vista" or cancelled (its button, Escape, close box).
enum class PrintChoice { Printer, Preview, Cancel };

// "Imprimir": the choice every report starts with. It lists the printers, preselects the program's
// current printer, offers the logo and the print quality, which it remembers per user, and answers
// choice(); unless cancelled, it leaves the report page state of the engine set for the run.
class SeleccionImpresora final : public WindowBase<QDialog> {
    Q_OBJECT
public:
    SeleccionImpresora(Session& session, Imprimir& imp, QWidget* parent = nullptr);

    PrintChoice choice() const { return choice_; }

    QListWidget* lvwVista;
    QLabel* labNombre;
    QLabel* labUbicacion;
    QCheckBox* chkLogo;
    QComboBox* cmbCalidad;
    QPushButton* BotImprimir;
    QPushButton* botVista;
    QPushButton* BotCancelar;
    QMenu* mnuEdicion;
    QAction* mnuImprimir;
    QAction* mnuPredet;

    // Set by a click on a printer; a double-click prints only after one.
    bool booElementoPulsado = false;

    // Roles of a printer item's port and of the key of its picture ("P" the current printer, "N" another).
    static constexpr int kUbicacion = Qt::UserRole;
    static constexpr int kClaveIcono = Qt::UserRole + 1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConstruirListaImpresoras();
    void EstablecerImpresoraPredeterminada();
    void ObtenerEstadoImpresion();
    void GrabarEstadoImpresion();
    void LanzarImpresion();
    void LanzarVistaPreliminar();
    void PulsarImprimir();
    void PulsarVista();
    void MostrarSeleccion();
    void PulsarElemento();
    void DobleClic();
    void AbrirMenu(const QPoint& posicion);

    Session& session_;
    Imprimir& imp_;
    PrintChoice choice_ = PrintChoice::Cancel;
};

// The print command of a report window: the printer choice and, unless it is cancelled, the report of
// `informe` on the chosen printer or in the preview, in place of any preview open before.
void ImprimirConSeleccion(Session& session, Imprimir& imp, PropietarioInforme& informe, QWidget* ventana);

} // namespace dovra::reports
