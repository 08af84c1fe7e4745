/*
 * Keeps a set of granted permissions in memory and works out the row changes that each action on
 * the permission tree calls for. Codes are hierarchical, and rows are found by their upper-case
 * code. Every editing method updates the map and returns the matching Cambios in order, so a
 * caller can apply the same steps elsewhere.
 */
#include <access/reglas_permisos.h>

namespace dovra::ReglasPermisos {
namespace {

constexpr int kNivel = 3;     // characters of a level's part of a code
constexpr int kSeparador = 1; // the "_" before each deeper level's part

QString clave(const QString& codigo) {
    return codigo.toUpper();
}

QVariant escrituraDe(Modo modo) {
    return modo == Modo::Escritura ? QVariant(QStringLiteral("T")) : QVariant();
}

} // namespace

QString Padre(const QString& codigo) {
    if (codigo.size() <= kNivel) {
        return {};
    }
    // Drops one level: "AAA_BBB_CCC" has 11 characters, and 11 - 3 - 1 = 7 leaves "AAA_BBB". That
    // in turn gives "AAA", which has no parent.
    return codigo.left(codigo.size() - kNivel - kSeparador);
}

bool EsEscritura(const Permiso& permiso) {
    return permiso.escritura.toString() == QLatin1String("T");
}

Concesiones::Concesiones(const std::vector<Permiso>& filas) {
    for (const Permiso& fila : filas) {
        // If two rows differ only in the case of their code, emplace keeps the first.
        filas_.emplace(clave(fila.funcionalidad), fila);
    }
}

const Permiso* Concesiones::BuscarPermiso(const QString& codigo) const {
    const auto fila = filas_.find(clave(codigo));
    return fila == filas_.end() ? nullptr : &fila->second;
}

bool Concesiones::TieneDescendientes(const QString& codigo) const {
    const QString prefijo = clave(codigo);
    // The map is ordered: the codes that begin with the prefix follow it.
    for (auto fila = filas_.lower_bound(prefijo); fila != filas_.end() && fila->first.startsWith(prefijo);
         ++fila) {
        if (fila->first != prefijo) {
            return true;
        }
    }
    return false;
}

std::vector<Permiso> Concesiones::filas() const {
    std::vector<Permiso> todas;
    todas.reserve(filas_.size());
    for (const auto& fila : filas_) {
        todas.push_back(fila.second);
    }
    return todas;
}

void Concesiones::anadir(Cambios& cambios, Permiso permiso) {
    // The map takes its copy before the permission is moved into the change list; the other way
    // round it would store a moved-from row.
    filas_[clave(permiso.funcionalidad)] = permiso;
    cambios.push_back({Cambio::Tipo::Anadir, std::move(permiso)});
}

// The code must be present, since the iterator is used unchecked; callers look it up first. The
// row is copied into the change before erase destroys it.
void Concesiones::borrar(Cambios& cambios, const QString& codigo) {
    const auto fila = filas_.find(clave(codigo));
    cambios.push_back({Cambio::Tipo::Borrar, fila->second});
    filas_.erase(fila);
}

void Concesiones::modificar(Cambios& cambios, Permiso permiso) {
    Permiso& fila = filas_[clave(permiso.funcionalidad)];
    // An equal row records nothing, so repeating an action yields no changes.
    if (fila == permiso) {
        return;
    }
    fila = permiso;
    cambios.push_back({Cambio::Tipo::Modificar, std::move(permiso)});
}

void Concesiones::revocarAntepasado(Cambios& cambios, const QString& codigo) {
    if (!TieneDescendientes(codigo) && BuscarPermiso(codigo)) {
        borrar(cambios, codigo);
    }
}

// Works as a toggle: a granted leaf is revoked, and one not granted is added along with its
// missing ancestors, up to two levels.
Cambios Concesiones::Marcar(const QString& hoja, Modo modo, qint32 especial) {
    Cambios cambios;
    const QString padre = Padre(hoja);
    const QString abuelo = Padre(padre);
    if (BuscarPermiso(hoja)) {
        borrar(cambios, hoja);
        // The parent must go before the grandparent, because a parent still in the map counts as a
        // descendant and would keep the grandparent alive. A parent with another granted child
        // stays, and so does the grandparent above it.
        for (const QString& antepasado : {padre, abuelo}) {
            if (!antepasado.isEmpty()) {
                revocarAntepasado(cambios, antepasado);
            }
        }
        return cambios;
    }
    anadir(cambios, {hoja, escrituraDe(modo), especial});
    for (const QString& antepasado : {padre, abuelo}) {
        if (!antepasado.isEmpty() && !BuscarPermiso(antepasado)) {
            // Ancestors are added without the write mark, even when the leaf has it.
            anadir(cambios, {antepasado, {}, {}});
        }
    }
    return cambios;
}

Cambios Concesiones::CambiarEspecial(const QString& codigo, qint32 especial) {
    Cambios cambios;
    if (const Permiso* fila = BuscarPermiso(codigo)) {
        // Edits a copy, because modificar compares the new row with the stored one to see whether
        // anything changed.
        Permiso nuevo = *fila;
        nuevo.especial = especial;
        modificar(cambios, std::move(nuevo));
    }
    return cambios;
}

// Existing rows take the new mode but keep their especial, while new ones start with 1. Unlike
// Marcar, this adds no ancestors, so they are granted only if the catalogue lists them.
Cambios Concesiones::ConcederTodo(const QStringList& catalogo, Modo modo) {
    Cambios cambios;
    for (const QString& codigo : catalogo) {
        if (const Permiso* fila = BuscarPermiso(codigo)) {
            Permiso nuevo = *fila;
            nuevo.escritura = escrituraDe(modo);
            modificar(cambios, std::move(nuevo));
        } else {
            anadir(cambios, {codigo, escrituraDe(modo), 1});
        }
    }
    return cambios;
}

Cambios Concesiones::RevocarTodo(const QStringList& catalogo) {
    Cambios cambios;
    for (const QString& codigo : catalogo) {
        if (BuscarPermiso(codigo)) {
            borrar(cambios, codigo);
        }
    }
    return cambios;
}

} // namespace dovra::ReglasPermisos
