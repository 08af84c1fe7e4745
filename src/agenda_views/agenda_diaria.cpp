/*
 * Shows one day's annotations as a list with commands, a legend and marks for recurring, warned,
 * noted and spoken ones. Refrescar reads catalogues and annotations, lets Ocurrencias decide which
 * fall on the chosen day, and turns each into a row through fila. Later changes reach the list row
 * by row through ActualizarLista and AnotacionesBorradas, without a full reload. The row's code is
 * the annotation's code as text, and it links the list to the database in both directions.
 */
#include <agenda_views/agenda_diaria.h>

#include <agenda/imagenes_agenda.h>
#include <agenda_views/agenda_ocurrencias.h>
#include <agenda_views/vista_imagenes.h>

#include <foundation/date_box.h>
#include <foundation/pointer.h>
#include <foundation/register_commands.h>
#include <foundation/register_list.h>
#include <foundation/selection_command.h>
#include <foundation/twips.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <array>

namespace dovra::Agenda {
namespace {

constexpr int kArriba = 1200;
// The column of the recurring mark.
constexpr int kColumnaPeriodica = 3;

// The marks of the last four columns: text, picture key, the legend's picture and its text.
struct Mark {
    // The text is both the cell's content and the key under which imagenes() stores the icon, so
    // the two must stay the same. The order of the entries is the order of the columns, the legend
    // and the flags in fila().
    const char* text;
    const char* picture;
    const char* legendPicture;
    const char* legend;
};
constexpr std::array<Mark, 4> kMarks{{{"P", "PER", "imgPer", "Anotación periódica"},
                                      {"A", "AVI", "imgAvi", "Anotación con aviso"},
                                      {"N", "NOT", "imgNot", "Anotación con notas"},
                                      {"V", "VOZ", "imgVoz", "Anotación de voz"}}};

WindowSetup preparacion() {
    return {.name = QStringLiteral("AgendaDiaria"),
            .caption = QStringLiteral("Agenda diaria"),
            .flags = kFixedWindow,
            .widthTwips = 9705,
            .heightTwips = 5730,
            .helpKey = QStringLiteral("AGE_DIA")};
}

QList<ListColumn> columnas() {
    QList<ListColumn> lista{{QStringLiteral("Hora"), QString(), 1000},
                            {QStringLiteral("Descripción"), QString(), 3510},
                            {QStringLiteral("Estado"), QString(), 1250}};
    // The marks follow three text columns, so they take columns 3 to 6. kColumnaPeriodica and the
    // printed report count on these positions.
    for (std::size_t i = 0; i < kMarks.size(); ++i) {
        lista.append({QString(), QString(), 300, ColumnKind::Picture});
    }
    return lista;
}

QHash<QString, QIcon> imagenes() {
    QHash<QString, QIcon> todas;
    // Category pictures are numbered from 1, and the key "CAT" plus the number is the one fila()
    // builds.
    for (int numero = 1; numero <= ImagenesAgenda::kCategorias; ++numero) {
        QIcon icono = ImagenesAgenda::CategoriaPequena(numero);
        // The icon carries both sizes, so that whoever draws it can take the one that fits.
        icono.addPixmap(ImagenesAgenda::CategoriaGrande(numero));
        todas.insert(QStringLiteral("CAT%1").arg(numero), icono);
    }
    for (const Mark& marca : kMarks) {
        todas.insert(QLatin1String(marca.text), ImagenesVistas::Marca(QLatin1String(marca.picture)));
    }
    return todas;
}

ListCommand orden(const char* name, const char* caption, const char* button, const char* toolTip,
                  const char* picture, bool changing, std::function<void()> run) {
    return ListCommand::command(ImagenesVistas::kCarpeta, name, caption, button, toolTip, picture, changing,
                                std::move(run));
}

} // namespace

AgendaDiaria* AgendaDiaria::Mostrar(Session& session, const QDate& dia) {
    return mostrarVista<AgendaDiaria>(session, dia);
}

AgendaDiaria::AgendaDiaria(Session& session) : VistaBase(session, preparacion(), QStringLiteral("AGE_DIA")) {
    addTitleBand(QStringLiteral("Agenda diaria"), ImagenesVistas::Titulo("titulo_diaria"));
    // The date is set before the signal is connected, so building the window doesn't start a
    // refresh while the list is still missing.
    dtpFecha = new DateBox(QDate::currentDate(), this);
    dtpFecha->setObjectName(QStringLiteral("dtpFecha"));
    dtpFecha->setGeometry(twipsRect(600, 720, 1455, 330));
    connect(dtpFecha, &QDateEdit::dateChanged, this, [this] { cambioPeriodo(); });
    addUserList(QRect(2400, 720, 3495, 315), QRect(2160, 750, 240, 240));

    // The list has to exist before addCommands, which binds the commands to it.
    lvwVista = new RegisterList(this, columnas(), true);
    lvwVista->setGeometry(twipsRect(600, kArriba, 7335, 4095));
    lvwVista->model().setImages(imagenes());
    // Column 0 holds the hour as "HH:mm". The leading zero makes the order of the texts the order
    // of the times: "09:30" comes before "10:00".
    lvwVista->keepSorted(0);
    addCommands();
    addLegend();
    addHelpPicture(twipsRect(9210, 5280, 285, 270));
}

AgendaDiaria::~AgendaDiaria() = default;

void AgendaDiaria::accesoLeido() {
    comandos_->setWriteAccess(accesoEscritura());
}

// Goes through the date box, whose dateChanged signal calls cambioPeriodo. Qt sends no signal when
// the date is already the one shown.
void AgendaDiaria::setDia(const QDate& dia) {
    dtpFecha->setDate(dia);
}

void AgendaDiaria::addCommands() {
    ListBehaviour comportamiento;
    comportamiento.commands = {
        orden("mnuModificar", "Detalle ...", "botDetalle", " Mostrar detalle de la anotación seleccionada ",
              "detalle", false, [this] { MostrarDetalle(); }),
        orden("mnuNuevo", "Nuevo ...", "botNuevo", " Nuevo elemento ", "nuevo", true,
              [this] { NuevoElemento(); }),
        orden("mnuBorrar", "Borrar", "BotBorrar", " Borrar elementos seleccionados ", "borrar", true,
              [this] { BorrarElementos(); }),
        ListCommand::separator(QStringLiteral("mnuSep1")),
        orden("mnuImprimir", "Imprimir ...", "BotImprimir", " Imprimir agenda ", "imprimir", false,
              [this] { LanzarInforme(); }),
        ListCommand::separator(QStringLiteral("mnuSep2")),
        ListCommand::selection(ListCommand::Kind::SelectAll, QStringLiteral("mnuTodo"),
                               QStringLiteral("Seleccionar todo")),
        ListCommand::selection(ListCommand::Kind::Invert, QStringLiteral("mnuInvertir"),
                               QStringLiteral("Invertir selección")),
        ListCommand::separator(QStringLiteral("mnuSep3")),
        orden("", "", "BotCancelar", " Salir de la agenda diaria ", "salir", false, [this] { close(); }),
    };
    const QString detalle = QStringLiteral("mnuModificar");
    // Keys, double click and the popup's default name commands by their menu name, so renaming one
    // above means changing it here too.
    comportamiento.keys = {{QKeyCombination(Qt::Key_Space), detalle},
                           {QKeyCombination(Qt::Key_Insert), QStringLiteral("mnuNuevo")},
                           {QKeyCombination(Qt::Key_Delete), QStringLiteral("mnuBorrar")},
                           {QKeyCombination(Qt::ControlModifier, Qt::Key_E), QStringLiteral("mnuTodo")}};
    comportamiento.popupDefault = detalle;
    comportamiento.doubleClick = detalle;
    comportamiento.firstButton = QRect(8160, kArriba, 1335, 375);
    comportamiento.viewButtons = QPoint(120, kArriba);
    comandos_ = new RegisterCommands(*this, *lvwVista, std::move(comportamiento));
}

void AgendaDiaria::addLegend() {
    // Spread a little wider than the list above, so that each text fits before the next picture.
    constexpr std::array<int, 4> kIzquierda{120, 2430, 4740, 7050};
    // Each text starts 300 twips after its picture and is 2010 wide, so the first ends at 120 +
    // 300 + 2010 = 2430, exactly where the second picture begins.
    for (std::size_t i = 0; i < kMarks.size(); ++i) {
        auto* imagen = new QLabel(this);
        imagen->setObjectName(QLatin1String(kMarks[i].legendPicture));
        imagen->setPixmap(ImagenesVistas::Marca(QLatin1String(kMarks[i].picture)).pixmap(16, 16));
        imagen->setGeometry(twipsRect(kIzquierda[i], 5400, 240, 240));
        auto* texto = new QLabel(QString::fromUtf8(kMarks[i].legend), this);
        texto->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        texto->setGeometry(twipsRect(kIzquierda[i] + 300, 5400, 2010, 240));
    }
}

// Builds the row from the annotation and the catalogues last read, so catalogos_ has to be filled
// first. A state missing from it shows as an empty cell.
ListRow AgendaDiaria::fila(const Anotacion& anotacion) const {
    // The category code is not the picture number: category 4 may have picture 7, giving the key
    // "CAT7". Without a category, or with one not in the catalogue, the number is 0 and the row
    // has no picture.
    const int icono = anotacion.categoria > 0 ? catalogos_.pictures.value(anotacion.categoria) : 0;
    const std::array<bool, 4> marcas{anotacion.periodica(), anotacion.aviso.has_value(),
                                     !anotacion.notas.isEmpty(), anotacion.voz > 0};
    ListRow row{QString::number(anotacion.codigo),
                icono > 0 ? QStringLiteral("CAT%1").arg(icono) : QString(),
                {anotacion.fecha().time.toString(QStringLiteral("HH:mm")), anotacion.descripcion,
                 catalogos_.states.value(anotacion.estado)}};
    for (std::size_t i = 0; i < marcas.size(); ++i) {
        row.cells << (marcas[i] ? QLatin1String(kMarks[i].text) : QString());
    }
    return row;
}

// Reads everything again for the chosen day. An error doesn't stop the fill: the list is loaded
// with whatever was read, so rows of the previous day never stay under the new date, and the error
// is told last, once the pointer is normal again.
void AgendaDiaria::Refrescar() {
    setBusyPointer();
    const QDate dia = dtpFecha->date();
    std::vector<Anotacion> anotaciones;
    db::Status status = LeerCatalogos(connection(), catalogos_);
    if (status.ok()) {
        status = LeerAnotacionesVista(connection(), consulta(dia, dia.addDays(1)), anotaciones);
    }
    std::vector<ListRow> filas;
    // The size is an index no annotation has, so the first occurrence is never taken for a repeat.
    std::size_t anterior = anotaciones.size();
    const Holidays dias = festivos(status);
    // A recurring annotation falls at most once on a day: one row each.
    for (const Occurrence& ocurrencia : Ocurrencias(anotaciones, dia, dia, dias)) {
        // Comparing with the previous one is enough, because Ocurrencias returns all the
        // occurrences of an annotation together.
        if (ocurrencia.annotation == anterior) {
            continue;
        }
        anterior = ocurrencia.annotation;
        filas.push_back(fila(anotaciones[ocurrencia.annotation]));
    }
    lvwVista->load(std::move(filas));
    setDefaultPointer();
    if (!status.ok()) {
        mostrarErrorTabla(status);
    }
}

void AgendaDiaria::focusView() {
    lvwVista->focusList();
}

void AgendaDiaria::MostrarDetalle() {
    const int elegida = lvwVista->current();
    // Nothing is opened when the list is empty or has no current row.
    if (lvwVista->count() == 0 || elegida < 0) {
        return;
    }
    AbrirAnotacionVista(lvwVista->code(elegida).toInt());
}

void AgendaDiaria::NuevoElemento() {
    NuevaAnotacionVista(dtpFecha->date());
}

// Deletes the selected annotations through BorrarVista and takes their rows out only when it
// returns true. Otherwise the list is left as it was.
void AgendaDiaria::BorrarElementos() {
    const QStringList elegidas = lvwVista->selectedCodes();
    QList<qint32> codigos;
    bool periodicas = false;
    for (const QString& codigo : elegidas) {
        codigos << codigo.toInt();
        // The mark's cell tells whether the annotation recurs, so no database read is needed. One
        // recurring annotation is enough to set the flag for the whole selection.
        periodicas = periodicas || !lvwVista->text(lvwVista->position(codigo), kColumnaPeriodica).isEmpty();
    }
    if (!BorrarVista(codigos, periodicas)) {
        return;
    }
    // Rows of annotations gone meanwhile leave the list too.
    SelectionEffects quitadas;
    for (const QString& codigo : elegidas) {
        quitadas.append({codigo, RowEffect::removed()});
    }
    showCommitted(this, *lvwVista, quitadas);
}

// Brings one saved or deleted annotation into the list. The row is removed first and put back only
// if the annotation still exists, may be seen by this user and falls on the day shown. An
// annotation moved to another day therefore simply leaves the list.
void AgendaDiaria::ActualizarLista(const Anotacion& anotacion, bool booBorrado) {
    const QString codigo = QString::number(anotacion.codigo);
    lvwVista->removeRow(codigo);
    const QDate dia = dtpFecha->date();
    if (booBorrado || !Visible(consulta(dia, dia.addDays(1)), anotacion)) {
        return;
    }
    db::Status status;
    // The same calculation as in Refrescar, run on a single annotation, so both agree on recurring
    // rules and holidays.
    const bool cae = !Ocurrencias({anotacion}, dia, dia, festivos(status)).empty();
    if (cae && status.ok()) {
        // A state or category added since the fill is named too; a failed read keeps the names known.
        Catalogues leidos;
        status = LeerCatalogos(connection(), leidos);
        if (status.ok()) {
            catalogos_ = std::move(leidos);
        }
    }
    // The row is shown even after a failed read, with the names already known, and the error is
    // told afterwards.
    if (cae) {
        lvwVista->refreshRow(fila(anotacion));
    }
    if (!status.ok()) {
        mostrarErrorTabla(status);
    }
}

void AgendaDiaria::AnotacionesBorradas(const QList<qint32>& codigos) {
    for (const qint32 codigo : codigos) {
        lvwVista->removeRow(QString::number(codigo));
    }
}

} // namespace dovra::Agenda
