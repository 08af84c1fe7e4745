/*
 * Builds the window that lists non-conformities and runs its searches. A search copies the
 * controls into filtro_ and textosFiltro_, then reads the database in one pass and keeps the rows
 * that meet the filter twice: as data in filas_ and as drawn rows in lvwVista. The two are tied by
 * the non-conformity's number, so opening, refreshing and printing a row go through its code, not
 * through its place in the data. The width of the number column must be set before the first fill,
 * because building a row uses it.
 */
#include <nonconformities/no_conformidades.h>

#include <nonconformities/accion_correctiva.h>
#include <nonconformities/datos_no_conformidades.h>
#include <nonconformities/exportacion_no_conformidades.h>
#include <nonconformities/no_conformidades_imagenes.h>

#include <foundation/key_counters.h>
#include <foundation/lookups.h>
#include <foundation/optional_date_edit.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <reports/seleccion_impresora.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <array>

namespace dovra {
namespace {

// The list starts below the option frames, whose top is at 1680, and the closing-alert box, whose
// top is at 1980.
constexpr int kArribaLista = 2760;
constexpr int kAltoLista = 5040;

// Goes last into txtTipo, which gives it index 4, the same number that TextoTipo gives an audit.
const QString kAuditorias = QStringLiteral("No conformidades de auditorías");

} // namespace

// Cargar runs on the finished window, since the first fill needs the filter controls and the list
// to be there.
void NoConformidades::Mostrar(Session& session) {
    showSingle<NoConformidades>([&session] {
        auto* ventana = new NoConformidades(session);
        ventana->Cargar();
        return ventana;
    });
}

NoConformidades* NoConformidades::cargado() {
    return openWindow<NoConformidades>();
}

NoConformidades::NoConformidades(Session& session)
    : ListaIncidenciasVentana(session, {.nombre = QStringLiteral("NoConformidades"),
                                        .titulo = QStringLiteral("No conformidades y acciones correctivas"),
                                        .ayuda = DatosNoConformidades::Funcionalidad(),
                                        .imagenTitulo = ImagenesNoConformidades::Titulo()}) {
    // The filter controls have to be made before Cargar is called: LeerFiltro reads them without
    // testing for null.
    addFilter();
    addOptionFrames();
    // The two titles head the columns that filaLista fills with fila.origen and fila.detector.
    addList(kArribaLista, kAltoLista, QStringLiteral("Origen"), QStringLiteral("Detector"),
            ImagenesNoConformidades::Lista());
    addCommands(
        {.carpeta = QStringLiteral("nonconformities"),
         .ayudaBuscar = " Buscar no conformidades con el filtro introducido ",
         .abrir = {"mnuAccion", "Acción correctiva ...", "botAccion", " Acción correctiva  ", "accion"},
         .tituloImprimir = "Imprimir",
         .buscar = [this] { BuscarNoConformidades(); },
         .abrirFila = [this] { AbrirAccionCorrectiva(); },
         .exportar = [this] { ExportarExcel(); }});
    // The legend asks for its pictures by letter key, because Fila builds the file name from it;
    // the list's own kind icons are keyed by the texts "1" to "4" instead.
    addLegend({{"ImgRecClientes", "Reclamaciones de clientes",
                ImagenesNoConformidades::Fila(QStringLiteral("CLI"))},
               {"imgRecProveedores", "Incidencias de proveedores",
                ImagenesNoConformidades::Fila(QStringLiteral("PRO"))},
               {"ImgProcInternos", "Incidencias de procesos internos",
                ImagenesNoConformidades::Fila(QStringLiteral("INT"))},
               {"imgAuditoria", "No conformidades de auditorías",
                ImagenesNoConformidades::Fila(QStringLiteral("AUD"))}});
}

NoConformidades::~NoConformidades() = default;

void NoConformidades::addFilter() {
    etiqueta(QStringLiteral("Tipo no conformidad"), 240, 960, 3000);
    txtTipo = new QComboBox(this);
    txtTipo->setObjectName(QStringLiteral("txtTipo"));
    txtTipo->setGeometry(twipsRect(240, 1200, 3600, 315));
    // The order of the entries is a rule: LeerFiltro stores the index itself as the kind, so 0 is
    // all, 1 to 3 are the incidence kinds and 4 the audits.
    txtTipo->addItem(QStringLiteral("Todas"));
    for (qint16 tipo = 1; tipo <= 3; ++tipo) {
        txtTipo->addItem(Consultas::NombreTipoIncidencia(tipo));
    }
    txtTipo->addItem(kAuditorias);

    etiqueta(QStringLiteral("Desde"), 4080, 960, 1800);
    dtpFDesde = new OptionalDateEdit(this, QStringLiteral("dtpFDesde"));
    dtpFDesde->setGeometry(twipsRect(4080, 1200, 1800, 315));
    etiqueta(QStringLiteral("Hasta"), 6000, 960, 1800);
    dtpFHasta = new OptionalDateEdit(this, QStringLiteral("dtpFHasta"));
    dtpFHasta->setGeometry(twipsRect(6000, 1200, 1800, 315));
}

// The treatment's frame follows the valuation's, as wide as its options need.
void NoConformidades::addOptionFrames() {
    QGroupBox* valoracion = marcoOpciones(
        QStringLiteral("Valoración responsable"), {240, 1680}, 3360,
        {{"Leve (4)", "Grave (5)", "Todas"}, "OptValRes%1", {&OptValRes1, &OptValRes2, &OptValRes3}});
    valoracion->setObjectName(QStringLiteral("Frame1"));
    // The x of 0 is provisional; the move below places the frame 120 twips to the right of the
    // valuation's.
    QGroupBox* tratamiento = marcoOpciones(
        QStringLiteral("Tratamiento"), {0, 1680}, 4080,
        {{"Cumplimentada", "Sin cumplimentar", "Todas"}, "OptTrata%1", {&OptTrata1, &OptTrata2, &OptTrata3}});
    tratamiento->setObjectName(QStringLiteral("Frame2"));
    tratamiento->move(valoracion->geometry().right() + twips(120), valoracion->y());
    chkAlertaCierre = new QCheckBox(QStringLiteral("Alerta cierre"), this);
    chkAlertaCierre->setObjectName(QStringLiteral("chkAlertaCierre"));
    chkAlertaCierre->setGeometry(twipsRect(8640, 1980, 1680, 270));
    // The box stays at 8640 twips unless the treatment frame ends less than 120 twips before it;
    // then it is pushed to the right so that they do not overlap.
    chkAlertaCierre->move(qMax(chkAlertaCierre->x(), tratamiento->geometry().right() + twips(120)),
                          chkAlertaCierre->y());
    // The closing alert concerns actions: it has no meaning for non-conformities without any.
    connect(OptTrata2, &QRadioButton::toggled, chkAlertaCierre,
            [this](bool sinCumplimentar) { chkAlertaCierre->setEnabled(!sinCumplimentar); });
}

// The number column is as wide as the next incidence number, taken once here: the searches keep it.
void NoConformidades::Cargar() {
    setBusyPointer();
    dtpFDesde->setDate({});
    dtpFHasta->setDate({});
    // What is kept is the number of digits, not the key: a next key of 12345 gives 5. It has to be
    // known before CargarLista, as filaLista passes it on for each row.
    intAnchoCodigo_ =
        int(QString::number(Consultas::ConsultarClaveTecnica(session_.cnnConexion, QStringLiteral("KALINC")))
                .size());
    LeerFiltro();
    CargarLista();
}

// Sets filtro_ and the texts for the report from the same state of the controls, so the two
// describe one filter. An empty date control becomes nullopt.
void NoConformidades::LeerFiltro() {
    const auto fecha = [](const OptionalDateEdit* control) {
        const QDate dia = control->date();
        return dia.isValid() ? std::optional<QDate>(dia) : std::nullopt;
    };
    // A combo with nothing selected has index -1, which is read here as 0, "Todas".
    filtro_.tipo = qint16(qMax(0, txtTipo->currentIndex()));
    filtro_.desde = fecha(dtpFDesde);
    filtro_.hasta = fecha(dtpFHasta);
    // The values 4 and 5 are the ones shown in the option captions; 0 covers "Todas" and also no
    // option checked.
    filtro_.valoracion = OptValRes1->isChecked() ? 4 : OptValRes2->isChecked() ? 5 : 0;
    filtro_.tratamiento = OptTrata1->isChecked()   ? FiltroNoConformidades::Tratamiento::Cumplimentada
                          : OptTrata2->isChecked() ? FiltroNoConformidades::Tratamiento::SinCumplimentar
                                                   : FiltroNoConformidades::Tratamiento::Todas;
    // Disabling the box does not clear it: if it is ticked and "Sin cumplimentar" is chosen
    // afterwards, it is still checked, so only the test of isEnabled keeps the alert out of the
    // filter.
    filtro_.alertaCierre = chkAlertaCierre->isEnabled() && chkAlertaCierre->isChecked();
    textosFiltro_ = {fechaCorta(filtro_.desde), fechaCorta(filtro_.hasta), txtTipo->currentText(),
                     opcionElegida({OptValRes1, OptValRes2, OptValRes3}),
                     opcionElegida({OptTrata1, OptTrata2, OptTrata3})};
}

// The filter is read first because CargarLista looks only at filtro_, not at the controls.
void NoConformidades::BuscarNoConformidades() {
    setBusyPointer();
    LeerFiltro();
    CargarLista();
    setDefaultPointer();
}

// The fill and ActualizarLista both build their rows here, so a refreshed row has the same columns
// and width as a filled one.
ListRow NoConformidades::filaLista(const NoConformidadListada& fila, TextosFechas* fechas) const {
    return FilaListaIncidencias(fila, intAnchoCodigo_, fila.origen, fila.detector,
                                ImagenesNoConformidades::TextoTipo(fila), fechas);
}

// One pass over the statement: a non-conformity the filter leaves out is never kept, one it lists becomes
// its list row as it is read. A failed read keeps the list as it was, with its commands.
void NoConformidades::CargarLista() {
    // Taken once, so that the whole pass is judged against the same day even if it runs past
    // midnight.
    const QDate hoy = QDate::currentDate();
    FilasListadas<NoConformidadListada> filas;
    std::vector<ListRow> mostradas;
    TextosFechas fechas;
    // The two flags ask for the action data only if the filter uses it. Otherwise acciones stays 0
    // and vencimiento null in the kept rows, so a 0 there does not prove that a non-conformity has
    // no actions.
    const db::Status status = DatosNoConformidades::CargarNoConformidades(
        session_.cnnConexion, {filtro_.necesitaAcciones(), filtro_.necesitaVencimientos()},
        [&](NoConformidadListada&& fila) {
            if (!filtro_.Cumple(fila, hoy)) {
                return;
            }
            // The drawn row is built before fila is moved into filas; after the move its texts
            // could no longer be relied on.
            mostradas.push_back(filaLista(fila, &fechas));
            filas.anadir(std::move(fila));
        });
    if (!status.ok()) {
        MostrarErrorCarga(status);
        return;
    }
    // Data and drawn rows are replaced together, since filaMostrada looks up a code from lvwVista
    // in filas_.
    filas_ = std::move(filas);
    lvwVista->load(std::move(mostradas));
    // Each accepted row went into both containers, so a list that is not empty guarantees that
    // front() exists. The first row read is selected by its number, which position turns into its
    // place in the list.
    if (lvwVista->count() > 0) {
        lvwVista->select(lvwVista->position(QString::number(filas_.filas().front().numero)));
    }
    HabilitarBotones();
}

// Goes from the position to the row's code and from there to the data. Do not keep the reference
// across a search, which replaces filas_.
const NoConformidadListada& NoConformidades::filaMostrada(int posicion) const {
    return filas_.porCodigo(lvwVista->model(), lvwVista->code(posicion));
}

// The changed row is not tested against the filter again: one listed under "Leve (4)" and now
// rated 5 stays until the next search.
void NoConformidades::ActualizarLista(qint32 numero, qint16 valoracionResponsable, qint16 valoracionGerente,
                                      const QDate& fechaResponsable, const QDate& fechaGerente) {
    if (const NoConformidadListada* fila =
            filas_.actualizar(lvwVista->model(), numero, valoracionResponsable, valoracionGerente,
                              fechaResponsable, fechaGerente)) {
        lvwVista->refreshRow(filaLista(*fila));
    }
}

void NoConformidades::AbrirAccionCorrectiva() {
    const int posicion = lvwVista->current();
    // A negative position means that no row is selected, and filaMostrada needs a real one.
    if (posicion < 0) {
        return;
    }
    setBusyPointer();
    AccionCorrectiva::Abrir(session_, filaMostrada(posicion).numero, this);
    setDefaultPointer();
}

void NoConformidades::ExportarExcel() {
    // The export source lives only until this method returns, so it must not be kept by whatever
    // receives it.
    ExportacionNoConformidades origen(session_, *this);
    reports::SeleccionarPlantillaExportacion(session_, origen);
}

} // namespace dovra
