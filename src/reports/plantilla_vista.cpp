#include <reports/plantilla_vista.h>

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

namespace dovra::reports {

namespace {

constexpr int kRolClave = Qt::UserRole;

bool esTeclaDeLaVentana(const QKeyEvent& tecla) {
    switch (tecla.key()) {
    case Qt::Key_Space:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
        return true;
    case Qt::Key_E:
        return tecla.modifiers() & Qt::ControlModifier;
    default:
        return false;
    }
}

} // namespace

// Writes an edited label only when the window takes the new text.
class VistaPlantillas::Delegado final : public QStyledItemDelegate {
public:
    explicit Delegado(VistaPlantillas& vista) : QStyledItemDelegate(&vista), vista_(vista) {}

    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override {
        const auto* linea = qobject_cast<QLineEdit*>(editor);
        if (!linea || !vista_.validador_) {
            return;
        }
        if (vista_.validador_(vista_.posicionEn(indice), linea->text())) {
            modelo->setData(indice, linea->text(), Qt::EditRole);
        }
    }

private:
    VistaPlantillas& vista_;
};

VistaPlantillas::VistaPlantillas(QWidget* parent, bool seleccionMultiple) : QWidget(parent) {
    setObjectName(QStringLiteral("lvwVista"));
    modelo_ = new QStandardItemModel(0, 1, this);
    modelo_->setHorizontalHeaderLabels({QStringLiteral("Nombre")});
    orden_ = new QSortFilterProxyModel(this);
    orden_->setSourceModel(modelo_);
    orden_->setSortLocaleAware(true);
    orden_->setSortCaseSensitivity(Qt::CaseInsensitive);
    orden_->setDynamicSortFilter(true);

    pila_ = new QStackedWidget(this);
    auto* disposicion = new QVBoxLayout(this);
    disposicion->setContentsMargins(0, 0, 0, 0);
    disposicion->addWidget(pila_);

    iconos_ = new QListView(pila_);
    iconos_->setObjectName(QStringLiteral("lvwVistaIconos"));
    iconos_->setModel(orden_);
    iconos_->setMovement(QListView::Static);
    iconos_->setResizeMode(QListView::Adjust);
    iconos_->setWrapping(true);
    informe_ = new QTreeView(pila_);
    informe_->setObjectName(QStringLiteral("lvwVistaInforme"));
    informe_->setModel(orden_);
    informe_->setSelectionModel(iconos_->selectionModel());
    informe_->setRootIsDecorated(false);
    informe_->setUniformRowHeights(true);
    informe_->header()->setSectionsClickable(true);
    informe_->header()->setStretchLastSection(true);
    connect(informe_->header(), &QHeaderView::sectionClicked, this, &VistaPlantillas::OrdenarPorCabecera);

    const auto modo =
        seleccionMultiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    for (QAbstractItemView* vista :
         {static_cast<QAbstractItemView*>(iconos_), static_cast<QAbstractItemView*>(informe_)}) {
        vista->setSelectionMode(modo);
        prepararVista(*vista);
        pila_->addWidget(vista);
    }
    EstablecerVista(Vista::Iconos);
}

void VistaPlantillas::prepararVista(QAbstractItemView& vista) {
    vista.setEditTriggers(QAbstractItemView::NoEditTriggers);
    vista.setItemDelegate(new Delegado(*this));
    vista.installEventFilter(this);
    vista.viewport()->installEventFilter(this);
    connect(&vista, &QAbstractItemView::clicked, this, &VistaPlantillas::elementoPulsado);
}

bool VistaPlantillas::eventFilter(QObject* objeto, QEvent* evento) {
    QAbstractItemView* vista = vistaActiva();
    if (objeto == vista->viewport()) {
        if (evento->type() == QEvent::MouseButtonDblClick) {
            emit dobleClic();
        } else if (evento->type() == QEvent::MouseButtonRelease) {
            const auto* raton = static_cast<QMouseEvent*>(evento);
            if (raton->button() == Qt::RightButton) {
                const QModelIndex indice = vista->indexAt(raton->position().toPoint());
                if (indice.isValid() && !vista->selectionModel()->isSelected(indice)) {
                    vista->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect);
                }
                emit menuPedido(raton->globalPosition().toPoint());
                return true;
            }
        }
    } else if (objeto == vista && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (esTeclaDeLaVentana(*tecla)) {
            emit teclaPulsada(tecla->key(), tecla->modifiers());
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void VistaPlantillas::Limpiar() {
    modelo_->removeRows(0, modelo_->rowCount());
}

void VistaPlantillas::Anadir(const QString& clave, const QString& texto, const QIcon& imagen) {
    auto* elemento = new QStandardItem(imagen, texto);
    elemento->setData(clave, kRolClave);
    elemento->setEditable(bool(validador_));
    modelo_->appendRow(elemento);
}

void VistaPlantillas::Quitar(int posicion) {
    const QModelIndex indice = orden_->mapToSource(orden_->index(posicion, 0));
    if (indice.isValid()) {
        modelo_->removeRow(indice.row());
    }
}

int VistaPlantillas::Cantidad() const {
    return orden_->rowCount();
}

QString VistaPlantillas::Clave(int posicion) const {
    return orden_->index(posicion, 0).data(kRolClave).toString();
}

QString VistaPlantillas::Texto(int posicion) const {
    return orden_->index(posicion, 0).data(Qt::DisplayRole).toString();
}

int VistaPlantillas::Posicion(const QString& clave) const {
    for (int posicion = 0; posicion < Cantidad(); ++posicion) {
        if (Clave(posicion) == clave) {
            return posicion;
        }
    }
    return -1;
}

int VistaPlantillas::posicionEn(const QModelIndex& indice) const {
    return indice.isValid() ? indice.row() : -1;
}

bool VistaPlantillas::Seleccionado(int posicion) const {
    return iconos_->selectionModel()->isSelected(orden_->index(posicion, 0));
}

int VistaPlantillas::Elegido() const {
    const QModelIndex actual = iconos_->selectionModel()->currentIndex();
    if (actual.isValid() && iconos_->selectionModel()->isSelected(actual)) {
        return actual.row();
    }
    for (int posicion = 0; posicion < Cantidad(); ++posicion) {
        if (Seleccionado(posicion)) {
            return posicion;
        }
    }
    return -1;
}

void VistaPlantillas::Seleccionar(int posicion) {
    iconos_->selectionModel()->setCurrentIndex(orden_->index(posicion, 0),
                                               QItemSelectionModel::ClearAndSelect);
}

void VistaPlantillas::SeleccionarTodo() {
    vistaActiva()->selectAll();
}

void VistaPlantillas::InvertirSeleccion() {
    for (int posicion = 0; posicion < Cantidad(); ++posicion) {
        iconos_->selectionModel()->select(orden_->index(posicion, 0), QItemSelectionModel::Toggle);
    }
}

void VistaPlantillas::EstablecerVista(Vista vista) {
    vista_ = vista;
    if (vista == Vista::Informe) {
        pila_->setCurrentWidget(informe_);
        return;
    }
    const bool grandes = vista == Vista::Iconos;
    iconos_->setViewMode(grandes ? QListView::IconMode : QListView::ListMode);
    iconos_->setIconSize(grandes ? QSize(48, 48) : QSize(16, 16));
    iconos_->setWordWrap(grandes);
    aplicarDisposicion();
    pila_->setCurrentWidget(iconos_);
}

void VistaPlantillas::Alinear(Alineacion alineacion) {
    alineacion_ = alineacion;
    aplicarDisposicion();
}

// Large and small icons follow the alignment (rows along the top, or columns down the left edge); the
// list always runs down in columns.
void VistaPlantillas::aplicarDisposicion() {
    const bool enFilas = vista_ != Vista::Lista && alineacion_ == Alineacion::Arriba;
    iconos_->setFlow(enFilas ? QListView::LeftToRight : QListView::TopToBottom);
    iconos_->setWrapping(true);
    iconos_->setGridSize(vista_ == Vista::Iconos ? QSize(96, 84) : QSize());
    iconos_->setMovement(QListView::Static);
}

void VistaPlantillas::OrdenarPorCabecera() {
    const bool ascendente = orden_->sortColumn() >= 0 && orden_->sortOrder() == Qt::AscendingOrder;
    const Qt::SortOrder sentido = ascendente ? Qt::DescendingOrder : Qt::AscendingOrder;
    orden_->sort(0, sentido);
    informe_->header()->setSortIndicatorShown(true);
    informe_->header()->setSortIndicator(0, sentido);
}

QString VistaPlantillas::OrdenCabecera() const {
    if (orden_->sortColumn() < 0) {
        return {};
    }
    return orden_->sortOrder() == Qt::AscendingOrder ? QStringLiteral("A") : QStringLiteral("D");
}

void VistaPlantillas::PermitirEdicion(std::function<bool(int, const QString&)> validador) {
    validador_ = std::move(validador);
    const auto disparadores = QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed;
    iconos_->setEditTriggers(disparadores);
    informe_->setEditTriggers(disparadores);
    for (int fila = 0; fila < modelo_->rowCount(); ++fila) {
        modelo_->item(fila)->setEditable(true);
    }
}

void VistaPlantillas::EditarNombre() {
    const int posicion = Elegido();
    if (posicion >= 0 && validador_) {
        vistaActiva()->edit(orden_->index(posicion, 0));
    }
}

QAbstractItemView* VistaPlantillas::vistaActiva() const {
    if (vista_ == Vista::Informe) {
        return informe_;
    }
    return iconos_;
}

void VistaPlantillas::Enfocar() {
    vistaActiva()->setFocus();
}

QIcon ImagenPlantilla(const QString& clave) {
    QIcon imagen;
    for (const int lado : {16, 48}) {
        imagen.addFile(picturePath(kTemplatePictures, QStringLiteral("plantilla_%1_%2").arg(clave).arg(lado)),
                       QSize(lado, lado));
    }
    return imagen;
}

void AnadirMenusVista(QMenu& menu, VistaPlantillas& lista) {
    const auto accion = [](QMenu& submenu, const char* nombre, const QString& texto, auto&& efecto) {
        QAction* elemento = submenu.addAction(texto);
        elemento->setObjectName(QString::fromUtf8(nombre));
        QObject::connect(elemento, &QAction::triggered, &submenu, efecto);
    };
    QMenu* ver = menu.addMenu(QStringLiteral("Ver"));
    ver->setObjectName(QStringLiteral("mnuVer"));
    using V = VistaPlantillas::Vista;
    accion(*ver, "mnuInforme", QStringLiteral("Informe"), [&lista] { lista.EstablecerVista(V::Informe); });
    accion(*ver, "mnuIconos", QStringLiteral("Iconos"), [&lista] { lista.EstablecerVista(V::Iconos); });
    accion(*ver, "mnuLista", QStringLiteral("Lista"), [&lista] { lista.EstablecerVista(V::Lista); });
    accion(*ver, "mnuIconosPequeños", QStringLiteral("Iconos pequeños"),
           [&lista] { lista.EstablecerVista(V::IconosPequenos); });
    QMenu* alinear = menu.addMenu(QStringLiteral("Alinear"));
    alinear->setObjectName(QStringLiteral("mnuAlinear"));
    using A = VistaPlantillas::Alineacion;
    accion(*alinear, "mnuArriba", QStringLiteral("Alinear arriba"), [&lista] { lista.Alinear(A::Arriba); });
    accion(*alinear, "mnuIzquierda", QStringLiteral("Alinear a la izquierda"),
           [&lista] { lista.Alinear(A::Izquierda); });
}

} // namespace dovra::reports
