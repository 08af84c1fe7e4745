#pragma once

#include <QImage>
#include <QString>

namespace dovra::reports {

// The logo the reports print. Until a picture is assigned it is the built-in one, whose file is decoded the
// first time the logo is read: most sessions print nothing, and the program starts without decoding it.
class DeferredLogo {
public:
    // The built-in picture's resource path; empty leaves the logo null until a picture is assigned.
    void setBuiltIn(const QString& path);
    DeferredLogo& operator=(const QImage& picture);

    const QImage& image() const;
    operator const QImage&() const { return image(); } // NOLINT(google-explicit-constructor)
    bool isNull() const { return image().isNull(); }
    int width() const { return image().width(); }
    int height() const { return image().height(); }
    QSize size() const { return image().size(); }
    QImage convertToFormat(QImage::Format format) const { return image().convertToFormat(format); }

    friend bool operator==(const DeferredLogo& logo, const QImage& picture) {
        return logo.image() == picture;
    }

private:
    mutable QImage picture_;
    mutable QString builtIn_; // emptied once decoded or replaced
};

} // namespace dovra::reports
