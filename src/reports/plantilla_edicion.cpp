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

bool leerCopia(const QString& ruta, QByteArray& contenido) {
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly)) {
        return false;
    }
    contenido = fichero.readAll();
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
    bool escrita = false;
    if (QFileInfo::exists(camino)) {
        if (Ficheros::FicheroBloqueado(camino) == -1) {
            return Apertura::EnUso;
        }
    } else {
        if (!escribirCopia(camino, contenido, detalle)) {
            return Apertura::Fallo;
        }
        escrita = true;
    }
    if (!spreadsheet::openDocument(camino)) {
        if (escrita) {
            QFile::remove(camino);
        }
        detalle = QStringLiteral("El escritorio no tiene ningún programa con el que abrir el fichero %1.")
                      .arg(QDir::toNativeSeparators(camino));
        return Apertura::Fallo;
    }
    for (const CopiaEditada& copia : copias_) {
        if (copia.fichero == fichero) {
            return Apertura::Abierta;
        }
    }
    const QFileInfo estado(camino);
    copias_.append({numero, fichero, huellaDe(contenido), false, estado.size(), estado.lastModified()});
    return Apertura::Abierta;
}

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
            fuera = true;
            break;
        case Estado::Abierta:
        case Estado::Cambiando:
            break;
        case Estado::SinCambios:
            // Closed without saving: nothing to store. A copy never seen held may still be opening.
            if (copia.vistaAbierta) {
                QFile::remove(ruta(copia));
                fuera = true;
            }
            break;
        case Estado::ConCambios:
            switch (GuardarCopiaPlantilla(conexion, copia.numero, contenido)) {
            case Devolucion::Guardada:
                // A program that leaves no lock file may still have the copy open: it stays watched.
                if (copia.vistaAbierta) {
                    QFile::remove(ruta(copia));
                    fuera = true;
                } else {
                    copia.huella = huellaDe(contenido);
                }
                break;
            case Devolucion::SinFila:
                fuera = true;
                break;
            case Devolucion::Fallo:
                break;
            }
            break;
        }
        if (fuera) {
            copias_.removeAt(posicion);
        } else {
            ++posicion;
        }
    }
}

void PlantillasEditadas::Abandonar() {
    for (const CopiaEditada& copia : copias_) {
        const QString camino = ruta(copia);
        QByteArray contenido;
        if (QFileInfo::exists(camino) && Ficheros::FicheroBloqueado(camino) == 0 &&
            leerCopia(camino, contenido) && huellaDe(contenido) == copia.huella) {
            QFile::remove(camino);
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
