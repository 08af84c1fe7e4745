/*
 * Builds the environment for running a program under a preloaded library, with the names it is
 * given joined by colons, and can add a failing read to an environment already built.
 */
#include <support/colliding_numbers.h>

namespace dovra::test {

QProcessEnvironment collidingNumbers(const QStringList& names, MadeUp madeUp) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(DOVRA_SAME_NUMBER_PRELOAD));
    environment.insert(QStringLiteral("DOVRA_SAME_NUMBER"), names.join(u':'));
    if (madeUp == MadeUp::NumbersLinksAndTimes) {
        environment.insert(QStringLiteral("DOVRA_SAME_NUMBER_LINKS"), QStringLiteral("1"));
    } else {
        // The system environment copied above may already carry this variable, so leaving it out
        // means removing it.
        environment.remove(QStringLiteral("DOVRA_SAME_NUMBER_LINKS"));
    }
    // A sanitized program is loaded with the preload ahead of the sanitizer's library.
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    // Options already set stay in front: detect_leaks=0 becomes
    // detect_leaks=0:verify_asan_link_order=0.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), (sanitizer.isEmpty() ? QString() : sanitizer + u':') +
                                                           QStringLiteral("verify_asan_link_order=0"));
    return environment;
}

// The environment is taken by value, so the caller's own stays unchanged.
QProcessEnvironment failingReadOf(QProcessEnvironment environment, const QString& file, qint64 after) {
    environment.insert(QStringLiteral("DOVRA_FAILING_READ"), file);
    environment.insert(QStringLiteral("DOVRA_FAILING_READ_AFTER"), QString::number(after));
    return environment;
}

} // namespace dovra::test
