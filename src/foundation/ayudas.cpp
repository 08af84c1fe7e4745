#include "foundation/ayudas.h"

namespace dovra::Ayudas {
namespace {
std::function<void(const QString&)>& viewer() {
    static std::function<void(const QString&)> open;
    return open;
}
} // namespace

void MostrarAyuda(const QString& key) {
    if (viewer()) {
        viewer()(key);
    }
}

void setHelpViewer(std::function<void(const QString& key)> openViewer) {
    viewer() = std::move(openViewer);
}

} // namespace dovra::Ayudas
