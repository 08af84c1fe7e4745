/*
 * Keeps the positions twice: as an open recordset, through which profiles are written, and as a
 * copy in memory, which is what the callers read. Leer opens the recordset and must come before
 * Releer and Elegir. Each reading rebuilds the copy, so a pointer from Buscar does not survive it.
 */
#include <access/datos_cargos.h>

namespace dovra::DatosCargos {

QString Funcionalidad() {
    return QStringLiteral("PER_CAR");
}

db::Status PerfilesDeCargos::Leer(db::Connection& connection) {
    const db::Status status = filas_.open(
        connection, QStringLiteral("SELECT CAR1COD, CARCDES, PER2COD FROM ACCCAR ORDER BY CAR1COD"), {},
        db::LockType::Optimistic);
    return status.ok() ? copiar() : status;
}

db::Status PerfilesDeCargos::Releer() {
    const db::Status status = filas_.requery();
    return status.ok() ? copiar() : status;
}

db::Status PerfilesDeCargos::copiar() {
    cargos_.clear();
    posicion_.clear();
    db::Status status = filas_.moveFirst();
    for (; status.ok() && !filas_.eof(); status = filas_.moveNext()) {
        const qint32 codigo = static_cast<qint32>(filas_.value(0).toLongLong());
        // The size before the insertion is the index the new position is about to take.
        posicion_.insert(codigo, int(cargos_.size()));
        cargos_.push_back(
            {codigo, filas_.value(1).toString(), static_cast<qint32>(filas_.value(2).toLongLong())});
    }
    return status;
}

const Cargo* PerfilesDeCargos::Buscar(qint32 cargo) const {
    const auto posicion = posicion_.find(cargo);
    return posicion == posicion_.end() ? nullptr : &cargos_[std::size_t(*posicion)];
}

db::Status PerfilesDeCargos::Elegir(qint32 cargo, qint32 perfil) {
    db::Status status = filas_.moveFirst();
    while (status.ok() && !filas_.eof() && filas_.value(0).toLongLong() != cargo) {
        status = filas_.moveNext();
    }
    if (status.ok() && filas_.eof()) {
        return {db::errors::kRowDeleted, QStringLiteral("El cargo %1 ya no existe.").arg(cargo)};
    }
    if (status.ok()) {
        status = filas_.setValue(2, perfil);
    }
    if (status.ok()) {
        status = filas_.update();
    }
    if (!status.ok()) {
        // Drops a half-made edit, so that the recordset can be used for the next choice.
        filas_.cancelUpdate();
        return status;
    }
    // The copy changes only once the row has been written, so both hold the same profile.
    cargos_[std::size_t(posicion_.value(cargo))].perfil = perfil;
    return status;
}

} // namespace dovra::DatosCargos
