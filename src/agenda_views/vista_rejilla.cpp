/*
 * Shows the annotations of a run of days in a table and lets the user open, add and delete them by
 * button, menu or key. Rellenar is the one path from the database to the table: periodo() and
 * consulta() settle what is read, and the heads, the annotations and their occurrences then go to
 * the table's model. A change handed to ActualizarLista waits in reportada_ and is merged into
 * what the next fill reads. That fill also rebuilds periodicas_, which a later deletion looks up.
 */
#include <agenda_views/vista_rejilla.h>

#include <agenda_views/rejilla_agenda.h>
#include <agenda_views/vista_imagenes.h>

#include <foundation/ficheros.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/twips.h>

#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QStyle>
#include <QTableView>

namespace dovra::Agenda {
namespace {

// In twips: buttons 375 high, placed every 480 from the top of the grid, which leaves 105 between
// two of them.
constexpr int kAltoBoton = 375;
constexpr int kPasoBoton = 480;
const QString kErrorRefresco =
    QStringLiteral("Error de base de datos. Se ha producido un error al refrescar el listado.");

} // namespace

// Counts the columns, blank heads included, so it may exceed the number of real days.
int Period::days() const {
    return int(headers.size());
}

// The last day whose head has text. With 31 heads from 1 February and the last three blank, it is
// 28 February; with no head filled it is the first day.
QDate Period::last() const {
    QDate ultimo = first;
    for (int dia = 0; dia < days(); ++dia) {
        if (!headers[dia].isEmpty()) {
            ultimo = first.addDays(dia);
        }
    }
    return ultimo;
}

VistaRejilla::VistaRejilla(Session& session, WindowSetup setup, QString funcionalidad, GridLayout layout)
    : VistaBase(session, std::move(setup), std::move(funcionalidad)), layout_(std::move(layout)) {
    addTitleBand(layout_.title, ImagenesVistas::Titulo(layout_.titlePicture));
    rejilla_ = new RejillaAgenda(this);
    fxgVista = new QTableView(this);
    fxgVista->setObjectName(QStringLiteral("fxgVista"));
    fxgVista->setModel(rejilla_);
    fxgVista->setGeometry(
        twipsRect(layout_.grid.left(), layout_.grid.top(), layout_.grid.width(), layout_.grid.height()));
    fxgVista->setSelectionMode(QAbstractItemView::ContiguousSelection);
    fxgVista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fxgVista->setIconSize(QSize(16, 16));
    fxgVista->setWordWrap(false);
    QFont letra = fxgVista->font();
    letra.setPointSizeF(8.25);
    fxgVista->setFont(letra);
    for (QHeaderView* cabecera : {fxgVista->horizontalHeader(), fxgVista->verticalHeader()}) {
        cabecera->setFont(letra);
        cabecera->setHighlightSections(false);
        // The user cannot drag the sections, so the widths against which mostrarDias measures the
        // heads stay those of the layout.
        cabecera->setSectionResizeMode(QHeaderView::Fixed);
    }
    fxgVista->verticalHeader()->setFixedWidth(twips(600));
    // Lowers the style's own minimum, which could be wider than a narrow day column.
    fxgVista->horizontalHeader()->setMinimumSectionSize(1);
    fxgVista->horizontalHeader()->setDefaultSectionSize(twips(layout_.dayColumnWidth));
    fxgVista->setContextMenuPolicy(Qt::CustomContextMenu);
    // The table has the focus while the user moves about in it, so its keys are caught here before
    // it acts on them.
    fxgVista->installEventFilter(this);
    connect(fxgVista, &QTableView::doubleClicked, this, [this] { AbrirDetalle(); });
    // Needs the table to exist already, since the menu is connected to it.
    addButtons();
    addHelpPicture();
    addHint(layout_.grid.left(), 5400);
}

VistaRejilla::~VistaRejilla() = default;

void VistaRejilla::addButtons() {
    const auto boton = [this](const char* nombre, const char* imagen, const char* texto, int paso) {
        return addPictureButton(
            *this, QLatin1String(nombre),
            picturePath(ImagenesVistas::kCarpeta, QStringLiteral("botones/%1").arg(QLatin1String(imagen))),
            QString::fromUtf8(texto),
            twipsRect(layout_.buttonsLeft, layout_.grid.top() + paso * kPasoBoton, 1335, kAltoBoton));
    };
    botDetalle = boton("botDetalle", "detalle", " Mostrar detalle de la anotación seleccionada ", 0);
    botNuevo = boton("botNuevo", "nuevo", " Nueva anotación ", 1);
    BotBorrar = boton("BotBorrar", "borrar", " Borrar anotaciones seleccionadas ", 2);
    BotCancelar = boton("BotCancelar", "salir", layout_.exitToolTip, 3);
    connect(botDetalle, &QPushButton::clicked, this, [this] { AbrirDetalle(); });
    connect(botNuevo, &QPushButton::clicked, this, [this] { NuevoRegistro(); });
    connect(BotBorrar, &QPushButton::clicked, this, [this] { BorrarAnotaciones(); });
    connect(BotCancelar, &QPushButton::clicked, this, &QWidget::close);

    mnuEdicion = new QMenu(QStringLiteral("Edición"), this);
    mnuEdicion->setObjectName(QStringLiteral("mnuEdicion"));
    // The object name matters beyond looks: accesoLeido finds the actions by it.
    const auto item = [this](const char* nombre, const char* texto, auto accion) {
        QAction* elemento = mnuEdicion->addAction(QString::fromUtf8(texto));
        elemento->setObjectName(QLatin1String(nombre));
        connect(elemento, &QAction::triggered, this, accion);
        return elemento;
    };
    mnuEdicion->setDefaultAction(item("mnuModificar", "Detalle ...", [this] { AbrirDetalle(); }));
    item("mnuNuevo", "Nuevo ...", [this] { NuevoRegistro(); });
    item("mnuBorrar", "Borrar", [this] { BorrarAnotaciones(); });
    // A scrolling view gives this position relative to its viewport, not to its frame and headers,
    // so it is mapped from there.
    connect(fxgVista, &QTableView::customContextMenuRequested, this,
            [this](const QPoint& en) { mnuEdicion->popup(fxgVista->viewport()->mapToGlobal(en)); });
}

// Without write access only opening and leaving remain: the exit button moves up from the fourth
// place to the second, left empty by botNuevo. The Insert and Delete keys do not pass through
// these buttons, so eventFilter tests the access again.
void VistaRejilla::accesoLeido() {
    if (!accesoEscritura()) {
        botNuevo->hide();
        BotBorrar->hide();
        BotCancelar->move(BotCancelar->x(), botNuevo->y());
        for (const char* nombre : {"mnuNuevo", "mnuBorrar"}) {
            mnuEdicion->findChild<QAction*>(QLatin1String(nombre))->setVisible(false);
        }
    }
}

// A day's head that its column cannot show on one line goes on two, the day's name over its number; the
// heads' letter gets smaller while one is still cut (the month's 31 columns).
void VistaRejilla::mostrarDias(const Period& periodo) {
    QHeaderView& cabeceras = *fxgVista->horizontalHeader();
    // Measures the head the model holds now, in the header's present font; the model must
    // therefore have the texts before this is asked.
    const auto cortada = [&cabeceras](int dia) {
        return cabeceras.sectionSizeHint(dia) > cabeceras.sectionSize(dia);
    };
    rejilla_->setDays(periodo.first, periodo.headers);
    QStringList textos = periodo.headers;
    bool partidas = false;
    for (int dia = 0; dia < textos.size(); ++dia) {
        if (cortada(dia) && textos[dia].contains(QLatin1Char(' '))) {
            // "Lun 12" becomes "Lun" over "12"; a head without a space stays on one line.
            textos[dia].replace(QLatin1Char(' '), QLatin1Char('\n'));
            partidas = true;
        }
    }
    if (partidas) {
        // The model still holds the one-line heads; the loop below must measure the split ones.
        rejilla_->setDays(periodo.first, textos);
    }
    constexpr double kLetraMenor = 6;
    QFont letra = cabeceras.font();
    // All heads share one font, so the size reached for one day carries on to the next. From 8.25
    // points it takes at most nine steps of 0.25 to reach 6, where a head still too wide stays
    // cut.
    for (int dia = 0; dia < textos.size(); ++dia) {
        while (cortada(dia) && letra.pointSizeF() > kLetraMenor) {
            letra.setPointSizeF(letra.pointSizeF() - 0.25);
            cabeceras.setFont(letra);
        }
    }
    // The heads' bar as tall as its heads, laid out at once.
    cabeceras.setMinimumHeight(cabeceras.sizeHint().height());
    fxgVista->doItemsLayout();
}

void VistaRejilla::Refrescar() {
    if (const db::Status status = Rellenar(); !status.ok()) {
        mostrarErrorTabla(status);
    }
}

// Fills as Refrescar does, but reports a failure with the listing's own message.
void VistaRejilla::RefrescarListado() {
    if (const db::Status status = Rellenar(); !status.ok()) {
        Ficheros::MostrarError(this, true, kErrorRefresco, status);
    }
}

// Reads and draws the whole period again. A failed step skips the later readings but not the
// drawing, and there is no early return, so the pointer is set back on failure too and the caller
// gets the status to report.
db::Status VistaRejilla::Rellenar() {
    setBusyPointer();
    const Period periodo = this->periodo();
    mostrarDias(periodo);
    const QDate ultimo = periodo.last();
    // The query's second date is the day after the last: for 1 to 28 February it gets 1 March.
    // Ocurrencias, further down, takes the last day itself.
    const ViewQuery consulta = this->consulta(periodo.first, ultimo.addDays(1));
    std::vector<Anotacion> anotaciones;
    Catalogues catalogos;
    db::Status status = LeerCatalogos(connection(), catalogos);
    if (status.ok()) {
        status = LeerAnotacionesVista(connection(), consulta, anotaciones);
    }
    // After a failed reading the report is left alone, for the next fill to merge.
    if (status.ok() && reportada_) {
        bool muestra = Visible(consulta, reportada_->anotacion);
        bool guardada = true;
        if (muestra && !reportada_->borrada) {
            // One deleted since it was reported, at any workstation, is no longer drawn.
            status = ExisteAnotacion(connection(), reportada_->anotacion.codigo, guardada);
        }
        bool encontrada = false;
        anotaciones = ConReportada(std::move(anotaciones), *reportada_, muestra && guardada, encontrada);
        // The report is dropped once the reading has it, or when it tells of a deletion or its
        // annotation is no longer stored. Otherwise it is kept, and merged again at the next fill.
        if (encontrada || reportada_->borrada || !guardada) {
            reportada_.reset();
        }
    }
    periodicas_.clear();
    for (const Anotacion& anotacion : anotaciones) {
        periodicas_.insert(anotacion.codigo, anotacion.periodica());
    }
    const Holidays dias = festivos(status);
    rejilla_->fill(anotaciones, Ocurrencias(anotaciones, periodo.first, ultimo, dias), catalogos.pictures);
    // Every fill puts the current cell back at the top left, so callers cannot count on the former
    // selection.
    fxgVista->setCurrentIndex(rejilla_->index(0, 0));
    setDefaultPointer();
    return status;
}

void VistaRejilla::focusView() {
    fxgVista->setFocus();
}

// Goes by the current cell, not the selection: with several cells selected, one annotation is
// opened.
void VistaRejilla::AbrirDetalle() {
    const QModelIndex actual = fxgVista->currentIndex();
    AbrirAnotacionVista(rejilla_->code(actual.row(), actual.column()));
}

void VistaRejilla::NuevoRegistro() {
    NuevaAnotacionVista(diaNuevo());
}

// An annotation may fill several selected cells, so each code is taken once: cells with 7, 0, 7
// and 9 give 7 and 9. One periodic annotation among them is enough to set the flag passed to
// BorrarVista.
void VistaRejilla::BorrarAnotaciones() {
    QList<qint32> codigos;
    QSet<qint32> vistos;
    bool periodicas = false;
    for (const QModelIndex& celda : fxgVista->selectionModel()->selectedIndexes()) {
        const qint32 codigo = rejilla_->code(celda.row(), celda.column());
        if (codigo > 0 && !vistos.contains(codigo)) {
            vistos.insert(codigo);
            codigos << codigo;
            periodicas = periodicas || periodicas_.value(codigo);
        }
    }
    const std::optional<QList<qint32>> borradas = BorrarVista(codigos, periodicas);
    // No list means nothing to follow up: table and selection stay as they are.
    if (!borradas) {
        return;
    }
    // Before the refill, so that a waiting report of a deleted annotation is not merged into it.
    olvidar(*borradas);
    Refrescar();
    focusView();
}

// Keeps one report, a newer one replacing the older. If the view is not loaded yet, the report
// waits for the first fill.
void VistaRejilla::ActualizarLista(const Anotacion& anotacion, bool booBorrado) {
    reportada_ = Reported{anotacion, booBorrado};
    if (cargado()) {
        Refrescar();
    }
}

void VistaRejilla::AnotacionesBorradas(const QList<qint32>& codigos) {
    olvidar(codigos);
    if (cargado()) {
        Refrescar();
    }
}

void VistaRejilla::olvidar(const QList<qint32>& codigos) {
    if (reportada_ && codigos.contains(reportada_->anotacion.codigo)) {
        reportada_.reset();
    }
}

// Answering true keeps the key from the table, which would otherwise use Space for its selection.
// Insert and Delete are swallowed even without write access, when they do nothing.
bool VistaRejilla::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fxgVista && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Space:
            AbrirDetalle();
            return true;
        case Qt::Key_Insert:
            if (accesoEscritura()) {
                NuevoRegistro();
            }
            return true;
        case Qt::Key_Delete:
            if (accesoEscritura()) {
                BorrarAnotaciones();
            }
            return true;
        default:
            break;
        }
    }
    return VistaBase::eventFilter(watched, event);
}

} // namespace dovra::Agenda
