/*
 * Reads a logo from a file and turns it into the bytes of an image file for printing. LeerLogo
 * notes whether the source was an icon, and FicheroLogo uses that mark to write either an icon or
 * a flat bitmap.
 */
#include <reports/logo_impresion.h>

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace dovra::reports {

LogoImpresion LeerLogo(const QString& fichero, QString& motivo) {
    QImageReader lector(fichero);
    lector.setDecideFormatFromContent(true);
    // Asked before read(), while the file is still at its start; the answer decides the icon mark
    // below.
    const QByteArray formato = lector.format();
    LogoImpresion logo;
    logo.imagen = lector.read();
    if (logo.imagen.isNull()) {
        motivo = lector.errorString();
        return logo;
    }
    logo.icono = formato == "ico" || formato == "cur";
    return logo;
}

QByteArray FicheroLogo(const LogoImpresion& logo) {
    if (logo.imagen.isNull()) {
        return {};
    }
    QImage imagen = logo.imagen;
    // Format_RGB32 carries no transparency, so the logo is painted over white: transparent parts
    // come out white instead of undefined. An icon keeps its own transparency and skips this.
    if (!logo.icono) {
        imagen = QImage(logo.imagen.size(), QImage::Format_RGB32);
        imagen.fill(Qt::white);
        QPainter pintor(&imagen);
        pintor.drawImage(0, 0, logo.imagen);
    }
    QByteArray bytes;
    QBuffer memoria(&bytes);
    memoria.open(QIODevice::WriteOnly);
    QImageWriter escritor(&memoria, logo.icono ? "ico" : "bmp");
    if (!escritor.write(imagen)) {
        return {};
    }
    return bytes;
}

} // namespace dovra::reports
