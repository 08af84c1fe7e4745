#pragma once

#include <foundation/window_base.h>

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>

class QIcon;
class QLabel;

namespace dovra {

// The program's icon, in the sizes 16, 24, 32 and 48.
QIcon programIcon();

// The hidden window loaded first and unloaded last: the program's version, the compatibility letter it
// expects in the database, and the pictures every window copies for its title band and icon.
class Recursos final : public WindowBase<QWidget> {
    Q_OBJECT
public:
    QString Version;
    QString Compatibilidad;
    QString strFuncGrupos;

    // The pictures themselves, in place of a band of its own. The title backgrounds are read when first
    // asked for through fondoTitulo (the login window shows neither).
    QLabel* imgTitulo;
    std::array<QLabel*, 2> imgFondoTitulo; // 0: dialogs and messaging windows, 1: the other windows
    QLabel* imgFondoTituloAcceso;
    QLabel* imgFondoAcceso;
    QLabel* imgLineaH;
    QLabel* imgLineaV;

    // Title background 0 or 1, read into its control the first time.
    QPixmap fondoTitulo(std::size_t which);

    // The loaded window, loading it first when it is not (as any use of it does).
    static Recursos& instancia();
    // The loaded window, or nullptr.
    static Recursos* cargado();
    static void descargar();

private:
    Recursos();
};

} // namespace dovra
