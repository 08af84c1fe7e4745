#include <reports/fuente_informe.h>

namespace dovra::reports {

QString FamiliaInstalada(const QString& nombre) {
    if (nombre.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("Liberation Serif");
    }
    if (nombre.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0) {
        return QStringLiteral("Liberation Sans");
    }
    return nombre;
}

QFont FuenteEnUnidades(const DatosFuente& fuente) {
    QFont qt(FamiliaInstalada(fuente.nombre));
    qt.setPixelSize(qMax(1, fuente.tamano * kUnidadesPorPunto));
    qt.setBold(fuente.negrita);
    qt.setItalic(fuente.cursiva);
    qt.setUnderline(fuente.subrayado);
    qt.setStrikeOut(fuente.tachado);
    // Hinting snaps advances to the size a font is hinted at, which differs between the devices.
    qt.setHintingPreference(QFont::PreferNoHinting);
    return qt;
}

} // namespace dovra::reports
