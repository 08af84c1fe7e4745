// The annotation editor's actions beyond its own fields: the previous and next annotation, the alert,
// notes and recurrence dialogs, the predefined import, the sheet and the deletion.
#include <agenda/detalle_anotacion.h>

#include <agenda/aviso_anotacion.h>
#include <agenda/campo_hora.h>
#include <agenda/consultas_agenda.h>
#include <agenda/periodicidad_anotacion.h>
#include <agenda/vistas_agenda.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/editing_controller.h>
#include <foundation/error_info.h>
#include <foundation/ficheros.h>
#include <foundation/general.h>
#include <foundation/pointer.h>
#include <foundation/prompts.h>
#include <foundation/session.h>
#include <foundation/window_transaction.h>
#include <reports/ejecutar_informe.h>
#include <reports/imprimir.h>
#include <reports/motor.h>
#include <reports/seleccion_impresora.h>
#include <reports/texto_informe.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace dovra::Agenda {
namespace {

const QString kSinGrabar =
    QStringLiteral("Se han detectado modificaciones y todavía no ha grabado, ¿desea grabar los cambios?");
const QString kBorrar = QStringLiteral("La anotación se borrará definitivamente. ");
const QString kBorrarConfirmar = QStringLiteral("¿Está seguro de que desea borrar la anotación?");
const QString kErrorBorrado =
    QStringLiteral("Error de base de datos. Se ha producido un error al intentar borrar el registro.");
const QString kErrorPredefinida = QStringLiteral("Error inesperado. Se ha producido un error al cargar el "
                                                 "formulario de selección de anotaciones predefinidas.");
const QString kErrorImpresion =
    QStringLiteral("Error de impresión. Se ha producido un error al imprimir el detalle de la anotación.");

} // namespace

// Settles unsaved changes before another annotation is shown: false to stay. descartado tells that the
// changes were dropped, so the window must show the stored annotation again whatever comes next.
bool DetalleAnotacion::ConfirmarCambiosNavegacion(bool& descartado) {
    descartado = false;
    if (!controller_->booModificado()) {
        return true;
    }
    switch (Ficheros::Preguntar(this, kSinGrabar, true)) {
    case Answer::Yes:
        return !controller_->save();
    case Answer::Cancel:
        return false;
    case Answer::No:
        break;
    }
    static_cast<void>(controller_->discardChanges()); // a roll-back of a logical transaction drops its writes
    descartado = true;
    return true;
}

void DetalleAnotacion::MostrarVecina(bool siguiente) {
    bool descartado = false;
    if (controller_->isNew() || !ConfirmarCambiosNavegacion(descartado)) {
        return;
    }
    const qint32 actual = lonCodigo();
    const qint32 vecina =
        siguiente ? AnotacionSiguiente(session_, actual) : AnotacionAnterior(session_, actual);
    if (vecina >= 0) {
        controller_->showRecord(vecina);
    } else if (descartado) {
        controller_->showRecord(actual);
    }
}

// Without write access every dialog opens read-only and its answer changes nothing.
void DetalleAnotacion::ConfigurarAviso() {
    setBusyPointer();
    AvisoAnotacion dialogo(mvwFecha->selectedDate(), txtHora->text(), aviso_,
                           controller_->booAccesoEscritura(), this);
    dialogo.onAnswer([this, &dialogo] {
        if (!controller_->booAccesoEscritura() || dialogo.respuesta() == AvisoAnotacion::Respuesta::Nada) {
            return;
        }
        aviso_.reset();
        if (dialogo.respuesta() == AvisoAnotacion::Respuesta::Aviso) {
            aviso_ = dialogo.aviso();
        }
        controller_->setModified();
        PintarBotones();
    });
    showModal(dialogo);
}

void DetalleAnotacion::ConfigurarNotas() {
    setBusyPointer();
    EditarNotas(this, strNotas_, controller_->booAccesoEscritura(), [this](const QString& notas) {
        if (controller_->booAccesoEscritura()) {
            strNotas_ = notas;
            controller_->setModified();
        }
    });
    PintarBotones();
}

