#include <customers/lista_clientes.h>

#include <customers/datos_clientes.h>
#include <db/column_texts.h>
#include <db/row_reader.h>
#include <db/text_keys.h>
#include <foundation/general.h>
#include <foundation/pictures.h>

namespace dovra::ListaClientes {
namespace {

QString fecha(const QDate& dia) {
    return dia.isNull() ? QString() : dia.toString(Qt::ISODate);
}

// A stored date as the list keeps it ("YYYY-MM-DD"), read as the card reads it: the ISO date it begins
// with, else the date the text writes in another form; empty without a date. An ISO date stays the text
// read.
QString fechaLeida(const QString& leido) {
    if (leido.size() >= 10) {
        const QStringView dia = QStringView(leido).left(10);
        const auto digitos = [dia](int desde, int hasta) {
            for (int i = desde; i < hasta; ++i) {
                if (dia[i] < u'0' || dia[i] > u'9') {
                    return false;
                }
            }
            return true;
        };
        if (dia[4] == u'-' && dia[7] == u'-' && digitos(0, 4) && digitos(5, 7) && digitos(8, 10) &&
            QDate::fromString(dia, Qt::ISODate).isValid()) {
            return leido.size() == 10 ? leido : dia.toString();
        }
    }
    return leido.isEmpty() ? QString() : fecha(General::LeerFecha(leido));
}

ListColumn texto(const char* cabecera, const char* campo, int ancho) {
    return {QString::fromUtf8(cabecera), QString::fromLatin1(campo), ancho};
}

ListColumn dia(const char* cabecera, const char* campo, int ancho) {
    return {QString::fromUtf8(cabecera), QString::fromLatin1(campo), ancho, ColumnKind::Date};
}

ListColumn codigo(int ancho) {
    return {QStringLiteral("Código"), QStringLiteral("CLI1COD"), ancho, ColumnKind::PaddedCode,
            AnchosCliente::kCodigo};
}

} // namespace

QList<ListColumn> Columnas() {
    return {codigo(1200),
            texto("Nombre", "CLICNOM", 2300),
            texto("Dirección", "CLICDIR", 2200),
            texto("Persona de contacto", "CLICPEC", 1930),
            texto("Telefono", "CLICTEL", 1900),
            texto("Fax", "CLICFAX", 1900),
            texto("C.P.", "CLICCOP", 900),
            texto("Provincia", "CLICPRO", 1440),
            texto("Población", "CLICPOB", 1440),
            texto("NIF/CIF", "CLICNIF", 1440),
            texto("Número de cuenta", "CLICCUE", 2880),
            texto("Correo electrónico", "CLICEMA", 2400),
            texto("Página Web", "CLICWEB", 2400),
            texto("Cliente principal", "PRINCIPAL", 2300),
            texto("Observaciones", "CLICOBS", 3000),
            dia("Fecha de alta", "CLIDALT", 1440),
            dia("Fecha de baja", "CLIDBAJ", 1440)};
}

QList<ListColumn> ColumnasSeleccion() {
    return {codigo(1150), texto("Nombre", "CLICNOM", 2350), texto("Provincia", "CLICPRO", 1220),
            texto("Población", "CLICPOB", 1270), dia("Fecha de alta", "CLIDALT", 1200)};
}

QString Imagen(const QDate& baja) {
    return baja.isNull() ? QStringLiteral("CLIENTE") : QStringLiteral("BAJA");
}

QHash<QString, QIcon> Imagenes() {
    QHash<QString, QIcon> imagenes;
    for (const QString& clave : {QStringLiteral("CLIENTE"), QStringLiteral("BAJA")}) {
        QIcon icono;
        for (const int lado : {16, 32, 48}) {
            icono.addFile(
                picturePath(QStringLiteral("customers"), QStringLiteral("filas/%1_%2").arg(clave).arg(lado)),
                QSize(lado, lado));
        }
        imagenes.insert(clave, icono);
    }
    return imagenes;
}

ListRow Fila(const ClienteFila& cliente) {
    return {cliente.CLI1COD,
            Imagen(cliente.CLIDBAJ),
            {cliente.CLI1COD, cliente.CLICNOM, cliente.CLICDIR, cliente.CLICPEC, cliente.CLICTEL,
             cliente.CLICFAX, cliente.CLICCOP, cliente.CLICPRO, cliente.CLICPOB, cliente.CLICNIF,
             cliente.CLICCUE, cliente.CLICEMA, cliente.CLICWEB, cliente.principal, cliente.CLICOBS,
             fecha(cliente.CLIDALT), fecha(cliente.CLIDBAJ)}};
}

db::Status CargarFilas(db::Connection& connection, std::vector<ListRow>& filas) {
    filas.clear();
    // Counted first, on the codes' index (a few pages), so that the rows are stored once; a count that
    // falls behind only makes the storage grow.
    filas.reserve(db::countOf(connection, QStringLiteral("SELECT count(*) FROM KALCLI")));
    const QList<ListColumn> columnas = Columnas();
    std::vector<int> campos;
    // The provinces, towns, dates and principals many customers repeat are made and held once.
    db::ColumnTexts compartidos;
    const db::Status status =
        db::readRows(connection, DatosClientes::ConsultaLista(), {}, [&](const db::StatementRow& registro) {
            if (campos.empty()) {
                for (const ListColumn& columna : columnas) {
                    campos.push_back(registro.fieldIndex(columna.field));
                }
            }
            ListRow fila;
            fila.cells.reserve(kColumnas);
            // Codes are all different: read as they are.
            fila.cells << registro.text(campos[kCodigo]);
            for (int columna = kCodigo + 1; columna < kColumnas; ++columna) {
                const int campo = campos[std::size_t(columna)];
                fila.cells << (columna == kAlta || columna == kBaja
                                   ? compartidos.text(registro, campo, fechaLeida)
                                   : compartidos.text(registro, campo));
            }
            fila.code = fila.cells.at(kCodigo);
            fila.image = fila.cells.at(kBaja).isEmpty() ? QStringLiteral("CLIENTE") : QStringLiteral("BAJA");
            filas.push_back(std::move(fila));
        });
    if (!status.ok()) {
        filas.clear(); // a read that failed shows no rows, as the customers read whole did
        return status;
    }
    // Numeric codes in numeric order: the codes padded with blanks to 20, in the collation's order.
    db::orderByPaddedCode(
        filas, [](const ListRow& fila) -> const QString& { return fila.code; }, AnchosCliente::kCodigo);
    return status;
}

ListRow FilaSeleccion(const ClienteFila& cliente) {
    return {cliente.CLI1COD,
            Imagen(cliente.CLIDBAJ),
            {cliente.CLI1COD, cliente.CLICNOM, cliente.CLICPRO, cliente.CLICPOB, fecha(cliente.CLIDALT)}};
}

ListRow ConBaja(ListRow fila, const QDate& baja) {
    fila.image = Imagen(baja);
    fila.cells[kBaja] = fecha(baja);
    return fila;
}

} // namespace dovra::ListaClientes
