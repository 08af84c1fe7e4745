#include <personnel/detalle_empleado.h>

#include <foundation/general.h>
#include <foundation/optional_date_edit.h>
#include <foundation/register_list.h>
#include <reports/ejecutar_informe.h>
#include <reports/imprimir.h>

#include <QLineEdit>

// The printed record "FICHA NOMINATIVA DE CUALIFICACIÓN": what the window shows, saved or not.
namespace dovra {
namespace {

constexpr int kAncho = 10400;
// The bands, the box of the personal data, its labels and the empty lines between sections.
constexpr int kLineasFijas = 18;

// The page-break test of the lists: a row that would start at or below the body's end goes to a new page.
int ComprobarSaltoPagina(reports::Imprimir& imp, int y) {
    if (y < imp.LimiteCuerpo()) {
        return y;
    }
    imp.ImprimirPie();
    imp.NuevaPagina();
    imp.ImprimirCabecera();
    return imp.ObtenerY();
}

void banda(reports::Imprimir& imp, int y, int alto, const QString& titulo) {
    imp.DibujarRectangulo(0, y - 50, kAncho, y + alto);
    imp.EstablecerNegrita(true);
    imp.ImprimirTextoEn(100, y, titulo);
}

QString fecha(const QString& celda) {
    const QDate dia = QDate::fromString(celda, Qt::ISODate);
    return dia.isValid() ? General::shortDateText(dia) : QString();
}

// The heads of a list section: each text at its x, and the x of each column line.
struct Cabecera {
    std::vector<std::pair<int, QString>> titulos;
    std::vector<int> lineas;
};

// A cell of a list's rows: where it prints, which cell of the row, and whether it holds a date.
struct Columna {
    int x;
    int celda;
    bool fecha;
};

// The heads at h with their rule and column lines, then every row of the list under them, each after the
// page-break test; the first row goes primera below h, and each prints desplazamiento below the y tested.
// Answers the y under the last row.
int filas(reports::Imprimir& imp, const RegisterList& lista, int h, int primera, const Cabecera& cabecera,
          const QList<Columna>& columnas, int desplazamiento) {
    const int alto = imp.AltoTexto(QStringLiteral("Z"));
    imp.EstablecerNegrita(true);
    for (const auto& [x, titulo] : cabecera.titulos) {
        imp.ImprimirTextoEn(x, h + 20, titulo);
    }
    imp.DibujarLinea(0, h + alto + 40, kAncho, h + alto + 40);
    for (const int x : cabecera.lineas) {
        imp.DibujarLinea(x, h, x, h + alto + 50);
    }
    imp.EstablecerNegrita(false);
    int y = h + primera;
    for (int posicion = 0; posicion < lista.count(); ++posicion) {
        y = ComprobarSaltoPagina(imp, y);
        const QStringList celdas = lista.model().row(lista.model().rowOfCode(lista.code(posicion))).cells;
        for (const Columna& columna : columnas) {
            const QString texto = celdas.value(columna.celda);
            imp.ImprimirTextoEn(columna.x, y + desplazamiento, columna.fecha ? fecha(texto) : texto);
        }
        y += alto;
    }
    return y;
}

// Two empty paragraphs after a section; answers where the next one starts, on a new page when this one is
// full.
int separar(reports::Imprimir& imp, int y) {
    imp.EstablecerPosicion(0, y);
    imp.ImprimirParrafo(QString());
    imp.ImprimirParrafo(QString());
    return ComprobarSaltoPagina(imp, imp.ObtenerY());
}

} // namespace

void DetalleEmpleado::ImprimirInforme() {
    reports::EjecutarInforme(this, *this);
}

void DetalleEmpleado::DibujarInforme(reports::Imprimir& imp) {
    imp.strTitulo = QStringLiteral("FICHA NOMINATIVA DE CUALIFICACIÓN");
    imp.strSubtitulo = QString();
    imp.ImprimirCabecera();
    const RegisterList& fuera = *listas_[0].lista;
    const RegisterList& dentro = *listas_[1].lista;
    const RegisterList& historico = *listas_[2].lista;
    imp.CalcularTotalPaginas(fuera.count() + kLineasFijas + dentro.count() + historico.count(), false);

    const int l = imp.AltoTexto(QStringLiteral("Z"));
    const int y0 = imp.ObtenerY();
    banda(imp, y0, l, QStringLiteral("DATOS PERSONALES"));
    imp.DibujarRectangulo(0, y0 + l, kAncho, y0 + 6 * l);
    imp.ImprimirTextoEn(300, y0 + 2 * l, QStringLiteral("Nombre y apellidos:"));
    imp.ImprimirTextoEn(300, y0 + 3 * l, QStringLiteral("Fecha y lugar de nacimiento:"));
    imp.ImprimirTextoEn(300, y0 + 4 * l, QStringLiteral("Fecha de admisión:"));
    imp.ImprimirTextoEn(6000, y0 + 4 * l, QStringLiteral("Identificativo:"));
    imp.EstablecerNegrita(false);
    imp.ImprimirTextoEn(3000, y0 + 2 * l, imp.RecortarTexto(txtNombre->text(), 7400));
    imp.ImprimirTextoEn(
        3000, y0 + 3 * l,
        imp.RecortarTexto(txtFechaNac->text() + QStringLiteral("    ") + txtLugar->text(), 7400));
    const QDate admision = dtpAdmision->date();
    imp.ImprimirTextoEn(3000, y0 + 4 * l, admision.isNull() ? QString() : General::shortDateText(admision));
    imp.ImprimirTextoEn(7500, y0 + 4 * l, txtCodigo->text());

    // Outside the plan and the history: rows 50 twips below the y tested; within the plan they start 50
    // twips lower and print at the y tested.
    const QList<Columna> titulos{{100, 0, false}, {8100, 2, true}, {9200, 3, true}};
    const Cabecera cabeceraTitulos{{{100, QStringLiteral("Descripción")},
                                    {8150, QStringLiteral("F. inicio")},
                                    {9500, QStringLiteral("F. fin")}},
                                   {0, 8000, 9100, kAncho}};
    int y = y0 + 8 * l;
    banda(imp, y, l, QStringLiteral("FORMACIÓN FUERA DEL PLAN DE EMPRESA"));
    y = filas(imp, fuera, y + l, l, cabeceraTitulos, titulos, 50);
    y = separar(imp, y);
    banda(imp, y, l, QStringLiteral("CURRÍCULUM PERSONAL EN LA EMPRESA"));
    y = filas(imp, historico, ComprobarSaltoPagina(imp, y + l), l,
              {{{100, QStringLiteral("Cargo")},
                {4000, QStringLiteral("Departamento")},
                {8150, QStringLiteral("F. inicio")},
                {9500, QStringLiteral("F. fin")}},
               {0, 3900, 8000, 9100, kAncho}},
              {{100, 0, false}, {4000, 1, false}, {8100, 2, true}, {9200, 3, true}}, 50);
    y = separar(imp, y);
    banda(imp, y, l, QStringLiteral("FORMACIÓN EN PLAN DE EMPRESA"));
    filas(imp, dentro, ComprobarSaltoPagina(imp, y + l), l + 50, cabeceraTitulos, titulos, 0);
    imp.ImprimirPie();
}

} // namespace dovra
