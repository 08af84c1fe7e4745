#pragma once

#include <QList>
#include <QString>

class QWidget;

// The one place where the system's vCard files are written and read: one contact per file, vCard 3.0.
namespace dovra::VCD {

// One contact as the customer, supplier, user and employee windows exchange it. Nothing is cut or
// checked here; the callers cut their texts and normalise the birthday they read back.
struct DatosContacto {
    QString Nombre;
    QString Telefono;
    QString Fax;
    QString Email;
    QString Web;
    QString Direccion;
    QString Poblacion;
    QString Provincia;
    QString CodigoPostal;
    QString FechaNacimiento;
    QString Observaciones;
    QString Identificador;

    bool operator==(const DatosContacto&) const = default;
};

// Writes contacto to "<Nombre>.vcf" in carpeta, the Nombre cleaned into a file name; a file of that
// name is replaced. A failure is reported to the user.
void EscribirVCard(const DatosContacto& contacto, const QString& carpeta);

// Fills contacto from the first card of the file at ruta. False, reported to the user, when the file
// cannot be read or holds no card.
bool LeerVCard(const QString& ruta, DatosContacto& contacto);

// The parts of one unfolded line of a vCard file. The property name, without a group prefix
// ("item1.ADR" gives "ADR"), as it stands.
QString PropiedadVCard(const QString& linea);
// The types of the property, joined with ",": the values of its TYPE parameters and, as vCard 2.1
// writes them, its bare parameters ("TEL;WORK;FAX:" gives "WORK,FAX").
QString TipoVCard(const QString& linea);
// The value after the first ":" outside quotes, quoted-printable decoded where the line says so, still
// escaped; empty when the line holds no ":".
QString ValorVCard(const QString& linea);

// What an export into a folder came to: the folder chosen (empty when the user cancelled) and whether
// every file was written (each failure has been reported).
struct ExportacionVCard {
    QString carpeta;
    bool completa = false;
};

// Asks for a folder and writes each contact there; contacts whose names clean to the same file name
// are written to "<Nombre> (2).vcf" and so on instead of replacing each other. Nothing when cancelled.
ExportacionVCard ExportarVCard(QWidget* owner, const QList<DatosContacto>& contactos);

enum class ResultadoImportacion { Leido, Cancelado, Fallido };

// Asks for a vCard file and reads it into contacto. After Fallido the caller shows its own message.
ResultadoImportacion ImportarVCard(QWidget* owner, DatosContacto& contacto);

} // namespace dovra::VCD
