/*
 * Defines the columns of the incidence import sheet and turns one of its rows into a
 * FilaImportada. FinDeHoja tells where the data stops, and LeerFila reads a row, resolving the
 * names in it to codes through the registers it is given. A value that cannot be resolved does not
 * stop the reading: it is left out and marks the row as having a reading error, from which the
 * row's status follows. The registers must be loaded before the first row is read.
 */
#include <incidences/hoja_incidencias.h>

#include <foundation/lookups.h>

#include <QRegularExpression>
#include <cmath>

namespace dovra::HojaIncidencias {
namespace {

// Indexes into celdas count from 0 at column A, so B is 1 and Q is 16; the order must follow
// Cabeceras.
enum Columna { B = 1, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q };

QString texto(const reports::FilaHoja& fila, int columna) {
    return fila.celdas.value(columna).text;
}

QDate fecha(const reports::FilaHoja& fila, int columna) {
    const QDate dia = reports::cellDate(fila.celdas.value(columna));
    return dia.isValid() ? dia : QDate();
}

} // namespace

const QStringList& Cabeceras() {
    static const QStringList cabeceras{QStringLiteral("Código"),
                                       QStringLiteral("F. Alta"),
                                       QStringLiteral("Origen de la incidencia"),
                                       QStringLiteral("Detector"),
                                       QStringLiteral("G."),
                                       QStringLiteral("V.R."),
                                       QStringLiteral("Fecha V.R."),
                                       QStringLiteral("V.G."),
                                       QStringLiteral("Fecha V.G."),
                                       QStringLiteral("Tipo incidencia"),
                                       QStringLiteral("Descripción de la incidencia"),
                                       QStringLiteral("Solución inmediata"),
                                       QStringLiteral("Clase de incidencia"),
                                       QStringLiteral("Usuario registrador"),
                                       QStringLiteral("Decisores"),
                                       QStringLiteral("V.D."),
                                       QStringLiteral("Fecha V.D.")};
    return cabeceras;
}

void NombresCodigos::Anadir(const QString& nombre, const QString& codigo) {
    const auto [sitio, nuevo] = codigos_.emplace(nombre, codigo);
    // A name shared by two codes is ambiguous: its entry stays with an empty code, so Codigo
    // answers as it does for an unknown name, and adding the name again does not bring a code
    // back.
    if (!nuevo && sitio->second != codigo) {
        sitio->second.clear();
    }
}

QString NombresCodigos::Codigo(const QString& nombre) const {
    const auto sitio = codigos_.find(nombre);
    return sitio == codigos_.end() ? QString() : sitio->second;
}

bool FinDeHoja(const QList<spreadsheet::CellValue>& celdas) {
    for (int columna = B; columna <= Q; ++columna) {
        // Columns A and N do not count, as LeerFila reads neither: a row holding just a code and a
        // registering user ends the sheet.
        if (columna != N && !celdas.value(columna).text.isEmpty()) {
            return false;
        }
    }
    return true;
}

int Valoracion(const spreadsheet::CellValue& celda) {
    double numero = celda.number;
    if (celda.kind != spreadsheet::CellKind::Number) {
        // The leading number of the text, its decimals after a point or a comma, its exponent.
        static const QRegularExpression delante(
            QStringLiteral(R"(^\s*[+-]?\d+(?:[.,]\d*)?(?:[eE][+-]?\d+)?)"));
        const QRegularExpressionMatch m = delante.match(celda.text);
        if (!m.hasMatch()) {
            return 0;
        }
        numero = m.captured(0).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    }
    // The upper limit is open at 6 because decimals are cut off: 5.9 gives 5 and "4,5 aprox."
    // gives 4, while 0.9, 6 and text without a leading number give 0, meaning no rating.
    if (!std::isfinite(numero) || numero < 1 || numero >= 6) {
        return 0;
    }
    return int(std::floor(numero));
}

FilaImportada LeerFila(const reports::FilaHoja& hoja, const Registros& registros, qint32 numero) {
    FilaImportada f;
    f.numero = numero;
    bool error = false;
    const qint16 tipo = Consultas::TipoIncidenciaDeNombre(texto(hoja, J));
    f.tipo = tipo;
    error = tipo <= 0;

    f.fecha = fecha(hoja, B);
    const QString origen = texto(hoja, C);
    const NombresCodigos* origenes = tipo == 1   ? &registros.clientes
                                     : tipo == 2 ? &registros.proveedores
                                     : tipo == 3 ? &registros.empleados
                                                 : nullptr;
    if (origenes) {
        f.origenCodigo = origen.isEmpty() ? QString() : origenes->Codigo(origen);
        // An empty origin is not a reading error; a name without a single code is, and then the
        // name is dropped from the row along with the code.
        error = error || (!origen.isEmpty() && f.origenCodigo.isEmpty());
        f.origen = f.origenCodigo.isEmpty() ? QString() : origen;
    } else if (tipo == 0) {
        f.origen = origen; // taken as it stands: a row without a kind names no register
    }
    const QString detector = texto(hoja, D);
    f.detectorCodigo = detector.isEmpty() ? QString() : registros.empleados.Codigo(detector);
    error = error || (!detector.isEmpty() && f.detectorCodigo.isEmpty());
    f.detector = f.detectorCodigo.isEmpty() ? QString() : detector;

    f.gravedad = Valoracion(hoja.celdas.value(E));
    f.vr = Valoracion(hoja.celdas.value(F));
    f.fechaVR = fecha(hoja, G);
    f.vg = Valoracion(hoja.celdas.value(H));
    f.fechaVG = fecha(hoja, I);
    f.descripcion = texto(hoja, K);
    f.solucion = texto(hoja, L);

    // The code is the cell's first word, so "C01 Rotura" is looked up as "C01"; the description
    // comes from the register, not from the cell.
    const QString clase = texto(hoja, M).trimmed().section(QLatin1Char(' '), 0, 0);
    if (!clase.isEmpty()) {
        const auto sitio = registros.clases.find(clase);
        if (sitio == registros.clases.end()) {
            error = true;
        } else {
            f.claseCodigo = sitio->first;
            f.claseDescripcion = sitio->second;
        }
    }
    for (const QString& pieza : texto(hoja, O).split(QLatin1Char(','))) {
        const QString nombre = pieza.trimmed();
        if (nombre.isEmpty()) {
            continue;
        }
        const QString codigo = registros.empleados.Codigo(nombre);
        if (codigo.isEmpty()) {
            error = true;
        } else if (!f.decisoresCodigos.contains(codigo, Qt::CaseInsensitive)) {
            // Names and codes grow together, so the same position in both lists is the same
            // person. "Ana, Luis, , Ana" gives two deciders: the blank piece and the repeated code
            // are skipped.
            f.decisores << nombre;
            f.decisoresCodigos << codigo;
        }
    }
    f.vd = Valoracion(hoja.celdas.value(P));
    f.fechaVD = fecha(hoja, Q);
    f.errorLectura = error;
    // This comes last because the status is judged from the filled row, the reading error
    // included.
    f.estado = FilasImportadas::EstadoLeido(f);
    return f;
}

} // namespace dovra::HojaIncidencias
