/*
 * Exchanges the suggestion form with Excel. Import reads one sheet of a chosen workbook into the
 * controls and saves nothing itself; export hands the window, wrapped as a data source, to the
 * template selection. Import relies on autores_, so the window must have been loaded first.
 */
#include <suggestions/sugerencias.h>

#include <suggestions/exportacion_alta.h>
#include <suggestions/lectura_hoja.h>

#include <foundation/consultas.h>
#include <foundation/ficheros.h>
#include <foundation/pointer.h>
#include <foundation/session.h>
#include <spreadsheet/workbook.h>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <utility>

namespace dovra {
namespace {

// Current formats first; the Excel 97-2003 ones after them.
QString filtroImportacion() {
    QString filtro;
    for (const auto& [descripcion, patron] : {std::pair{"Libro de Excel(*.xlsx)", "*.xlsx"},
                                              {"Libro de Excel habilitado para macros(*.xlsm)", "*.xlsm"},
                                              {"Libro de Microsoft Excel(*.xls)", "*.xls"},
                                              {"Plantilla(*.xlt)", "*.xlt"}}) {
        // Description and pattern each end in a null character, as in "Plantilla(*.xlt)", null,
        // "*.xlt", null. QString stores its length, so the embedded nulls survive.
        filtro += QLatin1String(descripcion) + QChar(0) + QLatin1String(patron) + QChar(0);
    }
    return filtro;
}
const QString kErrorLectura = QStringLiteral(
    "Error de importación. No ha sido posible leer el libro de Excel seleccionado. Compruebe que el fichero "
    "es un libro de Excel y que no está dañado.");
const QString kSinHoja = QStringLiteral(
    "Error de importación. El libro seleccionado no tiene ninguna hoja llamada \"Hoja1\". No se ha importado "
    "nada.");

} // namespace

void Sugerencias::ImportarExcel() {
    const QString fichero = Consultas::SeleccionarFichero(this, filtroImportacion());
    if (fichero.isEmpty()) {
        return;
    }
    // The busy pointer covers only the opening and is restored before either error message can
    // appear.
    setBusyPointer();
    auto libro = spreadsheet::Workbook::open(fichero);
    setDefaultPointer();
    if (!libro.ok()) {
        Ficheros::MostrarError(this, true, kErrorLectura, reports::ErrorDeHoja(libro.status()));
        return;
    }
    const spreadsheet::Worksheet* hoja = libro->sheet(QStringLiteral("Hoja1"));
    if (!hoja) {
        Ficheros::MostrarError(this, false, kSinHoja);
        return;
    }
    // No control has been touched up to here, so the earlier exits leave the form as it was.
    const SugerenciaImportada leida = LeerHojaSugerencia(*hoja);
    // Without a date in the sheet the box keeps its own, whereas the texts below are replaced even
    // by empty ones.
    if (leida.fecha) {
        dtpFAlta->setDate(*leida.fecha);
    }
    // The sheet names the author: the first active employee of that name.
    for (const Autor& autor : autores_) {
        // Case is ignored; if no name matches, the author already selected stays.
        if (autor.nombre.compare(leida.autor, Qt::CaseInsensitive) == 0) {
            ElegirAutor(autor);
            break;
        }
    }
    // The boxes keep their limit of 50 characters.
    TxtDestinatario1->setText(leida.destinatario1);
    TxtDestinatario2->setText(leida.destinatario2);
    TxtDestinatario3->setText(leida.destinatario3);
    TxtDescripcion->setPlainText(leida.descripcion);
}

void Sugerencias::ExportarExcel() {
    // A local object built on this window, valid only until the call below returns.
    ExportacionAlta origen(*this);
    reports::SeleccionarPlantillaExportacion(session_, origen);
}

} // namespace dovra
