/*
 * Shows a finished workbook to the user and turns the outcome into an ErrorInfo. Both forms of
 * MostrarLibro, for a whole workbook and for a streamed one, hand the result of showToUser to the
 * same helper, which tells a failure from a file that was saved but not opened.
 */
#include <reports/mostrar_libro.h>

#include <foundation/ficheros.h>
#include <reports/exportar_plantilla.h>
#include <spreadsheet/sheet_stream.h>
#include <spreadsheet/workbook.h>

#include <QDir>

namespace dovra::reports {

QString AvisoLibroSinAbrir(const QString& ruta) {
    return QStringLiteral("El libro se ha guardado en %1, pero este equipo no tiene ningún programa con el "
                          "que abrirlo. Puede abrirlo desde esa carpeta con un programa de hojas de cálculo.")
        .arg(QDir::toNativeSeparators(ruta));
}

namespace {

ErrorInfo avisarMostrado(QWidget* ventana, const spreadsheet::Result<spreadsheet::ShownFile>& mostrado) {
    if (!mostrado.ok()) {
        return ErrorDeHoja(mostrado.status());
    }
    // Not an error: the file exists, so the user is told where it lies and the caller still gets
    // an empty ErrorInfo.
    if (!mostrado->opened) {
        Ficheros::Informar(ventana, AvisoLibroSinAbrir(mostrado->path));
    }
    return {};
}

} // namespace

ErrorInfo MostrarLibro(QWidget* ventana, const spreadsheet::Workbook& libro, const QString& nombre) {
    return avisarMostrado(ventana, libro.showToUser(nombre));
}

ErrorInfo MostrarLibro(QWidget* ventana, spreadsheet::SheetStream& libro, const QString& nombre) {
    return avisarMostrado(ventana, libro.showToUser(nombre));
}

} // namespace dovra::reports
