#pragma once

#include <db/status.h>

#include <QHash>
#include <QString>
#include <vector>

namespace dovra {
struct Session;
}

namespace dovra::db {
class Connection;
}

// The writes of the two catalogues of the agenda, the annotation categories (AGECAT) and states (AGEEST),
// made inside the window's transaction on its pooled connection; the window commits them with "Grabar".
namespace dovra::CatalogosAgenda {

// One catalogue table as its window edits it.
struct Tabla {
    QString tabla;         // AGECAT
    QString clave;         // CAT1COD
    QString nombre;        // CATCDES
    QString icono;         // CATNICO; empty for a table without pictures
    QString funcionalidad; // AGE_CAT
    int longitudNombre = 50;
};

const Tabla& TablaCategorias();
const Tabla& TablaEstados();

// The name every new row starts with.
QString NombreNuevo();

struct Fila {
    qint32 codigo = 0;
    QString nombre;
    int icono = 0;
    bool sinIcono = false; // a category whose picture number is Null
};

// Every row in code order, as this connection sees the file.
db::Status Cargar(db::Connection& conexion, const Tabla& tabla, std::vector<Fila>& filas);
// Adds a row under the key taken (never 0), named NombreNuevo(), with its picture where the table has one.
db::Status Crear(db::Connection& conexion, const Tabla& tabla, qint32 codigo, int icono = 0);
// Names the row again. It must still hold the name the window shows: a row renamed at another workstation
// meanwhile is refused as changed since it was read (0x80040E38), and so is a rename whose commit finds
// another name stored. Answers whether the row stood (false when it no longer exists).
db::Result<bool> Renombrar(db::Connection& conexion, const Tabla& tabla, qint32 codigo,
                           const QString& mostrado, const QString& nuevo);
// Gives a category another picture; answers as Renombrar.
db::Result<bool> CambiarIcono(db::Connection& conexion, qint32 codigo, int icono);
// Deletes the row and adds to the transaction the check, run again under the write lock at its commit,
// that no annotation or predefined annotation has been given it meanwhile; that check refuses the commit
// with the window's refusal naming the row. Answers whether the row stood (false when it was already gone).
db::Result<bool> Borrar(db::Connection& conexion, const Tabla& tabla, qint32 codigo, const QString& mostrado);

// The names of every state and category and the pictures of the categories, read once for a whole fill
// or search; a code without a row has no name and no picture.
struct Descripciones {
    QHash<qint32, QString> estados;
    QHash<qint32, QString> categorias;
    QHash<qint32, int> iconos;

    QString estado(qint32 codigo) const { return estados.value(codigo); }
    QString categoria(qint32 codigo) const { return categorias.value(codigo); }
    // The picture's key in the lists, "" without one.
    QString icono(qint32 codigo) const {
        const int numero = iconos.value(codigo);
        return numero > 0 ? QString::number(numero) : QString();
    }
};
db::Status LeerDescripciones(db::Connection& conexion, Descripciones& descripciones);

// "Error de integridad referencial. No se permite el borrado del registro <nombre> por que ...".
QString MensajeReferenciado(const QString& nombre);

} // namespace dovra::CatalogosAgenda
