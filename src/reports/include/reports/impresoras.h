#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QPrinter;

namespace dovra::reports {

// The system's printers and the program's current printer. A printer is known by its index in
// nombres(); the current printer is the program's own choice and leaves the system's default alone.
class Impresoras {
public:
    virtual ~Impresoras() = default;
    // Device names, in the system's order.
    virtual QStringList nombres() const = 0;
    // Where printer `indice` is, as the print system describes it; empty when it does not say.
    virtual QString ubicacion(int indice) const = 0;
    // Device name of the program's current printer; empty when there is none.
    virtual QString nombreActual() const = 0;
    // Makes printer `indice` the program's current printer; false when there is no such printer.
    virtual bool establecerActual(int indice) = 0;
    // A printer object for printer `indice`, to print one document on; null when there is no such printer.
    virtual std::unique_ptr<QPrinter> crearImpresora(int indice) const = 0;
};

// The printers the print system (CUPS) knows; the current printer starts as the system's default. The print
// system is first asked when a printer is wanted, not when the object is made.
class ImpresorasSistema : public Impresoras {
public:
    QStringList nombres() const override;
    QString ubicacion(int indice) const override;
    QString nombreActual() const override;
    bool establecerActual(int indice) override;
    std::unique_ptr<QPrinter> crearImpresora(int indice) const override;

private:
    mutable std::optional<QString> actual_; // the system's default until establecerActual
};

} // namespace dovra::reports
