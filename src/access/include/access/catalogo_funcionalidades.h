#pragma once

#include <db/status.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace dovra::db {
class Connection;
}

// The functionality catalogue as the grant editor shows it: read once when the editor opens, then
// looked up in memory for each node of its tree and each functionality of its list.
namespace dovra::CatalogoFuncionalidades {

struct Funcionalidad {
    QString codigo;
    QString descripcion;
    int nivel = 0;
    int modulo = 0;
    bool hoja = false;
};

// A special-privilege option: its number (ACCESP.ESP1COD, which a grant stores) and its caption.
struct OpcionEspecial {
    qint32 numero = 0;
    QString descripcion;
};

// The modules of the tree: 0 "Principal", 1 "Calidad", -1 "Comunes".
struct Modulo {
    int numero;
    const char* clave;
    const char* titulo;
};
const std::vector<Modulo>& Modulos();

struct Catalogo {
    // Every functionality that is not fixed, by level, order and module.
    std::vector<Funcionalidad> funcionalidades;
    // The modules (FUNNMOD) of every row of the catalogue, fixed ones included.
    QList<int> modulosConFilas;
    // The options of each functionality in their numbers' order, by the code in capitals.
    QHash<QString, std::vector<OpcionEspecial>> opciones;

    // The tree's groups: levels 1 and 2 of modules -1 and above.
    std::vector<const Funcionalidad*> Grupos() const;
    // The leaves a module node lists.
    std::vector<const Funcionalidad*> HojasDeModulo(int modulo) const;
    // The leaves a group node lists: those whose code begins with the group's code and "_", of any module.
    std::vector<const Funcionalidad*> HojasDeGrupo(const QString& grupo) const;
    const std::vector<OpcionEspecial>& OpcionesDe(const QString& codigo) const;
    // The codes granting everything covers.
    QStringList Concedibles() const;
};

// The functionalities; the options are read apart, each read with its own failure.
db::Status Leer(db::Connection& connection, Catalogo& catalogo);
// The special-privilege options of every functionality; those read before a failure are kept.
db::Status LeerOpciones(db::Connection& connection, Catalogo& catalogo);

} // namespace dovra::CatalogoFuncionalidades
