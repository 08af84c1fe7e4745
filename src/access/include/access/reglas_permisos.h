#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>
#include <vector>

// How the grants of a profile change when the grant editor ticks a leaf, changes its special privilege,
// or grants or revokes everything. The rules work on the profile's grants held in memory and answer the
// writes to make, in order; the data unit makes them in the editor's transaction.
namespace dovra::ReglasPermisos {

// The selection mode: the write flag of the next grants.
enum class Modo { Escritura, Lectura };

// One grant row of the profile (ACCPYF without the profile's number).
struct Permiso {
    QString funcionalidad;
    QVariant escritura; // PYFBESC: "T" is write access; Null or anything else reads only
    QVariant especial;  // ESP2COD: Null on the rows added for a granted leaf's parent and grandparent

    bool operator==(const Permiso&) const = default;
};

// One write: a row added, deleted, or changed to the values given.
struct Cambio {
    enum class Tipo { Anadir, Borrar, Modificar };
    Tipo tipo = Tipo::Anadir;
    Permiso permiso;

    bool operator==(const Cambio&) const = default;
};
using Cambios = std::vector<Cambio>;

// The parent of a code: the code without its last 4 characters; empty for a code of 3 characters or
// fewer, which has none.
QString Padre(const QString& codigo);

// Whether a grant row gives write access.
bool EsEscritura(const Permiso& permiso);

// The grants of one profile. Codes compare without regard to case, as the database compares them.
class Concesiones {
public:
    Concesiones() = default;
    explicit Concesiones(const std::vector<Permiso>& filas);

    // The profile's grant of the code (BuscarPermiso); null when it holds none.
    const Permiso* BuscarPermiso(const QString& codigo) const;
    // Whether a grant of the profile other than the code begins with it.
    bool TieneDescendientes(const QString& codigo) const;
    // The grants in the order of their codes.
    std::vector<Permiso> filas() const;

    // A leaf's box ticked or cleared: the row decides, not the box. Without a row the leaf is granted
    // with the mode's write flag and the special privilege given (the stored number of the chosen option,
    // 0 when the leaf offers none), and its parent and grandparent get a row of their own when they lack
    // one. With a row the leaf is revoked, and so are its parent and grandparent when nothing under them
    // stays granted.
    Cambios Marcar(const QString& hoja, Modo modo, qint32 especial);
    // The special privilege of a granted functionality; nothing for one that is not granted.
    Cambios CambiarEspecial(const QString& codigo, qint32 especial);
    // Every code of the catalogue given (the functionalities that are not fixed): granted with privilege
    // 1 when missing, and every one of them given the mode's write flag.
    Cambios ConcederTodo(const QStringList& catalogo, Modo modo);
    // Every code of the catalogue given loses its row; other rows stay.
    Cambios RevocarTodo(const QStringList& catalogo);

private:
    void anadir(Cambios& cambios, Permiso permiso);
    void borrar(Cambios& cambios, const QString& codigo);
    void modificar(Cambios& cambios, Permiso permiso);
    void revocarAntepasado(Cambios& cambios, const QString& codigo);

    std::map<QString, Permiso> filas_; // by the code in capitals
};

} // namespace dovra::ReglasPermisos
