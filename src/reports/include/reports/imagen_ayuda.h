#pragma once

class QLabel;
class QWidget;

namespace dovra::reports {

// The help picture `imgAyuda` in the bottom-right corner of a window of the given size in twips. The
// window watches it (installs itself as its event filter) and opens its help page on a click.
QLabel* AnadirImagenAyuda(QWidget& ventana, int anchoTwips, int altoTwips);

} // namespace dovra::reports
