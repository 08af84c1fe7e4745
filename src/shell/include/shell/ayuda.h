#pragma once

#include <foundation/ayudas.h>
#include <foundation/window_base.h>

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;

namespace dovra::db {
class Connection;
}

namespace dovra {

// "Ayuda": the help viewer. Its page area shows one help page; its side panel offers the topics as a
// contents tree built from the functionality catalogue, grouped by module, and as a search for the pages
// that hold every word typed. Each request opens a viewer of its own, which lives until the user closes it.
class Ayuda final : public WindowBase<QDialog>, public Ayudas::VisorAyuda {
    Q_OBJECT
public:
    // Reads the catalogue through the session's main connection.
    explicit Ayuda(db::Connection& cnnConexion);

    // The side panel: 0 hidden, 1 on its contents tab, 2 on its search tab.
    int intEstado = 0;

    // Loads the page of a help key. A key without a page leaves the page shown; a page that cannot be read
    // shows "Error.rtf" instead.
    void CargarTema(const QString& strFunc) override;
    QDialog& ventana() override { return *this; }
    void setEstado(int estado) override { intEstado = estado; }

    QFrame* fmePestanas;
    QLabel* picTemas;
    QLabel* picBusqueda;
    QFrame* fmeTemas;
    QTreeWidget* tvwVista;
    QFrame* fmeBusqueda;
    QLineEdit* txtBusqueda;
    QLabel* imgBuscar;
    QTreeWidget* lvwVista;
    QFrame* fmeBanda;
    QLabel* imgOcultar;
    QTextBrowser* rtbAyuda;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConstruirPanel();
    void ConstruirBusqueda();
    // The controls that take the keyboard: the window sees their keys before they do.
    bool esControlConTeclado(const QObject* control) const;
    bool teclaPrevia(const QKeyEvent& key);
    void mostrarPestanas(const QString& temas, const QString& busqueda);

    void CargarArbolTemas();
    bool CargarPagina(const QString& nombre);
    void CargarPaginaError();
    void MostrarPanel();
    void ColocarControles();
    void AlternarPanel();
    void MostrarPestanaTemas();
    void MostrarPestanaBusqueda();
    void BuscarTemas();

    db::Connection& cnnConexion_;
    bool booPrimeraActivacion = true;
};

} // namespace dovra