void DetalleAnotacion::ConfigurarPeriodicidad() {
    setBusyPointer();
    PeriodicidadAnotacion dialogo(regla_, mvwFecha->selectedDate(), controller_->booAccesoEscritura(), this);
    dialogo.onAnswer([this, &dialogo] {
        if (!controller_->booAccesoEscritura()) {
            return;
        }
        switch (dialogo.respuesta()) {
        case PeriodicidadAnotacion::Respuesta::Nada:
            return;
        case PeriodicidadAnotacion::Respuesta::Borrar:
            // The other values of the rule stay as they were: frequency 0 makes them meaningless.
            regla_.intFrecuencia = ReglaRepeticion::kNinguna;
            break;
        case PeriodicidadAnotacion::Respuesta::Aceptar:
            regla_ = dialogo.regla();
            // The rule's start becomes the annotation's day; a recurring annotation has no advance alert.
            mvwFecha->setSelectedDate(regla_.inicio.date);
            aviso_.reset();
            break;
        }
        controller_->setModified();
        PintarBotones();
    });
    showModal(dialogo);
}

// Fills the annotation from one of the user's predefined annotations. The private mark follows the
// owner's rule; notes, a time or a description the predefined one lacks stay as they were.
void DetalleAnotacion::CargarAnotacionPredefinida() {
    const SelectorPredefinidas* selector = selectorPredefinidas();
    if (!selector || !controller_->booAccesoEscritura()) {
        return;
    }
    setBusyPointer();
    const std::optional<qint32> elegida = (*selector)(session_, this);
    setDefaultPointer();
    if (!elegida) {
        return;
    }
    db::Recordset fila;
    const db::Status status =
        fila.open(controller_->connection(),
                  QStringLiteral("SELECT NOPTHOR, NOPCDES, NOPCNOT, EST2COD, CAT2COD, NOPBPRI, "
                                 "NOPBALE FROM AGENOP WHERE NOP1COD = ?"),
                  {*elegida});
    if (!status.ok()) {
        Ficheros::MostrarError(this, true, kErrorPredefinida, status);
        return;
    }
    if (fila.eof()) {
        return;
    }
    const Anotacion antes = Datos();
    if (const std::optional<QTime> hora = LeerHora(fila.value(0).toString());
        hora && !fila.value(0).isNull()) {
        txtHora->setText(TextoHora(*hora));
    }
    if (const QString descripcion = fila.value(1).toString(); !descripcion.isEmpty()) {
        txtDescripcion->setPlainText(descripcion);
    }
    if (const QString notas = fila.value(2).toString(); !notas.isEmpty()) {
        strNotas_ = notas;
    }
    if (chkPrivada->isEnabled()) {
        chkPrivada->setChecked(fila.value(5).toString() == QLatin1String("T"));
    }
    chkAlerta->setChecked(fila.value(6).toString() == QLatin1String("T"));
    if (const qint32 estado = fila.value(3).toInt(); estado > 0) {
        cmbEstado->setCurrentIndex(cmbEstado->findData(estado));
    }
    bool categoriaListada = true;
    if (const qint32 categoria = fila.value(4).toInt(); categoria > 0) {
        const int posicion = icmCategoria->findData(categoria);
        categoriaListada = posicion >= 0;
        if (categoriaListada) {
            icmCategoria->setCurrentIndex(posicion);
        }
    }
    const Anotacion despues = Datos();
    if (despues.notas != antes.notas || despues.descripcion != antes.descripcion ||
        !(despues.fecha() == antes.fecha()) || despues.privada != antes.privada ||
        despues.alerta != antes.alerta || despues.estado != antes.estado ||
        despues.categoria != antes.categoria) {
        controller_->setModified();
    }
    PintarBotones();
    if (!categoriaListada) {
        Ficheros::MostrarError(this, true, kErrorPredefinida);
    }
}

void DetalleAnotacion::ImprimirAnotacion() {
    setBusyPointer();
    reports::ImprimirConSeleccion(session_, reports::motor(), *this, this);
    setDefaultPointer();
}

void DetalleAnotacion::ImprimirInforme() {
    reports::EjecutarInforme(this, *this, kErrorImpresion);
}

