#pragma once

#include <result/result.h>
#include <result/status.h>

#include <QList>
#include <QString>
#include <QStringList>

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

// A vCard file's failures carry the classic runtime's file error numbers (53 no such file, 75 the file
// cannot be read or written, 13 a value of the wrong type, 321 not a vCard) and the program's name as
// their source.
struct FileFailures {
    static constexpr bool kGathersFailures = false;
    static constexpr qint32 kGeneralFailure = 75;
    static QString source();
};
using Status = result::Status<FileFailures>;
template <class T> using Result = result::Result<T, FileFailures>;

// Writes contacto to "<Nombre>.vcf" in carpeta, the Nombre cleaned into a file name; a file of that
// name is replaced. Answers the failure; nothing is shown.
Status EscribirVCard(const DatosContacto& contacto, const QString& carpeta);

// The contact of the first card of the file at ruta, or why there is none (the file cannot be read or
// holds no card); nothing is shown.
Result<DatosContacto> LeerVCard(const QString& ruta);

// The parts of one unfolded line of a vCard file. The property name, without a group prefix
// ("item1.ADR" gives "ADR"), as it stands.
QString PropiedadVCard(const QString& linea);
// The types of the property, joined with ",": the values of its TYPE parameters and, as vCard 2.1
// writes them, its bare parameters ("TEL;WORK;FAX:" gives "WORK,FAX").
QString TipoVCard(const QString& linea);
// The value after the first ":" outside quotes, quoted-printable decoded where the line says so, still
// escaped; empty when the line holds no ":".
QString ValorVCard(const QString& linea);

// What an export came to: cancelled (no folder chosen, nothing written), or the folder and the names of
// the contacts whose files could not be written (each failure was reported as it happened).
struct ResultadoExportacion {
    bool cancelada = true;
    QString carpeta;
    QStringList fallidos;

    // Every contact was written: only then may the window say the export is over.
    bool completa() const { return !cancelada && fallidos.isEmpty(); }
};

// Asks for a folder and writes each contact there; contacts whose names clean to the same file name
// are written to "<Nombre> (2).vcf" and so on instead of replacing each other. A failed file is shown
// with its details as it happens and does not stop the others.
ResultadoExportacion ExportarVCard(QWidget* owner, const QList<DatosContacto>& contactos);

enum class ResultadoImportacion { Leido, Cancelado, Fallido };

// Asks for a vCard file and reads it into contacto. A failed read is shown with its details and empties
// contacto; after Fallido the caller shows its own message.
ResultadoImportacion ImportarVCard(QWidget* owner, DatosContacto& contacto);

} // namespace dovra::VCD
