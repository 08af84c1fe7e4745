#pragma once

#include <QStringList>

namespace dovra::test {

// For as long as it lives: the desktop replaced by a list of the workbooks handed to it, and exports without
// a progress window.
class EscritorioPrueba {
public:
    EscritorioPrueba();
    ~EscritorioPrueba();
    EscritorioPrueba(const EscritorioPrueba&) = delete;
    EscritorioPrueba& operator=(const EscritorioPrueba&) = delete;

    // The files handed to the desktop, in order.
    const QStringList& abiertos() const { return abiertos_; }

private:
    QStringList abiertos_;
};

} // namespace dovra::test
