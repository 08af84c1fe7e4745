/*
 * Supplies the list's pictures and works out the kind under which a non-conformity is shown.
 * TextoTipo settles the kind as a text from "1" to "4"; ClaveTipo and Lista both go through
 * kTipos, so a change to the texts must be made in the table and in TextoTipo alike.
 */
#include <nonconformities/no_conformidades_imagenes.h>

#include <foundation/pictures.h>

#include <array>

namespace dovra::ImagenesNoConformidades {
namespace {

const QString kCarpeta = QStringLiteral("nonconformities");

// The kind column's texts and their pictures.
const std::array<std::pair<const char*, const char*>, 4> kTipos{
    {{"1", "CLI"}, {"2", "PRO"}, {"3", "INT"}, {"4", "AUD"}}};

// One icon holds both the 16 and the 32 file, and Qt picks the one that suits the size asked for.
QIcon icono(const QString& clave) {
    QIcon imagen = pictureIcon(kCarpeta, QStringLiteral("filas/%1_16").arg(clave));
    imagen.addFile(picturePath(kCarpeta, QStringLiteral("filas/%1_32").arg(clave)));
    return imagen;
}

} // namespace

QPixmap Titulo() {
    return QPixmap(picturePath(kCarpeta, QStringLiteral("titulo_lista")));
}

QString Fila(const QString& clave) {
    return picturePath(kCarpeta, QStringLiteral("filas/%1_16").arg(clave));
}

// The audit test comes first, so an audit's tipo is not looked at. Otherwise a tipo of 0 or 7
// gives an empty text, for which ClaveTipo finds no key.
QString TextoTipo(const NoConformidadListada& fila) {
    if (fila.esAuditoria()) {
        return QStringLiteral("4");
    }
    return fila.tipo >= 1 && fila.tipo <= 3 ? QString::number(fila.tipo) : QString();
}

QString ClaveTipo(const NoConformidadListada& fila) {
    const QString texto = TextoTipo(fila);
    for (const auto& [numero, clave] : kTipos) {
        if (texto == QLatin1String(numero)) {
            return QLatin1String(clave);
        }
    }
    return {};
}

QHash<QString, QIcon> Lista() {
    QHash<QString, QIcon> imagenes{{QStringLiteral("ICONO"), icono(QStringLiteral("ICONO"))}};
    for (const auto& [numero, clave] : kTipos) {
        imagenes.insert(QLatin1String(numero), icono(QLatin1String(clave)));
    }
    return imagenes;
}

} // namespace dovra::ImagenesNoConformidades
