/*
 * Lets the user choose an Excel workbook and opens it, accepting it only when it has a sheet named
 * Hoja1 and showing an error box otherwise. Small helpers pick a combo entry by its text and word
 * the two error messages.
 */
#include <reports/libro_ficha.h>

#include <foundation/consultas.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <reports/exportar_plantilla.h>
#include <reports/plantilla_ficheros.h>

#include <QComboBox>

namespace dovra::reports {

std::optional<spreadsheet::Workbook> ElegirLibroFicha(QWidget* ventana) {
    const QString ruta = Consultas::SeleccionarFichero(ventana, FiltroLibrosExcel());
    // No path means nothing to open, so the caller gets no workbook and no error box is shown.
    if (ruta.isEmpty()) {
        return std::nullopt;
    }
    setBusyPointer();
    auto libro = spreadsheet::Workbook::open(ruta);
    // Restored before the result is tested, so the error box never appears under the busy pointer.
    setDefaultPointer();
    if (!libro.ok()) {
        Ficheros::MostrarError(ventana, true, ErrorLecturaLibro(), ErrorDeHoja(libro.status()));
        return std::nullopt;
    }
    if (!libro->sheet(QStringLiteral("Hoja1"))) {
        Ficheros::MostrarError(ventana, false, SinHoja1());
        return std::nullopt;
    }
    return std::move(libro.value());
}

void ElegirEntradaHoja(QComboBox& combo, const QString& texto) {
    // A text that matches no entry exactly, case included, leaves the combo's current choice as it
    // was.
    const int posicion = combo.findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (posicion >= 0) {
        combo.setCurrentIndex(posicion);
    }
}

QString ErrorLecturaLibro() {
    return QStringLiteral("Error de importación. No ha sido posible leer el libro de Excel seleccionado. "
                          "Compruebe que el fichero es un libro de Excel y que no está dañado.");
}

QString SinHoja1() {
    return QStringLiteral("Error de importación. El libro seleccionado no tiene ninguna hoja llamada "
                          "\"Hoja1\". No se ha importado nada.");
}

} // namespace dovra::reports
