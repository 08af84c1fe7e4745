/*
 * Reads what the agenda views show from the database: a user's annotations, the category pictures
 * and state names, and the active users. Each reader empties its output before filling it and
 * returns the status of its statements. Visible applies the owner and privacy conditions to a
 * single annotation in memory, so it has to change together with the select in
 * LeerAnotacionesVista.
 */
#include <agenda_views/agenda_consulta.h>

#include <db/recordset.h>

namespace dovra::Agenda {

bool MismoUsuario(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The period is half open: from 5 March to 6 March takes the 5th alone. Recurring annotations
// (NOTNFRE > 0) come whatever their date, because their days are worked out later by Ocurrencias.
db::Status LeerAnotacionesVista(db::Connection& connection, const ViewQuery& query,
                                std::vector<Anotacion>& anotaciones) {
    anotaciones.clear();
    QString sql = QStringLiteral(
        "SELECT NOT1COD, NOTCDES, NOTCNOT, NOTBPRI, NOTBALE, NOTTDAT, NOTTAVI, EST2COD, CAT2COD, USU2COD, "
        "NOTNFRE, NOTNOPC, NOTNREP, NOTNORD, NOTNSEM, NOTDFIN, NOTNINR, NOTBLAB, VOZ2COD FROM AGENOT "
        "WHERE ((NOTTDAT >= ? AND NOTTDAT < ?) OR NOTNFRE > 0) AND USU2COD = ? ");
    if (!MismoUsuario(query.usuario, query.login)) {
        // A Null flag fails the comparison too: such an annotation stays hidden from others.
        sql += QStringLiteral("AND NOTBPRI <> 'T' ");
    }
    // The code breaks ties, so annotations of the same moment keep a fixed order between
    // refreshes.
    sql += QStringLiteral("ORDER BY NOTTDAT, NOT1COD");
    db::Recordset filas;
    db::Status status =
        filas.open(connection, sql,
                   {query.desde.toString(Qt::ISODate), query.hasta.toString(Qt::ISODate), query.usuario});
    if (!status.ok()) {
        return status;
    }
    anotaciones.reserve(std::size_t(filas.recordCount()));
    for (; !filas.eof(); status = filas.moveNext()) {
        if (!status.ok()) {
            return status;
        }
        Anotacion anotacion;
        // A row whose date or rule cannot be read cannot be placed: it is passed over.
        if (LeerAnotacion(filas, anotacion)) {
            anotaciones.push_back(std::move(anotacion));
        }
    }
    return {};
}

bool Visible(const ViewQuery& query, const Anotacion& anotacion) {
    return MismoUsuario(anotacion.propietario, query.usuario) &&
           (!anotacion.privada || MismoUsuario(query.usuario, query.login));
}

// The output is emptied first and filled by two statements, so a failure may leave it partly
// filled. A caller that wants to keep its old names must read into a separate object.
db::Status LeerCatalogos(db::Connection& connection, Catalogues& catalogues) {
    catalogues = {};
    db::Recordset filas;
    db::Status status = filas.open(connection, QStringLiteral("SELECT CAT1COD, CATNICO FROM AGECAT"));
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        catalogues.pictures.insert(filas.value(0).toInt(), filas.value(1).toInt());
    }
    if (!status.ok()) {
        return status;
    }
    status = filas.open(connection, QStringLiteral("SELECT EST1COD, ESTCDES FROM AGEEST"));
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        catalogues.states.insert(filas.value(0).toInt(), filas.value(1).toString());
    }
    return status;
}

db::Status ExisteAnotacion(db::Connection& connection, qint32 codigo, bool& existe) {
    db::Recordset fila;
    const db::Status status =
        fila.open(connection, QStringLiteral("SELECT NOT1COD FROM AGENOT WHERE NOT1COD = ?"), {codigo});
    // A failed read also gives false, so the status has to be checked before taking the annotation
    // as gone.
    existe = status.ok() && !fila.eof();
    return status;
}

db::Status LeerUsuariosActivos(db::Connection& connection, QList<ActiveUser>& usuarios) {
    usuarios.clear();
    db::Recordset filas;
    db::Status status =
        filas.open(connection, QStringLiteral("SELECT USU1COD, USUCNOM FROM ACCUSU WHERE USUDBAJ IS NULL"));
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        usuarios.append({filas.value(0).toString(), filas.value(1).toString()});
    }
    return status;
}

} // namespace dovra::Agenda
