#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

namespace dovra::db {
class Connection;
}

namespace dovra::reports {

// One copy of a stored template that the user edits in the desktop's program.
struct CopiaEditada {
    qint32 numero = 0; // PLA1COD
    QString fichero;   // the copy's name in the edit folder
    QByteArray huella; // digest of the stored template: a copy that differs holds edits not yet stored
    bool vistaAbierta = false; // its program has been seen holding it
    qint64 tamano = -1;        // size and time of the last look, to tell when a save has finished
    QDateTime modificada;
};

// The edit list of the template manager: the templates opened for editing and the return of their copies
// to the database. A program that edits a copy leaves a lock file beside it while it holds it; a copy is
// stored back once it differs from the stored template, nobody holds it and it has stopped changing.
class PlantillasEditadas {
public:
    explicit PlantillasEditadas(QString carpeta) : carpeta_(std::move(carpeta)) {}

    enum class Apertura {
        Abierta,
        EnUso, // a copy of that name is held open by a program
        Fallo, // the copy could not be written or handed to the desktop; detalle says why
    };
    // Writes the copy and hands it to the desktop's program for its type. A copy of that name that lies
    // in the folder unheld is opened as it is while the stored template is still the version it was
    // made from (it may hold edits that were never stored); when the template has changed since, a fresh
    // copy replaces it, so an old copy never goes back over a newer template.
    Apertura Abrir(qint32 numero, const QString& fichero, const QByteArray& contenido, QString& detalle);

    // One look at every copy: a copy that is gone leaves the list; a copy closed with edits is stored
    // back and deleted; a copy closed without edits is deleted. A copy whose template row is gone leaves
    // the list and stays on disk. A failed store keeps the entry for the next look.
    void Comprobar(db::Connection& conexion);

    // When the manager closes with copies still listed: deletes those that hold no edits and that no
    // program holds. The others stay in the folder, and opening their template again finds them.
    void Abandonar();

    bool PlantillaEnEdicion(qint32 numero) const;
    bool vacia() const { return copias_.isEmpty(); }
    const QList<CopiaEditada>& copias() const { return copias_; }
    QString ruta(const CopiaEditada& copia) const;

private:
    enum class Estado { Desaparecida, Abierta, Cambiando, SinCambios, ConCambios };
    Estado Observar(CopiaEditada& copia, QByteArray& contenido);

    QString carpeta_;
    QList<CopiaEditada> copias_;
};

enum class Devolucion { Guardada, SinFila, Fallo };

// Stores a copy's bytes as the template's file, in a transaction of its own on the connection.
Devolucion GuardarCopiaPlantilla(db::Connection& conexion, qint32 numero, const QByteArray& contenido);

} // namespace dovra::reports
