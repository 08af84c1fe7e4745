#pragma once

#include <QString>

// The texts the customer windows show, each written once.
namespace dovra::MensajesClientes {

// The register: reading the table at load, and refilling the list.
QString ErrorLeer();
QString ErrorCargar();
QString ErrorDetalle();
QString ConfirmarBorrado();
QString BorradoReferenciado(const QString& codigo);
QString ErrorBorrar();
QString BajaDeBorrado(const QString& codigo);
QString ErrorModificar();
QString ProgresoImportar();
QString ErrorImportar();
QString ProgresoExportar();
QString ErrorExportarHoja();
// The notice after every selected customer was written to a vCard file in carpeta.
QString AvisoVCard(const QString& carpeta);

// The card.
QString NombreObligatorio();
QString PalabraReservada();
QString CodigoObligatorio();
QString NombreRepetido();
QString CodigoRepetido();
QString ErrorGrabar();
QString ErrorLeerCliente();
QString ErrorPrincipales();
QString ErrorSeleccion();
QString ErrorLeerVCard();

// The picker.
QString ErrorAccesoSeleccion();

} // namespace dovra::MensajesClientes
