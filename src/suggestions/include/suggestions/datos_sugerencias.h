#pragma once

#include <suggestions/sugerencia_fila.h>

#include <db/status.h>

#include <QDateTime>
#include <functional>
#include <optional>
#include <vector>

namespace dovra::db {
class Connection;
class Recordset;
} // namespace dovra::db

// The data of the staff suggestions: every read and write of KALSUG. The windows hold no SQL; they hand
// their connection in (the entry window and the answer dialog their pooled one, the list the main one).
namespace dovra::DatosSugerencias {

// The functionalities: the entry of a suggestion and the follow-up list with its answer dialog.
QString FuncionalidadAlta();
QString FuncionalidadSeguimiento();
// The key counter that numbers the suggestions.
QString Contador();

// The record of the entry window and of the answer dialog, by number (one bound parameter).
QString ConsultaAlta();
QString ConsultaContestacion();

// Every suggestion, newest first, the names joined in one query.
db::Status CargarSugerencias(db::Connection& connection, std::vector<SugerenciaFila>& filas);
// The suggestions of these numbers that still exist, each read once (by the key, some hundreds a query).
db::Status CargarSugerencias(db::Connection& connection, const QList<qint32>& numeros,
                             std::vector<SugerenciaFila>& filas);
// The follow-up list's query: every suggestion, newest first, with only what the list shows and filters by:
// number, author's code, description, the three dates and the two states.
QString ConsultaSeguimiento();
// Hands each suggestion of ConsultaSeguimiento() to fila as it is read, nothing kept between rows; a failed
// read stops there.
db::Status CargarSeguimiento(db::Connection& connection, const std::function<void(SugerenciaFila&&)>& fila);
// One suggestion; fila is left empty when no row has that number.
db::Status LeerSugerencia(db::Connection& connection, qint32 numero, std::optional<SugerenciaFila>& fila);

// The active employees in name order (the first of two of one name is the one a name selects).
db::Status CargarAutores(db::Connection& connection, std::vector<Autor>& autores);

// What the entry window saves.
struct DatosAlta {
    QString autor; // the chosen employee's code; empty when none is chosen
    QDate fecha;
    QString destinatario1;
    QString destinatario2;
    QString destinatario3;
    QString descripcion;
};

// The first check the fields fail, as its message; empty when they may be saved. Only the empty text is
// empty: blanks are content.
QString ValidarAlta(const DatosAlta& datos, const QDate& hoy);

// Assigns the entry window's columns; a new row also gets its number and its registration stamp.
db::Status EscribirAlta(db::Recordset& registro, const DatosAlta& datos, bool nueva, qint32 numero,
                        const QString& usuario, const QDateTime& ahora);

// What the answer dialog saves: its seven columns and nothing else.
struct Contestacion {
    bool contestada = false;
    QDate fechaContestacion;
    QString contestadaPor; // written only while answered; unticking keeps the stored text
    bool entregada = false;
    QDate fechaEntrega;
};
db::Status EscribirContestacion(db::Recordset& registro, const Contestacion& datos, const QString& usuario,
                                const QDateTime& ahora);

// The state of a record as the answer dialog wrote it, for the follow-up list's row.
SugerenciaFila EstadoContestacion(const db::Recordset& registro);

// A stamp as stored: "YYYY-MM-DD HH:MM:SS".
QString Sello(const QDateTime& momento);

} // namespace dovra::DatosSugerencias
