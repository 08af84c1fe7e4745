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

// The column heads of a list section at h, with their rule and the column lines.
void cabeceras(reports::Imprimir& imp, int h, int alto, const std::vector<std::pair<int, QString>>& titulos,
               const std::vector<int>& lineas) {
    for (const auto& [x, titulo] : titulos) {
        imp.ImprimirTextoEn(x, h + 20, titulo);
    }
    imp.DibujarLinea(0, h + alto + 40, kAncho, h + alto + 40);
    for (const int x : lineas) {
        imp.DibujarLinea(x, h, x, h + alto + 50);
    }
    imp.EstablecerNegrita(false);
}

QString fecha(const QString& celda) {
    const QDate dia = QDate::fromString(celda, Qt::ISODate);
    return dia.isValid() ? General::shortDateText(dia) : QString();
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
    const auto celdas = [](const RegisterList& lista, int posicion) {
        return lista.model().row(lista.model().rowOfCode(lista.code(posicion))).cells;
    };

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

    // Outside the plan: rows 50 twips below the y tested.
    int y = y0 + 8 * l;
    banda(imp, y, l, QStringLiteral("FORMACIÓN FUERA DEL PLAN DE EMPRESA"));
    int h = y + l;
    cabeceras(imp, h, l,
              {{100, QStringLiteral("Descripción")},
               {8150, QStringLiteral("F. inicio")},
               {9500, QStringLiteral("F. fin")}},
              {0, 8000, 9100, kAncho});
    y = h + l;
    for (int posicion = 0; posicion < fuera.count(); ++posicion) {
        y = ComprobarSaltoPagina(imp, y);
        const QStringList fila = celdas(fuera, posicion);
        imp.ImprimirTextoEn(100, y + 50, fila.value(0));
        imp.ImprimirTextoEn(8100, y + 50, fecha(fila.value(2)));
        imp.ImprimirTextoEn(9200, y + 50, fecha(fila.value(3)));
        y += l;
    }
    imp.EstablecerPosicion(0, y);
    imp.ImprimirParrafo(QString());
    imp.ImprimirParrafo(QString());

    y = ComprobarSaltoPagina(imp, imp.ObtenerY());
    banda(imp, y, l, QStringLiteral("CURRÍCULUM PERSONAL EN LA EMPRESA"));
    h = ComprobarSaltoPagina(imp, y + l);
    imp.EstablecerNegrita(true);
    cabeceras(imp, h, l,
              {{100, QStringLiteral("Cargo")},
               {4000, QStringLiteral("Departamento")},
               {8150, QStringLiteral("F. inicio")},
               {9500, QStringLiteral("F. fin")}},
              {0, 3900, 8000, 9100, kAncho});
    y = h + l;
    for (int posicion = 0; posicion < historico.count(); ++posicion) {
        y = ComprobarSaltoPagina(imp, y);
        const QStringList fila = celdas(historico, posicion);
        imp.ImprimirTextoEn(100, y + 50, fila.value(0));
        imp.ImprimirTextoEn(4000, y + 50, fila.value(1));
        imp.ImprimirTextoEn(8100, y + 50, fecha(fila.value(2)));
        imp.ImprimirTextoEn(9200, y + 50, fecha(fila.value(3)));
        y += l;
    }
    imp.EstablecerPosicion(0, y);
    imp.ImprimirParrafo(QString());
    imp.ImprimirParrafo(QString());

    // Within the plan: rows start 50 twips lower and print at the y tested.
    y = ComprobarSaltoPagina(imp, imp.ObtenerY());
    banda(imp, y, l, QStringLiteral("FORMACIÓN EN PLAN DE EMPRESA"));
    h = ComprobarSaltoPagina(imp, y + l);
    imp.EstablecerNegrita(true);
    cabeceras(imp, h, l,
              {{100, QStringLiteral("Descripción")},
               {8150, QStringLiteral("F. inicio")},
               {9500, QStringLiteral("F. fin")}},
              {0, 8000, 9100, kAncho});
    y = h + l + 50;
    for (int posicion = 0; posicion < dentro.count(); ++posicion) {
        y = ComprobarSaltoPagina(imp, y);
        const QStringList fila = celdas(dentro, posicion);
        imp.ImprimirTextoEn(100, y, fila.value(0));
        imp.ImprimirTextoEn(8100, y, fecha(fila.value(2)));
        imp.ImprimirTextoEn(9200, y, fecha(fila.value(3)));
        y += l;
    }
    imp.ImprimirPie();
}

} // namespace dovra
