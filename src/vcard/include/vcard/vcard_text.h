#pragma once

#include <vcard/vcard.h>

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

// The vCard text of a contact and back, without files or windows.
namespace dovra::VCD {

// The date a birthday text holds, in the form the file takes ("YYYY-MM-DD"); empty for an empty or blank
// text; nullopt when the text holds no date.
std::optional<QString> birthdayText(const QString& fechaNacimiento);

// The whole file for contact, lines ended by CR LF, in Windows-1252, or in UTF-8 when the contact holds a
// character that code page cannot hold; nullopt when its birthday is not a date. Every value is escaped,
// so no value can end its line or start a property.
std::optional<QByteArray> composeCard(const DatosContacto& contact);

// Fills contact from the first card in bytes (contact is emptied first); false when bytes hold no card.
bool readCard(QByteArrayView bytes, DatosContacto& contact);

} // namespace dovra::VCD
