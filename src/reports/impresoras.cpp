/*
 * Lists the installed printers and opens one by its index. The current printer is a name held in
 * this object, so choosing one leaves the system default alone. Each call fetches the list afresh,
 * so an index is checked against the printers present at that moment.
 */
#include <reports/impresoras.h>

#include <QPrinter>
#include <QPrinterInfo>

namespace dovra::reports {

QString ImpresorasSistema::nombreActual() const {
    // The system default is read once and then kept, even if it changes later.
    if (!actual_) {
        actual_ = QPrinterInfo::defaultPrinterName();
    }
    return *actual_;
}

QStringList ImpresorasSistema::nombres() const {
    return QPrinterInfo::availablePrinterNames();
}

QString ImpresorasSistema::ubicacion(int indice) const {
    const QStringList todas = nombres();
    if (indice < 0 || indice >= todas.size()) {
        return {};
    }
    return QPrinterInfo::printerInfo(todas.at(indice)).location();
}

bool ImpresorasSistema::establecerActual(int indice) {
    const QStringList todas = nombres();
    if (indice < 0 || indice >= todas.size()) {
        return false;
    }
    actual_ = todas.at(indice);
    return true;
}

std::unique_ptr<QPrinter> ImpresorasSistema::crearImpresora(int indice) const {
    const QStringList todas = nombres();
    if (indice < 0 || indice >= todas.size()) {
        return nullptr;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(todas.at(indice));
    // The printer can disappear between the listing and this lookup.
    if (info.isNull()) {
        return nullptr;
    }
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

} // namespace dovra::reports
