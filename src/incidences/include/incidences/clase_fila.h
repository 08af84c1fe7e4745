#pragma once

#include <QString>
#include <QtGlobal>

namespace dovra {

// The widths of the class columns: what the card's boxes and the import keep.
namespace LongitudClase {
inline constexpr int kCodigo = 5;
inline constexpr int kDescripcion = 100;
} // namespace LongitudClase

// One incidence class of KALCIN. CINNTIP is the kind it serves: 0 to 3, or -1 for a kind name a sheet
// gave that is none of them.
struct ClaseFila {
    QString CIN1COD;
    QString CINCDES;
    qint16 CINNTIP = 0;
};

} // namespace dovra
