#include <customers/lista_clientes.h>

#include <foundation/pictures.h>

namespace dovra::ListaClientes {
namespace {

QString fecha(const QDate& dia) {
    return dia.isNull() ? QString() : dia.toString(Qt::ISODate);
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
            texto("Telefono", "CLICTEL", 1200),
            texto("Fax", "CLICFAX", 1200),
            texto("C.P.", "CLICCOP", 900),
            texto("Provincia", "CLICPRO", 1440),
            texto("Población", "CLICPOB", 1440),
            texto("NIF/CIF", "CLICNIF", 1440),
            texto("Número de cuenta", "CLICCUE", 1600),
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
