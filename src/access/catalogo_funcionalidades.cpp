/*
 * Reads the tree of functions and their special options from the database into a Catalogo, and
 * answers questions about it from memory. Leer replaces the whole catalogue, options included, so
 * LeerOpciones has to run after it. The lists of groups and leaves hold pointers into
 * funcionalidades, which are valid only until that vector changes or the catalogue goes away.
 */
#include <access/catalogo_funcionalidades.h>

#include <db/recordset.h>

namespace dovra::CatalogoFuncionalidades {

const std::vector<Modulo>& Modulos() {
    static const std::vector<Modulo> modulos{
        {0, "PRI", "Principal"}, {1, "CAL", "Calidad"}, {-1, "COM", "Comunes"}};
    return modulos;
}

std::vector<const Funcionalidad*> Catalogo::Grupos() const {
    std::vector<const Funcionalidad*> grupos;
    for (const Funcionalidad& funcionalidad : funcionalidades) {
        // Groups are the nodes of the first two levels that are not leaves; -1, the module of the
        // common functions, is the lowest one accepted.
        if (!funcionalidad.hoja && funcionalidad.modulo >= -1 &&
            (funcionalidad.nivel == 1 || funcionalidad.nivel == 2)) {
            grupos.push_back(&funcionalidad);
        }
    }
    return grupos;
}

std::vector<const Funcionalidad*> Catalogo::HojasDeModulo(int modulo) const {
    std::vector<const Funcionalidad*> hojas;
    for (const Funcionalidad& funcionalidad : funcionalidades) {
        if (funcionalidad.hoja && funcionalidad.modulo == modulo) {
            hojas.push_back(&funcionalidad);
        }
    }
    return hojas;
}

std::vector<const Funcionalidad*> Catalogo::HojasDeGrupo(const QString& grupo) const {
    // The underscore closes the group's code: "PER" takes "PER_CAR" but not "PERX_CAR".
    const QString prefijo = grupo + QLatin1Char('_');
    std::vector<const Funcionalidad*> hojas;
    for (const Funcionalidad& funcionalidad : funcionalidades) {
        if (funcionalidad.hoja && funcionalidad.codigo.startsWith(prefijo, Qt::CaseInsensitive)) {
            hojas.push_back(&funcionalidad);
        }
    }
    return hojas;
}

const std::vector<OpcionEspecial>& Catalogo::OpcionesDe(const QString& codigo) const {
    // Static, so that the reference returned for a code without options outlives the call.
    static const std::vector<OpcionEspecial> ninguna;
    // LeerOpciones stores its keys in upper case, so the search has to do the same.
    const auto encontradas = opciones.find(codigo.toUpper());
    return encontradas == opciones.end() ? ninguna : *encontradas;
}

QStringList Catalogo::Concedibles() const {
    QStringList codigos;
    codigos.reserve(qsizetype(funcionalidades.size()));
    for (const Funcionalidad& funcionalidad : funcionalidades) {
        codigos << funcionalidad.codigo;
    }
    return codigos;
}

db::Status Leer(db::Connection& connection, Catalogo& catalogo) {
    catalogo = {};
    db::Recordset filas;
    db::Status status = filas.open(
        connection, QStringLiteral("SELECT FUN1COD, FUNCDES, FUNNNIV, FUNNMOD, FUNBHOJ, FUNBFIJ FROM ACCFUN "
                                   "ORDER BY FUNNNIV, FUNNORD, FUNNMOD, FUN1COD"));
    for (; status.ok() && !filas.eof(); status = filas.moveNext()) {
        const int modulo = filas.value(3).toInt();
        // The module is noted before the row may be skipped, so a module whose rows all have
        // FUNBFIJ at "T" still counts as having rows.
        if (!catalogo.modulosConFilas.contains(modulo)) {
            catalogo.modulosConFilas << modulo;
        }
        if (filas.value(5).toString() == QLatin1String("T")) {
            continue;
        }
        catalogo.funcionalidades.push_back({filas.value(0).toString(), filas.value(1).toString(),
                                            filas.value(2).toInt(), modulo,
                                            filas.value(4).toString() == QLatin1String("T")});
    }
    return status;
}

db::Status LeerOpciones(db::Connection& connection, Catalogo& catalogo) {
    catalogo.opciones.clear();
    db::Recordset opciones;
    db::Status status = opciones.open(
        connection, QStringLiteral("SELECT FUN3COD, ESP1COD, ESPCDES FROM ACCESP ORDER BY FUN3COD, ESP1COD"));
    for (; status.ok() && !opciones.eof(); status = opciones.moveNext()) {
        // The query is sorted by ESP1COD within each function, and the options keep that order.
        catalogo.opciones[opciones.value(0).toString().toUpper()].push_back(
            {static_cast<qint32>(opciones.value(1).toLongLong()), opciones.value(2).toString()});
    }
    return status;
}

} // namespace dovra::CatalogoFuncionalidades
