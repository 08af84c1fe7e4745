/*
 * Exports the register in two ways. For Excel, OrigenClientes answers the questions of the reports
 * code: ValoresFila supplies a template's values from customers read afresh from the database,
 * while EscribirPaso writes a plain sheet's row from the cells of the list. For vCard,
 * ExportarVCard turns the selected rows into contacts, also from the list's cells. In the Excel
 * paths a row number is a position in the list, and its code leads to the data.
 */
#include <customers/clientes.h>

#include <customers/datos_clientes.h>
#include <customers/lista_clientes.h>
#include <customers/mensajes_clientes.h>
#include <foundation/ficheros.h>
#include <foundation/funcionalidades.h>
#include <foundation/general.h>
#include <foundation/register_list.h>
#include <foundation/session.h>
#include <reports/exportar_plantilla.h>
#include <reports/texto_informe.h>
#include <spreadsheet/sheet_stream.h>
#include <vcard/vcard.h>

#include <array>

// The register's exports: every row of the list to Excel (through the customers' template or as a plain
// sheet) and the selected rows to vCard files.
namespace dovra {
namespace {

using ListaClientes::Columna;

// The plain sheet's columns A to Q: header and the list's cell.
struct ColumnaHoja {
    // Held as UTF-8 bytes, so it has to go through QString::fromUtf8 to keep its accents.
    const char* cabecera;
    Columna celda;
};
// The position in this table decides the sheet's column: index 14, the remarks, becomes column 15,
// which is O. An entry inserted before it would also call for new column letters in formatoHoja.
constexpr std::array<ColumnaHoja, 17> kColumnasHoja{{
    {"Código", ListaClientes::kCodigo},
    {"Nombre", ListaClientes::kNombre},
    {"Dirección", ListaClientes::kDireccion},
    {"Persona de contacto", ListaClientes::kPersona},
    {"Teléfono", ListaClientes::kTelefono},
    {"Fax", ListaClientes::kFax},
    {"C.P.", ListaClientes::kCodigoPostal},
    {"Provincia", ListaClientes::kProvincia},
    {"Población", ListaClientes::kPoblacion},
    {"NIF/CIF", ListaClientes::kNif},
    {"Número de cuenta", ListaClientes::kCuenta},
    {"Correo electrónico", ListaClientes::kEmail},
    {"Página Web", ListaClientes::kWeb},
    {"Cliente principal", ListaClientes::kPrincipal},
    {"Observaciones", ListaClientes::kObservaciones},
    {"Fecha de alta", ListaClientes::kAlta},
    {"Fecha de baja", ListaClientes::kBaja},
}};

constexpr int kPuntoClientes = 9;

// Dates go to the sheet as dates; an empty one leaves its cell empty.
QVariant diaExportado(const QDate& dia) {
    return dia.isNull() ? QVariant() : QVariant(dia);
}

// Holds references to the window, session and list, all of which must outlive it.
class OrigenClientes final : public reports::OrigenLista {
public:
    OrigenClientes(QWidget& ventana, Session& session, RegisterList& lista)
        : ventana_(ventana), session_(session), lista_(lista) {}

    QWidget* ventana() const override { return &ventana_; }
    qint32 puntoExportacion() const override { return kPuntoClientes; }
    QString grupoInterruptor() const override {
        return moduloActual() == 0 ? QStringLiteral("FIP") : QStringLiteral("FIC");
    }
    QString mensajeProgreso() const override { return MensajesClientes::ProgresoExportar(); }
    QString mensajeErrorHojaSimple() const override { return MensajesClientes::ErrorExportarHoja(); }

    // The marks stand in the same order as the values of ValoresFila, for example [CP] and CLICCOP
    // both sixth. A mark added, removed or moved here needs the same change there.
    QList<Marca> Marcas() const override {
        QList<Marca> marcas;
        for (const char* marca : {"[CÓDIGO]", "[NOMBRE]", "[DIRECCIÓN]", "[PROVINCIA]", "[POBLACIÓN]", "[CP]",
                                  "[NIF]", "[TELÉFONO]", "[FAX]", "[PC]", "[EMAIL]", "[WEB]", "[CUENTA]",
                                  "[OBSERVACIONES]", "[FECHA ALTA]", "[FECHA BAJA]", "[PRINCIPAL]"}) {
            marcas.append({QString::fromUtf8(marca), false});
        }
        return marcas;
    }

    qint32 filas() override { return lista_.count(); }

