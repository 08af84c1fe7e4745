// Deleting and renaming templates, the default template of a point and kind, and the template-export switch.
#include <db/recordset.h>
#include <foundation/database_texts.h>
#include <foundation/delete_rules.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <reports/plantillas.h>

#include <QCheckBox>
#include <QHash>
#include <QTreeWidget>

namespace dovra::reports {

namespace {

// Anything other than an explicit Yes counts as a refusal, so callers carry on only after a clear
// confirmation.
bool preguntarSi(QWidget* ventana, const QString& pregunta) {
    return Ficheros::Preguntar(ventana, pregunta, true) == Answer::Yes;
}

} // namespace

// Deletes the selected templates one by one inside a single transaction. A template that is open
// in an editor or still referenced is reported and stays, and the loop goes on with the rest. A
// database error ends the loop, skips the commit and reloads the list.
void Plantillas::BorrarPlantillas() {
    if (preguntarSi(
            this, QStringLiteral("Las plantillas seleccionadas serán borradas definitivamente de la base de "
                                 "datos. ¿Está seguro de que desea continuar?"))) {
        setBusyPointer();
        db::Connection& cnn = conexion();
        db::TransactionGuard transaccion(cnn);
        db::Status estado;
        int borrada = -1;
        // The position advances only where the row stays. Removing a row moves the next one into
        // its place: with rows 1 and 2 selected, removing 1 brings the old row 2 to position 1,
        // and a step forward would skip it.
        for (int posicion = 0; posicion < lvwVista->count() && estado.ok();) {
            if (!lvwVista->isSelected(posicion)) {
                ++posicion;
                continue;
            }
            const qint32 numero = lvwVista->code(posicion).toInt();
            const QString nombre = lvwVista->text(posicion, 0);
            if (edicion_.PlantillaEnEdicion(numero)) {
                Ficheros::MostrarError(
                    this, false,
                    QStringLiteral("Error de escritura. No se permite el borrado de la plantilla ") + nombre +
                        QStringLiteral(" por que está siendo editada. Para poder borrar la "
                                       "plantilla debe cerrar el editor correspondiente (Word o "
                                       "Excel)."));
                ++posicion;
            } else if (BorradoFisicoPermitido(session_, QString::number(numero), QStringLiteral("PLAPLA"))) {
                estado = cnn.execute(QStringLiteral("DELETE FROM PLAPLA WHERE PLA1COD = ?"), {numero});
                // The row goes before estado is tested, so after a failed DELETE the list lacks a
                // row that the table still has; the reload below puts that right.
                lvwVista->removeRow(lvwVista->code(posicion));
                borrada = posicion;
            } else {
                Ficheros::MostrarError(
                    this, false,
                    QStringLiteral(
                        "Error de integridad referencial. No se permite el borrado de la plantilla ") +
                        nombre +
                        QStringLiteral(
                            " por que está siendo referenciada. Para poder borrar la plantilla debe "
                            "eliminar las referencias a la misma."));
                ++posicion;
            }
        }
        // The commit waits for the end of the loop, so that the accepted deletions take effect
        // together.
        if (estado.ok()) {
            estado = transaccion.commit();
        }
        if (!estado.ok()) {
            Ficheros::MostrarError(this, true, DatabaseTexts::deleteFailure(), estado);
            // Nothing was deleted: the list shows again what the database holds.
            CargarListaPlantillas();
            return;
        }
        // Selects the row that took the place of the last one removed, or the new last row when
        // the end was deleted. Removing position 3 of four rows leaves three, and min(3, 2)
        // selects position 2.
        if (borrada >= 0 && lvwVista->count() > 0) {
            lvwVista->select(std::min(borrada, lvwVista->count() - 1));
        }
        EstablecerEstadoBotones();
    }
    lvwVista->focusList();
    setDefaultPointer();
}

// Returns true when the new name was not stored and false when it was. A blank name, a row that is
// gone from the table and a database error give the same true, without a message from here.
bool Plantillas::CambiarNombrePlantilla(int posicion, const QString& nuevoNombre) {
    // Trimming serves this test only; the name is stored with whatever spaces surround it.
    if (nuevoNombre.trimmed().isEmpty()) {
        return true;
    }
    db::Connection& cnn = conexion();
    db::TransactionGuard transaccion(cnn);
    db::Recordset fila;
    db::Status estado =
        fila.open(cnn, QStringLiteral("SELECT PLA1COD, PLACNOM FROM PLAPLA WHERE PLA1COD = ?"),
                  {lvwVista->code(posicion).toInt()}, db::LockType::Optimistic);
    if (!estado.ok() || fila.eof()) {
        return true;
    }
    estado = fila.setValue(QStringLiteral("PLACNOM"), nuevoNombre);
    if (estado.ok()) {
        estado = fila.update();
    }
    if (estado.ok()) {
        estado = transaccion.commit();
    }
    return !estado.ok();
}

// Toggles the default mark of the current template. The template and the earlier default of its
// point and kind change in one transaction, so that two defaults are not left behind if a step
// fails.
void Plantillas::EstablecerPlantillaPredeterminada() {
    const int posicion = lvwVista->current();
    if (lvwVista->count() == 0 || posicion < 0) {
        lvwVista->focusList();
        return;
    }
    // The code is kept as text because the reload further down can move the row, and the template
    // is then found again by code instead of by position.
    const QString clave = lvwVista->code(posicion);
    const qint32 numero = clave.toInt();
    db::Connection& cnn = conexion();
    db::TransactionGuard transaccion(cnn);
    db::Recordset filas;
    // The selected template and the default of its point and kind, if another holds the mark.
    db::Status estado =
        filas.open(cnn,
                   QStringLiteral("SELECT PLA1COD, PLABPRE, PLACTIP, FUP2COD FROM PLAPLA WHERE "
                                  "PLA1COD = ? OR (FUP2COD = ? AND PLACTIP = ? AND PLABPRE = 'T')"),
                   {numero, claveNodo().mid(6).toInt(), tipoPestana()}, db::LockType::Optimistic);
    while (estado.ok() && !filas.eof()) {
        const bool elegida = filas.value(QStringLiteral("PLA1COD")).toLongLong() == numero;
        const bool marcada = filas.value(QStringLiteral("PLABPRE")).toString() == QLatin1String("T");
        // Only the chosen row can receive T, and only if it did not have it. With 7 as default,
        // choosing 9 writes F to 7 and T to 9; choosing 9 again finds row 9 alone and writes F,
        // which leaves the point and kind without a default.
        estado = filas.setValue(QStringLiteral("PLABPRE"),
                                elegida && !marcada ? QStringLiteral("T") : QStringLiteral("F"));
        if (estado.ok()) {
            estado = filas.update();
        }
        if (estado.ok()) {
            estado = filas.moveNext();
        }
    }
    if (estado.ok()) {
        estado = transaccion.commit();
    }
    if (!estado.ok()) {
        Ficheros::MostrarError(this, true,
                               QStringLiteral("Error inesperado. Se ha producido un error al intentar "
                                              "actualizar el estado de la plantilla."),
                               estado);
        return;
    }
    CargarListaPlantillas();
    const int nueva = lvwVista->position(clave);
    if (nueva >= 0) {
        lvwVista->select(nueva);
    }
    lvwVista->focusList();
}

// Turns export with templates on or off for the node selected in the tree, be it a single point or
// a whole branch. It reads the complete PLAFYF table and lets bajoLaRama decide which rows to
// change, all in one transaction.
void Plantillas::HabilitarPlantillas() {
    // Stays false while the change is under way. It becomes true again after the commit, or once a
    // refusal has put the check box back.
    booAsentado = false;
    const bool activar = chkHabilitar->isChecked();
    const QString clave = claveNodo();
    // Keys of up to six characters name a branch and need confirmation, because many rows may
    // change. A longer key carries a point number and is applied at once.
    if (clave.size() <= 6 &&
        !preguntarSi(
            this, activar ? QStringLiteral("Se va ha proceder a habilitar la exportación con plantillas en "
                                           "todas las funcionalidades de la rama seleccionada. ¿Está "
                                           "seguro de que desea continuar?")
                          : QStringLiteral("Se va ha proceder a deshabilitar la exportación con plantillas "
                                           "en todas las funcionalidades de la rama seleccionada. ¿Está "
                                           "seguro de que desea continuar?"))) {
        // The click has already changed the box, so a refusal sets it to the opposite of activar.
        chkHabilitar->setCheckState(activar ? Qt::Unchecked : Qt::Checked);
        booAsentado = true;
        return;
    }
    db::Connection& cnn = conexion();
    db::Recordset modulos;
    db::Status estado = modulos.open(
        cnn,
        QStringLiteral("SELECT FUN1COD, FUNNMOD FROM ACCFUN WHERE FUN1COD IN (SELECT FUN3COD FROM PLAFYF)"));
    // Groups are stored in upper case and looked up the same way, so that differences in case
    // between the two tables do not matter.
    QHash<QString, int> moduloDeGrupo;
    for (; estado.ok() && !modulos.eof(); estado = modulos.moveNext()) {
        moduloDeGrupo.insert(modulos.value(0).toString().toUpper(), modulos.value(1).toInt());
    }
    // A key has three leading characters, three for the group and then the point: XXXABC12 gives
    // group ABC and point 12. For a three-character key the group is empty, and for a
    // six-character key the point is 0.
    const QString grupo = clave.mid(3, 3).toUpper();
    const qint32 punto = clave.mid(6).toInt();
    // Tests from the widest branch to the narrowest. The three-character keys must be settled
    // first, since they have no group to compare.
    const auto bajoLaRama = [&](const QString& grupoFila, qint32 puntoFila) {
        if (clave == QLatin1String("TOD")) {
            return true;
        }
        if (clave == QLatin1String("PRI") || clave == QLatin1String("CAL")) {
            // A group that the catalogue does not hold lies outside both modules.
            const int modulo = moduloDeGrupo.value(grupoFila.toUpper(), -2);
            // Module -1 belongs to both branches, 0 to PRI and 1 to CAL. The -2 given to an
            // unknown group matches none of these.
            return modulo == -1 || modulo == (clave == QLatin1String("PRI") ? 0 : 1);
        }
        // A six-character key takes every point of its group; a longer one also requires the point
        // to match.
        return grupoFila.toUpper() == grupo && (clave.size() <= 6 || puntoFila == punto);
    };

    db::TransactionGuard transaccion(cnn);
    db::Recordset filas;
    // A failure while reading the modules skips the open, the loop and the commit, and arrives at
    // the error message below.
    if (estado.ok()) {
        estado = filas.open(cnn, QStringLiteral("SELECT FUP3COD, FUN3COD, FYFBHAB FROM PLAFYF"), {},
                            db::LockType::Optimistic);
    }
    while (estado.ok() && !filas.eof()) {
        // Rows outside the branch are stepped over without a write, so their switch keeps its
        // value.
        if (bajoLaRama(filas.value(QStringLiteral("FUN3COD")).toString(),
                       filas.value(QStringLiteral("FUP3COD")).toInt())) {
            estado = filas.setValue(QStringLiteral("FYFBHAB"),
                                    activar ? QStringLiteral("T") : QStringLiteral("F"));
            if (estado.ok()) {
                estado = filas.update();
            }
        }
        if (estado.ok()) {
            estado = filas.moveNext();
        }
    }
    if (estado.ok()) {
        estado = transaccion.commit();
    }
    if (!estado.ok()) {
        Ficheros::MostrarErrorRegistro(
            this, filas, true,
            QStringLiteral(
                "Error inesperado. Se ha producido un error al habilitar/deshabilitar el uso de plantillas."),
            estado);
        return;
    }
    booAsentado = true;
}

} // namespace dovra::reports
