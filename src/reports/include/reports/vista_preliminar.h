#pragma once

#include <foundation/window_base.h>

#include <QImage>
#include <QWidget>

class QAction;
class QMenu;
class QScrollBar;
class QToolButton;

namespace dovra::reports {

class Imprimir;
class PaginaPreliminar;

// "Vista preliminar": one page of the current report at a time on a white A4 surface, with paging,
// a zoom between two sizes, scrolling of the zoomed page and printing of the whole report. It keeps
// no pages: every page change, zoom and print runs the report of its owner again.
class VistaPreliminar : public WindowBase<QWidget> {
    Q_OBJECT

public:
    // Heights of the page on screen, in twips.
    static constexpr int kAlturaNormal = 8500;
    static constexpr int kAlturaZoom = 15943;

    explicit VistaPreliminar(Imprimir& motor);

    // Size of the page surface, in device-independent pixels.
    QSize TamanoPagina() const;
    // Shows the page a preview run drew, and the window with it.
    void PresentarPagina(const QImage& pagina);

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void ConstruirBotones();
    void ConstruirMenu();
    void EstablecerZoom(int lonAltura);
    void AlternarZoom();
    void MostrarPagina();
    void ActualizarBotones();
    void ImprimirInformeCompleto();
    void PaginaAnterior();
    void PaginaSiguiente();
    void Desplazar(int valor);

    Imprimir& motor_;
    PaginaPreliminar* picOut_ = nullptr;
    QWidget* picBotones_ = nullptr;
    QToolButton* botImprimir_ = nullptr;
    QToolButton* botAumentar_ = nullptr;
    QToolButton* botAnterior_ = nullptr;
    QToolButton* botSiguiente_ = nullptr;
    QToolButton* botSalir_ = nullptr;
    QScrollBar* scrVert_ = nullptr;
    QMenu* mnuEdicion_ = nullptr;
    QAction* mnuImprimir_ = nullptr;
    QAction* mnuAumentar_ = nullptr;
    QAction* mnuSiguiente_ = nullptr;
    QAction* mnuAnterior_ = nullptr;
};

} // namespace dovra::reports