    // The customers are read once, at the first row, and found by their code in memory.
    reports::RowValues ValoresFila(qint32 fila) override {
        // The flag is set only after a successful read, so a call after a failure tries the read
        // again instead of searching a partial table.
        if (!leidos_) {
            if (db::Status status = DatosClientes::CargarPorCodigo(session_.cnnConexion, clientes_);
                !status.ok()) {
                return ErrorInfo(status);
            }
            leidos_ = true;
        }
        const auto cliente = clientes_.constFind(lista_.code(fila));
        // A customer that is in the list but no longer in the database yields an empty optional,
        // which is distinct from the error returned when the read fails.
        if (cliente == clientes_.cend()) {
            return std::optional<QVariantList>();
        }
        // Only the code comes from the list; the other values are those just read, so they can be
        // newer than what the list shows.
        return reports::RowValues(QVariantList{
            lista_.text(fila, ListaClientes::kCodigo), cliente->CLICNOM, cliente->CLICDIR, cliente->CLICPRO,
            cliente->CLICPOB, cliente->CLICCOP, cliente->CLICNIF, cliente->CLICTEL, cliente->CLICFAX,
            cliente->CLICPEC, cliente->CLICEMA, cliente->CLICWEB, cliente->CLICCUE, cliente->CLICOBS,
            diaExportado(cliente->CLIDALT), diaExportado(cliente->CLIDBAJ), cliente->principal});
    }

    FormatoHoja formatoHoja() const override {
        FormatoHoja formato;
        for (const ColumnaHoja& columna : kColumnasHoja) {
            formato.cabeceras << QString::fromUtf8(columna.cabecera);
        }
        // The wider columns B, C and O are the name, the address and the remarks in kColumnasHoja.
        formato.anchos = {
            {QStringLiteral("B:B"), 30}, {QStringLiteral("C:C"), 30}, {QStringLiteral("O:O"), 30}};
        return formato;
    }

    ErrorInfo EscribirPaso(spreadsheet::SheetStream& hoja, qint32 paso) override {
        // The position in the list is turned into a code and then into the model's row, so the two
        // numberings need not agree.
        const ListRow& fila = lista_.model().row(lista_.model().rowOfCode(lista_.code(paso)));
        // Steps count from 0 and sheet rows from 1, with row 1 kept for the headers: step 0 goes
        // to row 2.
        const int numero = paso + 2;
        for (std::size_t i = 0; i < kColumnasHoja.size(); ++i) {
            const spreadsheet::CellPosition celda{numero, int(i) + 1};
            const Columna columna = kColumnasHoja[i].celda;
            const QString texto = fila.cells.value(columna);
            spreadsheet::Status estado;
            if (columna == ListaClientes::kAlta || columna == ListaClientes::kBaja) {
                // A text that does not read as a date writes nothing, and the cell stays empty.
                if (const QDate dia = General::LeerFecha(texto); dia.isValid()) {
                    estado = hoja.setDate(celda, dia);
                }
            } else if (columna == ListaClientes::kCodigo) {
                estado = hoja.setText(celda, texto.trimmed());
            } else if (columna == ListaClientes::kObservaciones) {
                estado = hoja.setText(celda, reports::QuitarSaltosLinea(texto));
            } else {
                estado = hoja.setText(celda, texto);
            }
            // The first cell that fails ends the row; the cells before it have already been
            // written.
            if (!estado.ok()) {
                return reports::ErrorDeHoja(estado);
            }
        }
        return {};
    }

private:
    QWidget& ventana_;
    Session& session_;
    RegisterList& lista_;
    // Keyed by customer code, and complete only once leidos_ is true.
    QHash<QString, ClienteFila> clientes_;
    bool leidos_ = false;
};

// The first 188 characters of a cell of the row.
QString corto(const ListRow& fila, Columna columna) {
    return fila.cells.value(columna).left(188);
}

} // namespace

// The source lives on the stack, so it may be used only until SeleccionarPlantillaExportacion
// returns.
void Clientes::ExportarExcel() {
    OrigenClientes origen(*this, session_, *lvwVista);
    reports::SeleccionarPlantillaExportacion(session_, origen);
}

// Most texts are cut by corto, but the postcode, the remarks and the tax number go in whole. With
// nothing selected, the export is still called with an empty list.
void Clientes::ExportarVCard() {
    QList<VCD::DatosContacto> contactos;
    for (const QString& codigo : lvwVista->selectedCodes()) {
        const ListRow& fila = lvwVista->model().row(lvwVista->model().rowOfCode(codigo));
        VCD::DatosContacto contacto;
        contacto.Nombre = corto(fila, ListaClientes::kNombre);
        contacto.Telefono = corto(fila, ListaClientes::kTelefono);
        contacto.Fax = corto(fila, ListaClientes::kFax);
        contacto.Email = corto(fila, ListaClientes::kEmail);
        contacto.Web = corto(fila, ListaClientes::kWeb);
        contacto.Direccion = corto(fila, ListaClientes::kDireccion);
        contacto.Poblacion = corto(fila, ListaClientes::kPoblacion);
        contacto.Provincia = corto(fila, ListaClientes::kProvincia);
        contacto.CodigoPostal = fila.cells.value(ListaClientes::kCodigoPostal);
        contacto.Observaciones = fila.cells.value(ListaClientes::kObservaciones);
        contacto.Identificador = fila.cells.value(ListaClientes::kNif);
        contactos << contacto;
    }
    const VCD::ResultadoExportacion exportacion = VCD::ExportarVCard(this, contactos);
    // The notice appears only for a complete export; the focus goes back to the list in either
    // case.
    if (exportacion.completa()) {
        Ficheros::Informar(this, MensajesClientes::AvisoVCard(exportacion.carpeta));
    }
    lvwVista->focusList();
}

} // namespace dovra
