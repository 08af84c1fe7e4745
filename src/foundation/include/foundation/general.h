#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QDate;
class QWidget;

namespace dovra::db {
class Connection;
}

// Texts, lists, handing addresses to the desktop and finding open windows.
namespace dovra::General {

// text with blanks put in front up to width characters, so that codes and numbers sort as text; a
// longer text comes back whole.
QString RellenarDerecha(const QString& text, int width);
// The date a text holds (ISO "YYYY-MM-DD" with or without a time, "YYYYMMDD", or the local short form)
// written in the local short date form with a four-digit year; empty when it holds no date.
QString NormalizarFecha(const QString& text);
// date in the local short date form with a four-digit year, as reports and lists show it ("14/12/2026").
QString shortDateText(const QDate& date);
// The date such a text holds; invalid when it holds none.
QDate LeerFecha(const QString& text);
// Adds the comma-separated items of text to list, each trimmed of blanks; a trailing comma adds nothing.
void SepararLista(const QString& text, QStringList& list);
// Adds the items of text cut at separator to list; only the whole text and the last item are trimmed.
void SepararTexto(const QString& text, QStringList& list, QChar separator);
// The items, each trimmed, joined with ", "; leading empty items vanish.
QString UnirLista(const QStringList& list);
// Whether the functionality catalogue holds any functionality of module (0, 1 or -1); false on failure.
bool ModuloConFuncionalidades(db::Connection& connection, int module);
// Opens a new message to address in the desktop's mail program; says so when the desktop has none.
void EnviarCorreo(const QString& address);
// Opens a web address, given without its "http://", in the desktop's browser; says so when the desktop
// has none.
void AbrirWeb(const QString& address);
// Whether a window whose caption equals caption, without regard to case, is loaded.
bool FormularioAbierto(const QString& caption);
// That window, or nullptr.
QWidget* BuscarFormulario(const QString& caption);
// Cuts text at its first NUL character; without one, first is empty and second the whole text.
void SepararNulo(const QString& text, QString& first, QString& second);

} // namespace dovra::General
