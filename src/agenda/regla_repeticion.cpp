/*
 * Maps weekdays to primes, so a product encodes a set: 10 holds Monday and Wednesday.
 */
#include <agenda/regla_repeticion.h>

#include <array>

namespace dovra::Agenda {

qint32 PrimoDelDia(int dayOfWeek) {
    static constexpr std::array<qint32, 7> kPrimos{2, 3, 5, 7, 11, 13, 17};
    return dayOfWeek >= 1 && dayOfWeek <= 7 ? kPrimos[std::size_t(dayOfWeek - 1)] : 1;
}

} // namespace dovra::Agenda
