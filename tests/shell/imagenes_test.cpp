#include <shell/imagenes.h>

#include <QIcon>
#include <gtest/gtest.h>

using namespace dovra;

namespace {

struct Picture {
    const char* name;
    QIcon (*read)(const QString&);
    const char* key;
    QSize size; // the size the icon answers for itself, before anything draws it
};

void PrintTo(const Picture& picture, std::ostream* out) {
    *out << picture.name;
}

class ImagenesLeidas : public testing::TestWithParam<Picture> {};

// Asked for again, a picture is the same icon; it knows its sizes and draws, and a key without a
// picture stays null, so the caller reports it each time.
TEST_P(ImagenesLeidas, AreKeptWholeAndMissingOnesStayNull) {
    const Picture& picture = GetParam();
    const QString key = QString::fromLatin1(picture.key);
    const QIcon first = picture.read(key);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first.actualSize(QSize(1000, 1000)), picture.size);
    EXPECT_EQ(picture.read(key).cacheKey(), first.cacheKey());
    EXPECT_FALSE(first.pixmap(picture.size).isNull());
    // On a doubled screen it fills the same place.
    const QPixmap doubled = first.pixmap(picture.size, 2.0);
    ASSERT_FALSE(doubled.isNull());
    EXPECT_EQ(doubled.deviceIndependentSize().toSize(), picture.size);
    EXPECT_TRUE(picture.read(key + QStringLiteral("X")).isNull());
    EXPECT_TRUE(picture.read(key + QStringLiteral("X")).isNull());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ImagenesLeidas,
    testing::Values(Picture{"group", &Imagenes::menuGrupo, "AGE0N", QSize(161, 25)},
                    Picture{"module background", &Imagenes::fondoModulo, "M1", QSize(161, 600)},
                    Picture{"module button", &Imagenes::botonModulo, "M01", QSize(99, 30)},
                    Picture{"functionality", &Imagenes::funcionalidad, "AGE_ANO", QSize(32, 32)},
                    Picture{"view button", &Imagenes::vista, "VIS_ICO", QSize(16, 16)}));

} // namespace
