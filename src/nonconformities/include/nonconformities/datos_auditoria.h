#pragma once

#include <db/status.h>

#include <QDate>
#include <QString>
#include <QStringList>

namespace dovra::db {
class Recordset;
}

// The row of an audit non-conformity: a KALINC row of kind 4 whose key is (0, its number) and whose
// NOC1NUM is the same number. Every value is bound.
namespace dovra::DatosAuditoria {

// The functionality of the entry window, its help key and the owner key its reports share.
QString Funcionalidad();
QString Titulo();

// The row by its number (one bound parameter): only the window's own row, never the table.
QString ConsultaRegistro();

// The entries of the origin and severity lists.
QStringList Origenes();
QStringList Gravedades();

// What the window saves.
struct NoConformidadAuditoria {
    QDate fecha;
    QString detector;
    QString origen;   // one of Origenes(); empty: none chosen
    int gravedad = 0; // 4 or 5; 0: none chosen
    QString descripcion;
};

// The first check the fields fail, in the order the window tells them; empty when they pass. Blanks count
// as a text.
QString Validar(const NoConformidadAuditoria& datos, const QDate& hoy);

// Assigns the row's columns: the key, number and registration on its insert, the rest on every save.
// The stamps are today's date alone.
db::Status Escribir(db::Recordset& registro, const NoConformidadAuditoria& datos, bool nueva, qint32 numero,
                    const QString& usuario, const QDate& hoy);

} // namespace dovra::DatosAuditoria
