/*
 * Lets the user edit stored templates as files on disk and brings the changes back to the
 * database. Abrir writes a copy, or takes up one left earlier, opens it in its program and adds it
 * to a list; Comprobar, called again and again, looks at each copy and stores, deletes or keeps
 * it. The SHA-256 digest of the stored content ties these steps together: it tells an edited copy
 * from an untouched one, and the note beside the copy keeps it between runs.
 */
#include <reports/plantilla_edicion.h>

#include <db/connection.h>
#include <db/recordset.h>
#include <foundation/ficheros.h>
#include <spreadsheet/document_opener.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace dovra::reports {

namespace {

QByteArray huellaDe(const QByteArray& contenido) {
    return QCryptographicHash::hash(contenido, QCryptographicHash::Sha256);
}

// QSaveFile writes to a temporary file that replaces the target only at commit(), so a failed
// write leaves the earlier copy whole.
bool escribirCopia(const QString& ruta, const QByteArray& contenido, QString& detalle) {
    QSaveFile fichero(ruta);
    if (!fichero.open(QIODevice::WriteOnly) || fichero.write(contenido) != contenido.size() ||
        !fichero.commit()) {
        detalle = fichero.errorString();
        return false;
    }
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

// Beside each copy, the digest of the stored template it was made from: a copy left on disk holds edits
// of that version only, and must not go back over a template stored since from another workstation.
QString rutaOrigen(const QString& ruta) {
    const QFileInfo copia(ruta);
    return copia.absoluteDir().filePath(u'.' + copia.fileName() + QStringLiteral(".origen"));
}

bool anotarOrigen(const QString& ruta, const QByteArray& huella, QString& detalle) {
    return escribirCopia(rutaOrigen(ruta), huella.toHex(), detalle);
}

QByteArray origenDe(const QString& ruta) {
    QFile fichero(rutaOrigen(ruta));
    // A digest takes 64 hexadecimal characters, well within the 256 read. A missing note gives an
    // empty array, which equals no digest, so Abrir then makes a fresh copy.
    return fichero.open(QIODevice::ReadOnly) ? QByteArray::fromHex(fichero.read(256)) : QByteArray();
}

void borrarCopia(const QString& ruta) {
    QFile::remove(ruta);
    QFile::remove(rutaOrigen(ruta));
}

bool leerCopia(const QString& ruta, QByteArray& contenido) {
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        return false;
    }
    contenido = fichero.readAll();
    // readAll() returns what it could read without telling of a failure; the error state does, and
    // keeps a partial content from being stored.
    return fichero.error() == QFileDevice::NoError;
}

} // namespace

QString PlantillasEditadas::ruta(const CopiaEditada& copia) const {
    return QDir(carpeta_).filePath(copia.fichero);
}

PlantillasEditadas::Apertura PlantillasEditadas::Abrir(qint32 numero, const QString& fichero,
                                                       const QByteArray& contenido, QString& detalle) {
    if (carpeta_.isEmpty()) {
        detalle = QStringLiteral("No se ha podido crear la carpeta en la que se editan las plantillas.");
        return Apertura::Fallo;
    }
    const QString camino = QDir(carpeta_).filePath(fichero);
    const QByteArray huella = huellaDe(contenido);
    const bool existia = QFileInfo::exists(camino);
    // A copy held by another program is left alone: it is neither rewritten nor opened a second
    // time.
    if (existia && Ficheros::FicheroBloqueado(camino) == -1) {
        return Apertura::EnUso;
    }
    // A copy left from an earlier editing is opened again only while the template is still the one it
    // was made from; once the template has changed (or nothing tells what it was made from), a fresh
    // copy takes its place.
    const bool escrita = !existia || origenDe(camino) != huella;
    if (escrita && (!escribirCopia(camino, contenido, detalle) || !anotarOrigen(camino, huella, detalle))) {
        return Apertura::Fallo;
    }
    if (!spreadsheet::openDocument(camino)) {
        // Only a copy written just now is removed. One found on disk may hold edits that are
        // nowhere else.
        if (escrita) {
            borrarCopia(camino);
        }
        detalle = QStringLiteral("El escritorio no tiene ningún programa con el que abrir el fichero %1.")
                      .arg(QDir::toNativeSeparators(camino));
        return Apertura::Fallo;
    }
    for (const CopiaEditada& copia : copias_) {
        // Opened again while already watched: the entry stays, so no file is listed twice.
        if (copia.fichero == fichero) {
            return Apertura::Abierta;
        }
    }
    const QFileInfo estado(camino);
    // The digest is that of the stored template, not of the file, so edits in a copy left from
    // before count as changes at the first quiet look.
    copias_.append({numero, fichero, huella, false, estado.size(), estado.lastModified()});
    return Apertura::Abierta;
}

