// vCard files come from other programs and from anywhere: any bytes must read without harm, and whatever
// contact they give must be written back as one card of eleven lines that reads the same.
#include <vcard/vcard_text.h>

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// A value written and read back has its line breaks as "\n".
QString lineBreaksAsRead(QString text) {
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dovra::VCD;
    DatosContacto contact;
    if (!readCard(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), contact)) {
        check(contact == DatosContacto());
        return 0;
    }
    contact.FechaNacimiento.clear();
    const std::optional<QByteArray> card = composeCard(contact);
    check(card.has_value());
    check(card->count('\n') == 11 && card->count('\r') == 11);
    DatosContacto back;
    check(readCard(*card, back));
    QString DatosContacto::*const members[] = {
        &DatosContacto::Nombre,        &DatosContacto::Telefono,     &DatosContacto::Fax,
        &DatosContacto::Email,         &DatosContacto::Web,          &DatosContacto::Direccion,
        &DatosContacto::Poblacion,     &DatosContacto::Provincia,    &DatosContacto::CodigoPostal,
        &DatosContacto::Observaciones, &DatosContacto::Identificador};
    for (QString DatosContacto::*member : members) {
        check(back.*member == lineBreaksAsRead(contact.*member));
    }
    return 0;
}
