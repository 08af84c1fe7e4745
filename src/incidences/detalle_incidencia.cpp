/*
 * Edits one imported incidence in a modal window and hands the result back through filaAceptada,
 * without storing anything in the database. The constructor builds the controls, loads the lists
 * and then fills the fields; cargado_ stays false meanwhile, so the filling does not count as a
 * change. Later changes set modificado_, which decides whether closing asks a question and whether
 * TrasladarModificaciones builds a new row. Acceptance, by the button or at that question, leaves
 * the row in aceptada_, and done() gives the window its final result.
 */
#include <incidences/detalle_incidencia.h>

#include <access/usuarios_sel.h>
#include <customers/clientes_sel.h>
#include <db/collation.h>
#include <db/recordset.h>
#include <foundation/closing_question.h>
#include <foundation/combo_choice.h>
#include <foundation/ficheros.h>
#include <foundation/field_helpers.h>
#include <foundation/optional_date_edit.h>
#include <foundation/picture_button.h>
#include <foundation/pictures.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <foundation/twips.h>
#include <incidences/lista_clases.h>
#include <incidences/mensajes_detalle.h>
#include <suppliers/proveedores_sel.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>

namespace dovra {
namespace {

constexpr int kAncho = 10260;
constexpr int kAlto = 7560;
constexpr int kAltoCaja = 315;
constexpr int kSolucionMaxima = 200;

// The kinds in the order Ctrl+T goes through them; "DES" is a row without a recognised kind.
const QStringList& ciclo() {
    static const QStringList tipos{QStringLiteral("CLI"), QStringLiteral("PRO"), QStringLiteral("INT"),
                                   QStringLiteral("DES")};
    return tipos;
}

// The place in ciclo() plus one is the kind: "PRO" is at 1 and gives 2. "DES", at 3, and an
// unknown key both give 0. The first three entries must therefore keep the order in which
// DatosDetalle::Origenes numbers the kinds.
qint16 tipoDeClave(const QString& clave) {
    const int posicion = int(ciclo().indexOf(clave));
    return posicion >= 0 && posicion < 3 ? qint16(posicion + 1) : qint16(0);
}

QLabel* etiqueta(QWidget& ventana, const char* nombre, const char* texto, int x, int y, int ancho) {
    auto* label = new QLabel(QString::fromUtf8(texto), &ventana);
    label->setObjectName(QLatin1String(nombre));
    label->setGeometry(twipsRect(x, y, ancho, 240));
    return label;
}

QComboBox* combo(QWidget& ventana, const char* nombre, int x, int y, int ancho) {
    auto* caja = new QComboBox(&ventana);
    caja->setObjectName(QLatin1String(nombre));
    caja->setEditable(false);
    caja->setGeometry(twipsRect(x, y, ancho, kAltoCaja));
    return caja;
}

// A picture that opens a picker when clicked.
QLabel* lupa(QWidget& ventana, const char* nombre, int x, int y) {
    auto* imagen = new QLabel(&ventana);
    imagen->setObjectName(QLatin1String(nombre));
    imagen->setToolTip(QStringLiteral(" Ir a listado de selección "));
    imagen->setGeometry(twipsRect(x, y, 330, kAltoCaja));
    imagen->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the window watches its events and eventFilter opens the
    // picker.
    imagen->installEventFilter(&ventana);
    return imagen;
}

// The empty item (a blank for the valuations, nothing for the gravity) and the values 1 to 5.
void valores(QComboBox& caja, const QString& vacio) {
    // The empty item carries 0, so a gravity of 0 finds it and reading it back gives 0 again.
    caja.addItem(vacio, 0);
    for (int valor = 1; valor <= 5; ++valor) {
        caja.addItem(QString::number(valor), valor);
    }
}

// The list opens with an item whose text and code are both empty, which stands for no choice. Its
// place at index 0 is what lets elegir start its ordered items at 1.
void opciones(QComboBox& caja, const QList<DatosDetalle::Opcion>& lista) {
    caja.clear();
    caja.addItem(QString(), QString());
    for (const DatosDetalle::Opcion& opcion : lista) {
        caja.addItem(opcion.texto, opcion.codigo);
    }
}

// Selects the item of the code; a code the list does not hold (a retired record the import found) is
// added where its text falls in the list's order. An empty code selects the empty item.
void elegir(QComboBox& caja, const QString& codigo, const QString& texto) {
    if (codigo.isEmpty()) {
        caja.setCurrentIndex(caja.findData(codigo));
        return;
    }
    // Starting at 1 keeps the empty item on top. The comparison is the collation's own, so an
    // added item falls where the query's order would place it.
    chooseOrInsert(caja, codigo, texto, {.compare = db::compareText, .first = 1});
}

// A valuation: the value selected, 0 for the blank or for none.
int valoracion(const QComboBox& caja) {
    return caja.currentIndex() < 0 ? 0 : caja.currentData().toInt();
}

// A 0 is shown as no selection and not as the blank item; valoracion reads both as 0.
void mostrarValoracion(QComboBox& caja, int valor) {
    caja.setCurrentIndex(valor > 0 ? caja.findData(valor) : -1);
}

} // namespace

DetalleIncidencia::DetalleIncidencia(Session& session, QWidget* owner, const FilaImportada& fila)
    : WindowBase({.name = QStringLiteral("DetalleIncidencia"),
                  .caption = QStringLiteral("Incidencia"),
                  .widthTwips = kAncho,
                  .heightTwips = kAlto,
                  .helpKey = QStringLiteral("INC_IMP"),
                  .modal = true},
                 owner),
      session_(session), fila_(fila), tipo_(fila.tipo) {
    // The constructor queries three lists, so the busy pointer goes on before any work.
    setBusyPointer();
    addTitleBand(QStringLiteral("Detalle de incidencia"),
                 QPixmap(picturePath(ListaClases::Carpeta(), QStringLiteral("titulo_editor"))));
    addControls();
    addDeciders();
    addHelpPicture();
    MostrarTipo();
    ConstruirListaClases();
    ConstruirListaUsuarios();
    ConstruirListaOrigen();
    // Comes after the lists because elegir looks for its items in them. It must also follow
    // ConstruirListaOrigen, which empties the origin of a row without a kind: the sheet's text
    // would be lost if it were added earlier.
    AsignarCampos();
    // Setting texts and dates fires the same signals as typing does. From here on those signals
    // reach modificado_.
    modificado_ = false;
    cargado_ = true;
    // Registers mayClose as the question that done() puts through closingAllowed().
    declareClosingQuestion(*this, [this] { return mayClose(); });
}

// The editor lives on the stack and tomar is called while it is still open, with a row that
// belongs to the editor; a receiver that needs the row later must copy it. Closing without
// acceptance does not call tomar.
void DetalleIncidencia::Editar(Session& session, QWidget* owner, const FilaImportada& fila,
                               const std::function<void(const FilaImportada&)>& tomar) {
    DetalleIncidencia editor(session, owner, fila);
    connect(&editor, &DetalleIncidencia::filaAceptada, &editor, tomar);
    showModal(editor);
    setDefaultPointer();
}

void DetalleIncidencia::addControls() {
    imgTipo = new QLabel(this);
    imgTipo->setObjectName(QStringLiteral("imgTipo"));
    imgTipo->setToolTip(QStringLiteral(" Cambiar tipo de incidencia Ctrl+T"));
    imgTipo->setGeometry(twipsRect(240, 960, 480, 480));
    imgTipo->setScaledContents(true);
    imgTipo->setCursor(Qt::PointingHandCursor);
    imgTipo->installEventFilter(this);
    auto* cambiar = new QShortcut(QKeySequence(Qt::ControlModifier | Qt::Key_T), this);
    connect(cambiar, &QShortcut::activated, this, &DetalleIncidencia::CambiarTipo);

    // The first row closes up to the left so that a class reads whole, code and description.
    etiqueta(*this, "labCodigo", "Código", 960, 900, 1080);
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->setReadOnly(true);
    txtCodigo->setFocusPolicy(Qt::NoFocus);
    paintLocked(*txtCodigo, true);
    txtCodigo->setGeometry(twipsRect(960, 1140, 1080, kAltoCaja));
    etiqueta(*this, "labFAlta", "Fecha de alta", 2160, 900, 1800);
    dtpFAlta = new OptionalDateEdit(this, QStringLiteral("dtpFAlta"));
    dtpFAlta->setGeometry(twipsRect(2160, 1140, 1800, kAltoCaja));
    etiqueta(*this, "labGravedad", "Gravedad", 4080, 900, 960);
    cmbGravedad = combo(*this, "cmbGravedad", 4080, 1140, 900);
    valores(*cmbGravedad, QString());
    etiqueta(*this, "labClase", "Clase de incidencia", 5160, 900, 3000);
    cmbClase = combo(*this, "cmbClase", 5160, 1140, 3420);

    etiqueta(*this, "labOrigen", "Origen de la incidencia", 240, 1620, 3600);
    cmbOrigen = combo(*this, "cmbOrigen", 240, 1860, 3600);
    imgOrigen = lupa(*this, "imgOrigen", 3900, 1860);
    etiqueta(*this, "labDetector", "Detector de la incidencia", 4440, 1620, 3600);
    cmbDetector = combo(*this, "cmbDetector", 4440, 1860, 3600);
    ImgDetector = lupa(*this, "ImgDetector", 8100, 1860);
    ImgDetector->setPixmap(QPixmap(picturePath(ListaClases::Carpeta(), QStringLiteral("botones/buscar"))));
    // The two combos are watched for Enter, which opens the same picker as the picture beside
    // them.
    cmbOrigen->installEventFilter(this);
    cmbDetector->installEventFilter(this);

    etiqueta(*this, "labDescripcion", "Descripción de la incidencia", 240, 2340, 3960);
    txtDescripcion = new QPlainTextEdit(this);
    txtDescripcion->setObjectName(QStringLiteral("txtDescripcion"));
    txtDescripcion->setGeometry(twipsRect(240, 2580, 3960, 1080));
    etiqueta(*this, "labSolucion", "Solución inmediata", 4440, 2340, 3960);
    txtSolucion = new QPlainTextEdit(this);
    txtSolucion->setObjectName(QStringLiteral("txtSolucion"));
    txtSolucion->setGeometry(twipsRect(4440, 2580, 3990, 1080));

    // Each valuation's caption, clear of its date's, and the whole date beside it: the three run on under
    // the buttons, which stand higher up.
    constexpr int kAnchoFecha = 1800;
    // Builds one valuation with its date and returns where the next one starts. With x 240 and
    // width 1020 the date stands at 240 + 1020 + 120 = 1380, and the next group at 1380 + 1800 +
    // 180 = 3360. The third date then starts at 8100 and ends at 9900, inside the window's 10260.
    const auto valoracionConFecha = [this](const char* nombre, const char* texto, const char* fecha,
                                           const char* textoFecha, int x, int ancho, QComboBox*& caja,
                                           OptionalDateEdit*& dia) {
        // Skips the three letters of the prefix, so "cmbValRes" names its caption "labValRes" and
        // "dtpFValRes" gives "labFValRes". A control name with a prefix of another length would
        // break this.
        etiqueta(*this, QByteArray("lab").append(nombre + 3).constData(), texto, x, 3780, ancho);
        caja = combo(*this, nombre, x, 4020, ancho);
        valores(*caja, QStringLiteral(" "));
        const int xFecha = x + ancho + 120;
        etiqueta(*this, QByteArray("lab").append(fecha + 3).constData(), textoFecha, xFecha, 3780,
                 kAnchoFecha);
        dia = new OptionalDateEdit(this, QString::fromLatin1(fecha));
        dia->setGeometry(twipsRect(xFecha, 4020, kAnchoFecha, kAltoCaja));
        // Connected once both controls exist, with the pointers copied, because the slot runs long
        // after the parameters are gone. The signal activated answers to the user alone, so
        // filling the field from the row does not change its date.
        connect(caja, &QComboBox::activated, this, [this, caja, dia] { ElegirValoracion(caja, dia); });
        return xFecha + kAnchoFecha + 180;
    };
    int x = valoracionConFecha("cmbValRes", "Val. resp.", "dtpFValRes", "F. val. resp.", 240, 1020, cmbValRes,
                               dtpFValRes);
    x = valoracionConFecha("cmbValGer", "Val. gerente", "dtpFValGer", "F. val. gerente", x, 1260, cmbValGer,
                           dtpFValGer);
    valoracionConFecha("cmbValDec", "Val. decisor", "dtpFValDec", "F. val. decisor", x, 1260, cmbValDec,
                       dtpFValDec);

    // The valuation combos are not in this list because ElegirValoracion calls Modificar itself.
    for (QComboBox* caja : {cmbClase, cmbDetector, cmbGravedad, cmbOrigen}) {
        connect(caja, &QComboBox::activated, this, &DetalleIncidencia::Modificar);
    }
    // A date can change in two ways, by its check box or by its editor, and each has its own
    // signal.
    for (OptionalDateEdit* dia : {dtpFAlta, dtpFValRes, dtpFValGer, dtpFValDec}) {
        connect(dia->box(), &QCheckBox::toggled, this, &DetalleIncidencia::Modificar);
        connect(dia->editor(), &QDateEdit::dateChanged, this, &DetalleIncidencia::Modificar);
    }
    connect(txtDescripcion, &QPlainTextEdit::textChanged, this, &DetalleIncidencia::Modificar);
    // The solution takes at most 200 typed characters; a longer text the sheet brought stays as it is.
    connect(txtSolucion, &QPlainTextEdit::textChanged, this, [this] {
        const QString texto = txtSolucion->toPlainText();
        // A text over the limit is refused only when it is also longer than the one before, so an
        // overlong text can be shortened step by step. One of 250 characters may go to 249 but not
        // to 251, and one of 200 refuses the next character. While the fields are being filled, a
        // text of any length passes.
        if (cargado_ && texto.size() > kSolucionMaxima && texto.size() > solucionPrevia_.size()) {
            // Putting the old text back would fire textChanged and enter this handler again. The
            // cursor is then moved to the end, because setPlainText leaves it at the start.
            const QSignalBlocker quieto(txtSolucion);
            txtSolucion->setPlainText(solucionPrevia_);
            txtSolucion->moveCursor(QTextCursor::End);
            return;
        }
        // Kept at each accepted change, as this is the text that a refused one falls back to.
        solucionPrevia_ = texto;
        Modificar();
    });

    botAceptar =
        addPictureButton(*this, QStringLiteral("botAceptar"),
                         picturePath(ListaClases::Carpeta(), QStringLiteral("botones/aceptar")),
                         QStringLiteral(" Aceptar modificaciones "), twipsRect(8700, 960, 1335, 375));
    BotCancelar =
        addPictureButton(*this, QStringLiteral("BotCancelar"),
                         picturePath(ListaClases::Carpeta(), QStringLiteral("botones/cancelar")),
                         QStringLiteral(" Cancelar modificaciones "), twipsRect(8700, 1440, 1335, 375));
    connect(botAceptar, &QPushButton::clicked, this, [this] {
        TrasladarModificaciones();
        // Tells done() that the row has been accepted already, so accept() closes without asking.
        // It must be set before accept(), which calls done() directly.
        cerrando_ = true;
        accept();
    });
    // reject() also ends in done(), where unsaved changes bring up the question.
    connect(BotCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Signals that arrive while the constructor is still filling the fields are ignored.
void DetalleIncidencia::Modificar() {
    if (cargado_) {
        modificado_ = true;
    }
}

QString DetalleIncidencia::TipoActual() const {
    return FilasImportadas::ClaveTipo(tipo_);
}

void DetalleIncidencia::MostrarTipo() {
    // The picture file is named after the kind's key, so each key in ciclo() needs its own
    // picture.
    imgTipo->setPixmap(
        QPixmap(picturePath(ListaClases::Carpeta(), QStringLiteral("filas/%1_32").arg(TipoActual()))));
}

void DetalleIncidencia::ConstruirListaClases() {
    QList<DatosDetalle::Opcion> clases;
    const db::Status status = DatosDetalle::Clases(session_.cnnConexion, clases);
    // The combo is filled even after a failure, with the options read until then, and the message
    // comes afterwards. The editor stays usable without the full list.
    opciones(*cmbClase, clases);
    if (!status.ok()) {
        // The query ran inside DatosDetalle and its recordset is gone, so an unopened one is
        // passed with the message.
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(this, ninguno, true, MensajesDetalle::ErrorListaClases(), status);
    }
}

void DetalleIncidencia::ConstruirListaUsuarios() {
    const db::Status status = DatosDetalle::Empleados(session_.cnnConexion, empleados_);
    opciones(*cmbDetector, empleados_);
    if (!status.ok()) {
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(this, ninguno, true, MensajesDetalle::ErrorListaUsuarios(), status);
    }
}

// The origins of the kind shown; a row without a kind has no origin to choose.
void DetalleIncidencia::ConstruirListaOrigen() {
    const bool conOrigen = tipo_ >= 1 && tipo_ <= 3;
    imgOrigen->setPixmap(
        QPixmap(picturePath(ListaClases::Carpeta(), conOrigen ? QStringLiteral("botones/buscar")
                                                              : QStringLiteral("botones/buscar_gris"))));
    imgOrigen->setEnabled(conOrigen);
    cmbOrigen->setEnabled(conOrigen);
    // Returns with the combo empty, without even the blank item. AsignarCampos may then add the
    // sheet's own text to it.
    if (!conOrigen) {
        cmbOrigen->clear();
        return;
    }
    QList<DatosDetalle::Opcion> origenes;
    const db::Status status = DatosDetalle::Origenes(session_.cnnConexion, tipo_, origenes);
    opciones(*cmbOrigen, origenes);
    if (!status.ok()) {
        db::Recordset ninguno;
        Ficheros::MostrarErrorRegistro(this, ninguno, true, MensajesDetalle::ErrorListaOrigen(), status);
    }
}

// Each field is filled on its own from the row, so one that cannot be shown leaves the others filled.
void DetalleIncidencia::AsignarCampos() {
    // Shows the provisional number of the row; the field is read-only and TrasladarModificaciones
    // does not read it back.
    txtCodigo->setText(QString::number(fila_.numero));
    dtpFAlta->setDate(fila_.fecha);
    elegir(*cmbDetector, fila_.detectorCodigo, fila_.detector);
    cmbGravedad->setCurrentIndex(cmbGravedad->findData(fila_.gravedad));
    if (tipo_ >= 1 && tipo_ <= 3) {
        elegir(*cmbOrigen, fila_.origenCodigo, fila_.origen);
    } else if (!fila_.origen.isEmpty()) {
        // A row without a kind keeps the origin the sheet gave, shown as it stands.
        cmbOrigen->clear();
        // The item has a text but no code, since the sheet's origin was not matched to a register.
        cmbOrigen->addItem(fila_.origen);
    }
    // Builds the text exactly as DatosDetalle::Clases does, code, blank and description. A class
    // added here then sorts like the others, and its description can be cut out in the same way.
    elegir(*cmbClase, fila_.claseCodigo, fila_.claseCodigo + QLatin1Char(' ') + fila_.claseDescripcion);
    txtDescripcion->setPlainText(fila_.descripcion);
    txtSolucion->setPlainText(fila_.solucion);
    for (int i = 0; i < fila_.decisoresCodigos.size(); ++i) {
        // value(i) gives an empty name when there are fewer names than codes, where an index would
        // run past the end.
        AnadirDecisor(fila_.decisoresCodigos[i], fila_.decisores.value(i));
    }
    mostrarValoracion(*cmbValRes, fila_.vr);
    mostrarValoracion(*cmbValGer, fila_.vg);
    mostrarValoracion(*cmbValDec, fila_.vd);
    dtpFValRes->setDate(fila_.fechaVR);
    dtpFValGer->setDate(fila_.fechaVG);
    dtpFValDec->setDate(fila_.fechaVD);
}

// Ctrl+T or a click on the kind: the next kind, whose origins replace the list, none chosen.
void DetalleIncidencia::CambiarTipo() {
    // Goes round the four keys: "INT" at 2 leads to "DES" at 3, which is kind 0, and "DES" leads
    // to (3 + 1) % 4 = 0, "CLI".
    const int siguiente = int((ciclo().indexOf(TipoActual()) + 1) % ciclo().size());
    tipo_ = tipoDeClave(ciclo().at(siguiente));
    MostrarTipo();
    // Replaces the options, so the origin chosen before is gone even when the user goes round to
    // the first kind again.
    ConstruirListaOrigen();
    Modificar();
}

// A valuation above 0 dates itself today; the blank takes the date away.
void DetalleIncidencia::ElegirValoracion(QComboBox* caja, OptionalDateEdit* fecha) {
    if (!cargado_) {
        return;
    }
    Modificar();
    // The signal also comes when the same value is chosen again, so that too moves the date to
    // today.
    fecha->setDate(valoracion(*caja) > 0 ? QDate::currentDate() : QDate());
}

void DetalleIncidencia::SeleccionarDetector() {
    setBusyPointer();
    UsuariosSel selector(session_, this);
    showModal(selector);
    setDefaultPointer();
    // Leaving the picker without a choice changes neither the combo nor modificado_.
    if (const std::optional<PickedRow>& elegido = selector.picked()) {
        elegir(*cmbDetector, elegido->code, elegido->name);
        Modificar();
    }
}

void DetalleIncidencia::SeleccionarOrigen() {
    // Applies to both ways in, the picture and Enter: a row without a kind has its combo disabled
    // and no register to pick from.
    if (!cmbOrigen->isEnabled()) {
        return;
    }
    setBusyPointer();
    // Declared outside the branches because each selector is destroyed at the end of its own, and
    // the choice has to outlive it.
    std::optional<PickedRow> elegido;
    if (tipo_ == 1) {
        ClientesSel selector(session_, this, false);
        showModal(selector);
        elegido = selector.picked();
    } else if (tipo_ == 2) {
        ProveedoresSel selector(session_, this);
        showModal(selector);
        elegido = selector.picked();
    } else {
        UsuariosSel selector(session_, this);
        showModal(selector);
        elegido = selector.picked();
    }
    setDefaultPointer();
    if (elegido) {
        elegir(*cmbOrigen, elegido->code, elegido->name);
        Modificar();
    }
}

// The row as the editor shows it. A row without a kind keeps the origin the sheet gave unless the kind
// was changed.
void DetalleIncidencia::TrasladarModificaciones() {
    // An unchanged row is handed back as it came and not rebuilt from the controls, so nothing is
    // altered by the way a control shows it.
    if (!modificado_) {
        aceptada_ = fila_;
        emit filaAceptada(*aceptada_);
        return;
    }
    // Starts from the original row, so values that no control edits, such as numero, are carried
    // over.
    FilaImportada f = fila_;
    f.tipo = tipo_;
    f.fecha = dtpFAlta->date();
    const bool conOrigen = tipo_ >= 1 && tipo_ <= 3;
    // There are three cases: with a kind, the origin is read from the combo; changed to no kind,
    // it is emptied; still without a kind, the sheet's origin stays as copied from fila_.
    if (conOrigen || tipo_ != fila_.tipo) {
        f.origenCodigo = conOrigen ? cmbOrigen->currentData().toString() : QString();
        f.origen = f.origenCodigo.isEmpty() ? QString() : cmbOrigen->currentText();
    }
    f.detectorCodigo = cmbDetector->currentData().toString();
    // The text counts only with a code behind it, so an empty choice clears the name as well.
    f.detector = f.detectorCodigo.isEmpty() ? QString() : cmbDetector->currentText();
    f.gravedad = valoracion(*cmbGravedad);
    f.claseCodigo = cmbClase->currentData().toString();
    // Drops the code and the blank after it: for code "A01" and text "A01 Rotura", mid(4) leaves
    // "Rotura".
    f.claseDescripcion =
        f.claseCodigo.isEmpty() ? QString() : cmbClase->currentText().mid(f.claseCodigo.size() + 1);
    f.descripcion = txtDescripcion->toPlainText();
    f.solucion = txtSolucion->toPlainText();
    f.decisores.clear();
    f.decisoresCodigos.clear();
    // Codes and names are added in pairs, which keeps one index valid for both lists, as
    // AsignarCampos and the import expect.
    for (int i = 0; i < lvwDecisores->count(); ++i) {
        f.decisoresCodigos << lvwDecisores->code(i);
        f.decisores << lvwDecisores->text(i, 0);
    }
    f.vr = valoracion(*cmbValRes);
    f.fechaVR = dtpFValRes->date();
    f.vg = valoracion(*cmbValGer);
    f.fechaVG = dtpFValGer->date();
    f.vd = valoracion(*cmbValDec);
    f.fechaVD = dtpFValDec->date();
    // Stored before the signal is sent, and kept afterwards for done(). Clearing modificado_ makes
    // mayClose let the window go without a second question.
    aceptada_ = std::move(f);
    modificado_ = false;
    emit filaAceptada(*aceptada_);
}

// "Sí" hands the changes to the import at once; "Cancelar" keeps the editor open.
bool DetalleIncidencia::mayClose() {
    // With no changes it allows the closing at once. Otherwise the function passed in takes the
    // changes over and returns true, which reports them as kept.
    return !modificado_ || askKeepOrDrop(*this, MensajesDetalle::PreguntaCambios(), [this] {
        TrasladarModificaciones();
        return true;
    });
}

// Every closing but the acceptance asks about the changes; changes accepted at the question close the
// editor as accepted.
void DetalleIncidencia::done(int result) {
    if (!cerrando_) {
        if (!closingAllowed(*this)) {
            return;
        }
        // A closing begun with reject() arrives with the rejected result. If the question led to
        // acceptance, aceptada_ now has a value and the result is turned round to match.
        if (aceptada_) {
            result = QDialog::Accepted;
        }
    }
    // The mark serves a single closing, so it is cleared once it has been used.
    cerrando_ = false;
    WindowBase::done(result);
}

// Handles the clicks on the three pictures and Enter in the two combos that have a picker.
// Returning true ends the event there; the rest goes to WindowBase.
bool DetalleIncidencia::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == imgTipo) {
            CambiarTipo();
            return true;
        }
        if (watched == ImgDetector) {
            SeleccionarDetector();
            return true;
        }
        if (watched == imgOrigen) {
            SeleccionarOrigen();
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the one on the keypad. Taking the key here keeps it
        // from going on to the dialog, where Enter can press the default button.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (watched == cmbDetector) {
                SeleccionarDetector();
                return true;
            }
            if (watched == cmbOrigen) {
                SeleccionarOrigen();
                return true;
            }
        }
    }
    return WindowBase::eventFilter(watched, event);
}

} // namespace dovra
