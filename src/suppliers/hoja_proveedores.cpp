/*
 * Translates suppliers to and from worksheet rows, with one column layout for both directions.
 * Leer takes rows from the second one down and appends the suppliers whose codes are new, while
 * Escribir puts one supplier into a given row. Cabeceras supplies the headings in the same order.
 * A type travels as its description: the import looks up its code by name, and the export receives
 * the text ready made.
 */
#include <suppliers/hoja_proveedores.h>

#include <db/collation.h>
#include <reports/exportar_plantilla.h>
#include <reports/sheet_cells.h>
#include <reports/texto_informe.h>
#include <spreadsheet/sheet_stream.h>
#include <spreadsheet/worksheet.h>

namespace dovra::HojaProveedores {
namespace {

// Columns count from 1, so A is 1 and Q is 17, matching the letters in the sheet. Cabeceras has 17
// headings in this order; a column moved here must move there, and in the formats the export gives
// by letter.
enum Columna { A = 1, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q };

} // namespace

const QStringList& Cabeceras() {
    static const QStringList cabeceras{QStringLiteral("Código"),
                                       QStringLiteral("Nombre"),
                                       QStringLiteral("Persona de contacto"),
                                       QStringLiteral("Teléfono"),
                                       QStringLiteral("Fax"),
                                       QStringLiteral("Dirección"),
                                       QStringLiteral("C.P."),
                                       QStringLiteral("Provincia"),
                                       QStringLiteral("Población"),
                                       QStringLiteral("NIF/CIF"),
                                       QStringLiteral("Correo electrónico"),
                                       QStringLiteral("Página Web"),
                                       QStringLiteral("Observaciones"),
                                       QStringLiteral("Fecha de alta"),
                                       QStringLiteral("Fecha de baja"),
                                       QStringLiteral("Tipo de evaluación"),
                                       QStringLiteral("Producto/s suministrado/s")};
    return cabeceras;
}

// Stops at the first row without a code and reports success. On an error, the suppliers and codes
// added by earlier rows stay in nuevos and codigos, so the caller must decide what to do with
// them.
ErrorInfo Leer(const spreadsheet::Worksheet& hoja, Codigos& codigos, const TiposPorNombre& tipos,
               std::vector<ProveedorFila>& nuevos, const std::function<void()>& avanzar) {
    for (int fila = 2;; ++fila) {
        const auto texto = [&hoja, fila](int columna, int longitud) {
            return hoja.text({fila, columna}).left(longitud);
        };
        const QString codigo = hoja.text({fila, A});
        // Called once for each row looked at, the empty closing row included, so two suppliers
        // give three calls.
        avanzar();
        // An empty code ends the sheet; rows below a gap are not read.
        if (codigo.isEmpty()) {
            return {};
        }
        // Other texts are cut to their length, but a code is the key: cutting it could make two
        // different suppliers look like one.
        if (codigo.size() > LongitudProveedor::kCodigo) {
            return ErrorInfo(db::errors::kIntegrity,
                             QStringLiteral("El código de la fila %1 tiene más de %2 caracteres: %3")
                                 .arg(fila)
                                 .arg(LongitudProveedor::kCodigo)
                                 .arg(codigo),
                             QStringLiteral("Dovra.ImportarProveedores"));
        }
        // The insertion both tests and records the code. One that the caller had already put in
        // the set, or that a row above used, is skipped, so the first of two equal rows wins.
        if (!codigos.insert(codigo).second) {
            continue;
        }
        ProveedorFila p;
        p.PRO1COD = codigo;
        p.PROCNOM = texto(B, LongitudProveedor::kNombre);
        p.PROCPEC = texto(C, LongitudProveedor::kPersona);
        p.PROCTEL = texto(D, LongitudProveedor::kTelefono);
        p.PROCFAX = texto(E, LongitudProveedor::kFax);
        p.PROCDIR = texto(F, LongitudProveedor::kDireccion);
        p.PROCCOP = texto(G, LongitudProveedor::kCodigoPostal);
        p.PROCPRO = texto(H, LongitudProveedor::kProvincia);
        p.PROCPOB = texto(I, LongitudProveedor::kPoblacion);
        p.PROCNIF = texto(J, LongitudProveedor::kNif);
        p.PROCEMA = texto(K, LongitudProveedor::kEmail);
        p.PROCWEB = texto(L, LongitudProveedor::kWeb);
        p.PROCOBS = texto(M, LongitudProveedor::kObservaciones);
        p.PRODALT = reports::cellDate(hoja.value({fila, N}));
        p.PRODBAJ = reports::cellDate(hoja.value({fila, O}));
        const QString tipo = hoja.text({fila, P});
        // A type that is empty or unknown does not stop the import; the supplier keeps the default
        // TIE2COD.
        if (const auto encontrado = tipos.find(tipo); !tipo.isEmpty() && encontrado != tipos.end()) {
            p.TIE2COD = encontrado->second;
        }
        p.PROCSUM = texto(Q, LongitudProveedor::kSuministrados);
        nuevos.push_back(std::move(p));
    }
}

// Writes one supplier into the row fila, counted from 1. The first cell that fails ends the call
// with its error, and the cells already written remain.
ErrorInfo Escribir(spreadsheet::SheetStream& hoja, int fila, const ProveedorFila& p, const QString& tipo) {
    const std::pair<int, QString> textos[] = {{A, p.PRO1COD},
                                              {B, p.PROCNOM},
                                              {C, p.PROCPEC},
                                              {D, p.PROCTEL},
                                              {E, p.PROCFAX},
                                              {F, p.PROCDIR},
                                              {G, p.PROCCOP},
                                              {H, p.PROCPRO},
                                              {I, p.PROCPOB},
                                              {J, p.PROCNIF},
                                              {K, p.PROCEMA},
                                              {L, p.PROCWEB},
                                              {M, reports::QuitarSaltosLinea(p.PROCOBS)},
                                              {P, tipo},
                                              {Q, reports::QuitarSaltosLinea(p.PROCSUM)}};
    for (const auto& [columna, valor] : textos) {
        // An empty value leaves its cell unwritten.
        if (valor.isEmpty()) {
            continue;
        }
        if (const spreadsheet::Status status = hoja.setText({fila, columna}, valor); !status.ok()) {
            return reports::ErrorDeHoja(status);
        }
    }
    // The dates go in as dates and not as text, after the texts, so N and O are written later than
    // P and Q.
    for (const auto& [columna, dia] : {std::pair{N, p.PRODALT}, std::pair{O, p.PRODBAJ}}) {
        if (dia.isNull()) {
            continue;
        }
        if (const spreadsheet::Status status = hoja.setDate({fila, columna}, dia); !status.ok()) {
            return reports::ErrorDeHoja(status);
        }
    }
    return {};
}

} // namespace dovra::HojaProveedores
