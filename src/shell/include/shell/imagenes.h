#pragma once

#include <QIcon>
#include <QString>

// The main window's pictures, looked up by key as the picture lists hold them. A key without a picture
// answers a null icon, which the caller reports as the error it is. Each picture is kept at its own size
// and at twice that size, so it stays sharp on a scaled screen; its files are decoded when it is first
// drawn or measured.
namespace dovra::Imagenes {

// A top-level group in a state: the group code, the module in view and "N", "UP" or "PU" ("SAL0PU").
QIcon menuGrupo(const QString& key);
// The left panel's background of a module: "M" and the module ("M0").
QIcon fondoModulo(const QString& key);
// A module button for the module in view: "M", the button's number and the module ("M01").
QIcon botonModulo(const QString& key);
// A functionality's picture, at 16 and 32 pixels, for menus, toolbars and the secondary list.
QIcon funcionalidad(const QString& code);
// The arrangement and view buttons of the fixed toolbar ("ALI_SUP", "VIS_ICO" ...).
QIcon vista(const QString& key);
// The secondary list's background and the picture beside the user's name.
QIcon fondoLista();
QIcon usuario();

// The logo animation's frames, 1 to 24.
constexpr int kFotogramasLogo = 24;
QIcon fotogramaLogo(int frame);

} // namespace dovra::Imagenes