void DetalleAnotacion::DibujarInforme(reports::Imprimir& imp) {
    // Lines printed besides the description and the notes, for the page estimate.
    constexpr int kLineasFijas = 17;
    const auto campo = [&imp](const QString& etiqueta, const QString& valor, int blancas) {
        imp.EstablecerNegrita(true);
        imp.ImprimirTexto(etiqueta);
        imp.EstablecerNegrita(false);
        imp.ImprimirLinea(valor);
        for (int i = 0; i < blancas; ++i) {
            imp.ImprimirLinea();
        }
    };
    imp.strTitulo = QStringLiteral("DETALLE DE ANOTACIÓN");
    imp.strSubtitulo = QStringLiteral("Fecha: ") + General::shortDateText(QDate::currentDate());
    imp.ImprimirCabecera();
    const Anotacion anotacion = Datos();
    campo(QStringLiteral("Fecha de la anotación:  "),
          General::shortDateText(mvwFecha->selectedDate()) + QLatin1Char(' ') + txtHora->text(), 1);
    campo(QStringLiteral("Fecha de aviso: "),
          anotacion.aviso ? General::shortDateText(anotacion.aviso->date) + QLatin1Char(' ') +
                                TextoHora(anotacion.aviso->time)
                          : QString(),
          1);
    campo(QStringLiteral("Propietario:  "), cmbUsuario->currentText(), 1);
    campo(QStringLiteral("Estado:  "), cmbEstado->currentText(), 1);
    campo(QStringLiteral("Categoría:  "), icmCategoria->currentText(), 2);
    imp.EstablecerNegrita(true);
    imp.ImprimirLinea(QStringLiteral("Descripción:  "));
    imp.EstablecerNegrita(false);
    imp.ImprimirLinea();
    const QString descripcion =
        reports::QuitarSaltosFinales(reports::NormalizarSaltos(anotacion.descripcion));
    const QString notas = reports::QuitarSaltosFinales(reports::NormalizarSaltos(anotacion.notas));
    imp.CalcularTotalPaginas(kLineasFijas + imp.ContarLineas(descripcion) + imp.ContarLineas(notas), false);
    imp.ImprimirParrafo(descripcion);
    imp.ImprimirLinea();
    imp.ImprimirLinea();
    imp.EstablecerNegrita(true);
    imp.ImprimirLineaPaginada(QStringLiteral("Notas: "));
    imp.EstablecerNegrita(false);
    imp.ImprimirLinea();
    imp.ImprimirParrafo(notas);
    imp.ImprimirLinea();
    imp.ImprimirLinea();
    imp.ImprimirPie();
}

// Deletes the stored annotation in the window's transaction and commits; the open views are told once the
// deletion is committed. A recurring annotation goes with all its occurrences, which are not stored.
void DetalleAnotacion::BorrarAnotacion() {
    const QString pregunta =
        kBorrar + (!controller_->isNew() && guardada_.periodica() ? AvisoBorradoPeriodica() : QString()) +
        kBorrarConfirmar;
    if (Ficheros::Preguntar(this, pregunta, true) != Answer::Yes) {
        return;
    }
    if (controller_->isNew()) {
        static_cast<void>(controller_->discardChanges()); // nothing of a new annotation was written
        close();
        return;
    }
    if (!ConfirmarPermisoEscritura(this, std::function<db::Result<bool>()>([this] {
                                       return PuedeEscribir(controller_->booAccesoEscritura());
                                   }))) {
        return;
    }
    db::Connection& conexion = controller_->connection();
    db::Recordset& registro = controller_->rsTabla();
    db::Status status = registro.deleteCurrent();
    if (status.ok() && guardada_.voz > 0) {
        // A recording that is already gone is no failure.
        status = conexion.execute(QStringLiteral("DELETE FROM MENVOZ WHERE VOZ1COD = ?"), {guardada_.voz});
    }
    // The card's transaction ends as a save's does. Nothing else was pending since the last save: a failed
    // deletion is all that is undone.
    status = endCardSave(controller_->transaction(), status);
    if (!status.ok()) {
        Ficheros::MostrarErrorRegistro(this, registro, true, kErrorBorrado, status);
        return;
    }
    controller_->setModified(false);
    ActualizarVistas(guardada_, true);
    close();
}

} // namespace dovra::Agenda