// Decides the state of a copy by comparing it with the previous look. The size and time are noted
// before any return past the existence test, so each look compares with the one just before. A
// file saved between two looks reads as Cambiando first, and is read and compared by digest only
// when the next look finds it the same.
PlantillasEditadas::Estado PlantillasEditadas::Observar(CopiaEditada& copia, QByteArray& contenido) {
    const QString camino = ruta(copia);
    const QFileInfo estado(camino);
    if (!estado.exists()) {
        return Estado::Desaparecida;
    }
    const bool sostenida = Ficheros::FicheroBloqueado(camino) == -1;
    const bool quieta = estado.size() == copia.tamano && estado.lastModified() == copia.modificada;
    copia.tamano = estado.size();
    copia.modificada = estado.lastModified();
    if (sostenida) {
        // Remembered for good: Comprobar deletes an unlocked copy only if it was once seen held,
        // as then its release means that the program has closed it.
        copia.vistaAbierta = true;
        return Estado::Abierta;
    }
    if (!quieta || !leerCopia(camino, contenido)) {
        return Estado::Cambiando;
    }
    return huellaDe(contenido) == copia.huella ? Estado::SinCambios : Estado::ConCambios;
}

void PlantillasEditadas::Comprobar(db::Connection& conexion) {
    qsizetype posicion = 0;
    while (posicion < copias_.size()) {
        CopiaEditada& copia = copias_[posicion];
        QByteArray contenido;
        bool fuera = false;
        switch (Observar(copia, contenido)) {
        case Estado::Desaparecida:
            // The copy itself is gone; only its note is left to delete.
            QFile::remove(rutaOrigen(ruta(copia)));
            fuera = true;
            break;
        case Estado::Abierta:
        case Estado::Cambiando:
            break;
        case Estado::SinCambios:
            // Closed without saving: nothing to store. A copy never seen held may still be opening.
            if (copia.vistaAbierta) {
                borrarCopia(ruta(copia));
                fuera = true;
            }
            break;
        case Estado::ConCambios:
            switch (GuardarCopiaPlantilla(conexion, copia.numero, contenido)) {
            case Devolucion::Guardada:
                // A program that leaves no lock file may still have the copy open: it stays watched.
                if (copia.vistaAbierta) {
                    borrarCopia(ruta(copia));
                    fuera = true;
                } else {
                    QString detalle;
                    // The stored content is the new reference. Without this, the same bytes would
                    // be saved again at every look.
                    copia.huella = huellaDe(contenido);
                    // Should the note fail, a later opening makes a fresh copy: the safe side.
                    static_cast<void>(anotarOrigen(ruta(copia), copia.huella, detalle));
                }
                break;
            // The template's row no longer exists, so there is nowhere to store. The copy is no
            // longer watched, but its files stay on disk.
            case Devolucion::SinFila:
                fuera = true;
                break;
            // Stays in the list with its old digest, so the next quiet look tries again.
            case Devolucion::Fallo:
                break;
            }
            break;
        }
        // Removing an entry moves the next one into this position, so the index advances only when
        // nothing was removed. The reference copia is not used after this point.
        if (fuera) {
            copias_.removeAt(posicion);
        } else {
            ++posicion;
        }
    }
}

// Stops watching without storing anything. Only copies that are unlocked, readable and equal to
// the stored template are deleted; an edited one stays on disk with its note, and Abrir can take
// it up again.
void PlantillasEditadas::Abandonar() {
    for (const CopiaEditada& copia : copias_) {
        const QString camino = ruta(copia);
        QByteArray contenido;
        if (QFileInfo::exists(camino) && Ficheros::FicheroBloqueado(camino) == 0 &&
            leerCopia(camino, contenido) && huellaDe(contenido) == copia.huella) {
            borrarCopia(camino);
        }
    }
    copias_.clear();
}

bool PlantillasEditadas::PlantillaEnEdicion(qint32 numero) const {
    for (const CopiaEditada& copia : copias_) {
        if (copia.numero == numero) {
            return true;
        }
    }
    return false;
}

// Writes length and content of one template in a single transaction, so that PLANLON and PLACFIC
// change together. Each step runs only if the one before succeeded. A missing row is told apart
// from a failure, because the caller gives up on the first and retries the second.
Devolucion GuardarCopiaPlantilla(db::Connection& conexion, qint32 numero, const QByteArray& contenido) {
    db::TransactionGuard transaccion(conexion);
    db::Recordset fila;
    db::Status estado =
        fila.open(conexion, QStringLiteral("SELECT PLA1COD, PLANLON, PLACFIC FROM PLAPLA WHERE PLA1COD = ?"),
                  {numero}, db::LockType::Optimistic);
    if (estado.ok() && fila.eof()) {
        return Devolucion::SinFila;
    }
    if (estado.ok()) {
        estado = fila.setValue(QStringLiteral("PLANLON"), qint64(contenido.size()));
    }
    if (estado.ok()) {
        estado = fila.setValue(QStringLiteral("PLACFIC"), contenido);
    }
    if (estado.ok()) {
        estado = fila.update();
    }
    if (estado.ok()) {
        estado = transaccion.commit();
    }
    return estado.ok() ? Devolucion::Guardada : Devolucion::Fallo;
}

} // namespace dovra::reports
