#pragma once

#include <QString>
#include <functional>

// Context help: F1 and the help picture of a window open the help viewer on the window's help key.
// The viewer is a window of the shell, which registers how to open it.
namespace dovra::Ayudas {

void MostrarAyuda(const QString& key);

void setHelpViewer(std::function<void(const QString& key)> openViewer);

} // namespace dovra::Ayudas
