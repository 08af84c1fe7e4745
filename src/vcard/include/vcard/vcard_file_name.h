#pragma once

#include <vcard/vcard.h>

#include <QSet>
#include <QString>

namespace dovra::VCD {

// A contact's name made into a file name (without ".vcf") that stays inside its folder and can be
// written on the desktop's usual file systems and shares: path separators, characters Windows refuses
// and control characters become "_", runs of dots one dot, dots and blanks at either end go, and the
// name is cut so that the file name fits in 255 bytes. An empty result becomes "Contacto".
QString cleanFileName(const QString& name);

// One export into a folder: each contact gets a file of its own, even when two names clean to the
// same file name.
class VCardExport {
public:
    explicit VCardExport(QString folder);

    // Writes contact; the path written, or the failure (nothing is shown).
    Result<QString> write(const DatosContacto& contact);

private:
    QString freeFileName(const QString& name) const;

    QString folder_;
    QSet<QString> written_; // case-folded: the folder may lie on a file system that ignores case
};

} // namespace dovra::VCD
