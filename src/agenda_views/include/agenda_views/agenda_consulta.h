#pragma once

#include <agenda/anotacion.h>

#include <db/status.h>

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <vector>

namespace dovra::db {
class Connection;
}

// What the day, week and month views read: one user's annotations of a period with all his recurring
// ones, the category pictures and state names of a fill, the active employees of the user list.
namespace dovra::Agenda {

// The annotations a view asks for: those of the user dated from desde up to, not including, hasta, and
// every recurring one of his. Another user's private annotations are left out, and so are those whose
// flag is Null; the owner sees his own.
struct ViewQuery {
    QString usuario;
    QString login; // the logged-in user
    QDate desde;
    QDate hasta;
};

// Codes of users compared as the database compares them: without regard to case.
bool MismoUsuario(const QString& a, const QString& b);

// The rows in the order NOTTDAT, NOT1COD, read through the view's own connection; dates bound as ISO.
db::Status LeerAnotacionesVista(db::Connection& connection, const ViewQuery& query,
                                std::vector<Anotacion>& anotaciones);

// Whether the view of that query shows the annotation as the editor reports it: the query's owner and
// privacy test applied to it.
bool Visible(const ViewQuery& query, const Anotacion& anotacion);

// The category pictures (CATNICO by CAT1COD) and state names (ESTCDES by EST1COD), read once per fill.
struct Catalogues {
    QHash<qint32, int> pictures;
    QHash<qint32, QString> states;
};
db::Status LeerCatalogos(db::Connection& connection, Catalogues& catalogues);

// Whether the annotation is still stored.
db::Status ExisteAnotacion(db::Connection& connection, qint32 codigo, bool& existe);

// An employee without a leaving date, as the user lists offer them.
struct ActiveUser {
    QString codigo;
    QString nombre;
};
db::Status LeerUsuariosActivos(db::Connection& connection, QList<ActiveUser>& usuarios);

} // namespace dovra::Agenda
