#include <foundation/pictures.h>

#include <QFile>
#include <QIconEngine>
#include <QPainter>

#include <utility>

namespace dovra {
namespace {

// Holds the picture's files and decodes them the first time the icon is drawn or measured: a window
// builds many menu items whose pictures show only when their menu opens.
class LazyIconEngine final : public QIconEngine {
public:
    explicit LazyIconEngine(QList<IconFile> files) : files_(std::move(files)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return loaded().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return loaded().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return loaded().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return loaded().availableSizes(mode, state);
    }
    QIconEngine* clone() const override {
        auto* copy = new LazyIconEngine(files_);
        copy->icon_ = icon_;
        return copy;
    }
    QString key() const override { return QStringLiteral("dovra.LazyIconEngine"); }
    // The files were checked to exist when the icon was made, so the icon is not null before it is decoded.
    bool isNull() override { return false; }

private:
    const QIcon& loaded() {
        if (icon_.isNull() && !files_.isEmpty()) {
            if (files_.size() == 1 && !files_.front().size.isValid()) {
                icon_ = QIcon(files_.front().path);
            } else {
                for (const IconFile& file : std::as_const(files_)) {
                    icon_.addFile(file.path, file.size);
                }
            }
        }
        return icon_;
    }

    QList<IconFile> files_;
    QIcon icon_;
};

} // namespace

QString picturePath(const QString& folder, const QString& name) {
    if (folder.isEmpty()) {
        return QStringLiteral(":/dovra/%1.png").arg(name);
    }
    return QStringLiteral(":/dovra/%1/%2.png").arg(folder, name);
}

QIcon pictureIcon(const QString& folder, const QString& name) {
    const QString path = picturePath(folder, name);
    return QFile::exists(path) ? lazyIcon({{path, QSize()}}) : QIcon();
}

QIcon lazyIcon(const QList<IconFile>& files) {
    return files.isEmpty() ? QIcon() : QIcon(new LazyIconEngine(files));
}

} // namespace dovra
