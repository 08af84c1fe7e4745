#pragma once

#include <suggestions/sugerencia_fila.h>

#include <optional>

namespace dovra {

// The filter a search of the follow-up list applies: an author by code (empty: every author) and three
// date ranges, each bound inclusive and absent when its picker is unticked.
struct FiltroSugerencias {
    QString autor;
    std::optional<QDate> desde, hasta;   // date of entry
    std::optional<QDate> desdeC, hastaC; // date of the answer
    std::optional<QDate> desdeE, hastaE; // date of the delivery

    // A row without the date a bound is on never passes that bound.
    bool Cumple(const SugerenciaFila& fila) const;
};

} // namespace dovra
