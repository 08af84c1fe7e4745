#pragma once

#include <db/status.h>

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace dovra::db {
class Connection;
}

// The annotation search: the annotations a user may see, read in one query, and the filter they are
// tested against in memory.
namespace dovra::BusquedaAnotaciones {

// One annotation as the search reads it. Dates are stored text, "YYYY-MM-DD HH:MM:SS"; aviso is empty
// without an advance alert.
struct Fila {
    qint32 codigo = 0;
    QString fecha;
    QString aviso;
    QString descripcion;
    QString notas;
    qint32 frecuencia = 0;
    QString propietario;
    qint32 voz = 0;
    qint32 estado = 0;
    qint32 categoria = 0;
};

enum class Presencia { Con, Sin, Todas };

// What a search asks for; an unset field sets no filter.
struct Filtro {
    QDate fechaDesde;
    QDate fechaHasta;
    QDate avisoDesde;
    QDate avisoHasta;
    std::optional<QString> propietario; // a user code; none: every owner
    QString texto;
    qint32 categoria = 0;
    qint32 estado = 0;
    Presencia notas = Presencia::Todas;
    Presencia voz = Presencia::Todas;
};

// Every annotation the user may see, by date and number: his own, private or not, and the other users'
// that are marked not private (an annotation with no private mark at all is shown only to its owner).
// soloPropias keeps him to his own, in the query itself. Owners are compared without regard to case.
db::Status Leer(db::Connection& conexion, const QString& usuario, bool soloPropias, std::vector<Fila>& filas);

// CumpleFiltro: whether the annotation passes every filter set. A date bound "hasta" takes in its whole
// day; an alert bound leaves out every annotation without an alert. The text is looked for in the
// description with line breaks taken out, blanks trimmed from both ends and letter case ignored.
bool Cumple(const Fila& fila, const Filtro& filtro);

} // namespace dovra::BusquedaAnotaciones
