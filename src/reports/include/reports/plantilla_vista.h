#pragma once

#include <foundation/pictures.h>

#include <QIcon>
#include <QWidget>
#include <functional>

class QAbstractItemView;
class QLabel;
class QListView;
class QMenu;
class QSortFilterProxyModel;
class QStackedWidget;
class QStandardItemModel;
class QTreeView;

namespace dovra::reports {

// The list of templates of the template windows: one column "Nombre", shown as a report, as large or
// small icons or as a list, over one model and one selection. Positions count the items in the order
// they are shown, from 0.
class VistaPlantillas final : public QWidget {
    Q_OBJECT
public:
    enum class Vista { Informe, Iconos, Lista, IconosPequenos };
    enum class Alineacion { Arriba, Izquierda };

    VistaPlantillas(QWidget* parent, bool seleccionMultiple);

    void Limpiar();
    void Anadir(const QString& clave, const QString& texto, const QIcon& imagen);
    void Quitar(int posicion);
    int Cantidad() const;
    QString Clave(int posicion) const;
    QString Texto(int posicion) const;
    int Posicion(const QString& clave) const; // -1 when no item has the key

    bool Seleccionado(int posicion) const;
    // The selected item where the keyboard stands, else the first selected one; -1 without a selection.
    int Elegido() const;
    // Makes the item the only selected one and puts the keyboard on it.
    void Seleccionar(int posicion);
    void SeleccionarTodo();
    void InvertirSeleccion();

    void EstablecerVista(Vista vista);
    Vista vista() const { return vista_; }
    void Alinear(Alineacion alineacion);
    Alineacion alineacion() const { return alineacion_; }

    // Sorting by the column head: the first click sorts ascending, each further one the other way.
    void OrdenarPorCabecera();
    // "A" ascending, "D" descending, empty while unsorted.
    QString OrdenCabecera() const;

    // Editing the labels in place: validador answers whether a new text is taken; a refused edit keeps
    // the old text.
    void PermitirEdicion(std::function<bool(int posicion, const QString& texto)> validador);
    void EditarNombre();

    QAbstractItemView* vistaActiva() const;
    // Moves the keyboard focus to the list as shown.
    void Enfocar();

signals:
    void elementoPulsado();
    void dobleClic();
    // The right button was released over the list, after the selection rule of the popup menus: an
    // unselected item under the pointer becomes the only selection.
    void menuPedido(const QPoint& global);
    // Space, Delete, Insert and Ctrl+E, which the window acts on.
    void teclaPulsada(int tecla, Qt::KeyboardModifiers modificadores);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    class Delegado;

    void prepararVista(QAbstractItemView& vista);
    void aplicarDisposicion();
    int posicionEn(const QModelIndex& indice) const;

    QStandardItemModel* modelo_;
    QSortFilterProxyModel* orden_;
    QStackedWidget* pila_;
    QListView* iconos_;
    QTreeView* informe_;
    Vista vista_ = Vista::Iconos;
    Alineacion alineacion_ = Alineacion::Arriba;
    std::function<bool(int, const QString&)> validador_;
};

// The folder of the template windows' pictures.
inline const QString kTemplatePictures = QStringLiteral("templates");

// The picture of a template in the lists: "W" and "E" for Word and Excel templates, "WP" and "EP" for
// the default ones, at 48 and 16 pixels.
QIcon ImagenPlantilla(const QString& clave);

// The submenus "Ver" (mnuVer: mnuInforme, mnuIconos, mnuLista, mnuIconosPequeños) and "Alinear"
// (mnuAlinear: mnuArriba, mnuIzquierda) of the template lists' popup menus.
void AnadirMenusVista(QMenu& menu, VistaPlantillas& lista);

} // namespace dovra::reports
