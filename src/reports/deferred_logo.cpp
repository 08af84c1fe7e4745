/*
 * Holds a picture either ready or as the path of a built-in one; setting one drops the other, and
 * image() loads a path once.
 */
#include <reports/deferred_logo.h>

namespace dovra::reports {

void DeferredLogo::setBuiltIn(const QString& path) {
    picture_ = QImage();
    builtIn_ = path;
}

DeferredLogo& DeferredLogo::operator=(const QImage& picture) {
    picture_ = picture;
    builtIn_.clear();
    return *this;
}

const QImage& DeferredLogo::image() const {
    if (!builtIn_.isEmpty()) {
        picture_ = QImage(builtIn_);
        builtIn_.clear();
    }
    return picture_;
}

} // namespace dovra::reports
