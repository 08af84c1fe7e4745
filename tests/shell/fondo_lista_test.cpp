#include <shell/fondo_lista.h>

#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <gtest/gtest.h>

using dovra::FondoLista;

namespace {

// The list as the main window sets it up, with enough rows to scroll at the smaller heights.
void fill(QListWidget& lista, QSize size) {
    lista.setFrameShape(QFrame::NoFrame);
    lista.setWordWrap(true);
    for (int row = 0; row < 40; ++row) {
        lista.addItem(QStringLiteral("Funcionalidad %1").arg(row));
    }
    lista.resize(size);
}

// The list's picture was a style sheet's background; drawn by the list now, it must show exactly as that
// showed it: at the top right corner, cut by a narrow or short list, still while the list scrolls.
TEST(FondoListaTest, ShowsThePictureAsTheStyleSheetBackgroundShowedIt) {
    struct Case {
        QSize size;
        int scrolled;
    };
    for (const Case& shown :
         {Case{{585, 449}, 0}, Case{{200, 120}, 0}, Case{{400, 300}, 5}, Case{{300, 90}, 12}}) {
        QListWidget before;
        before.setStyleSheet(QStringLiteral(
            "QListWidget { background-color: white; background-image: url(:/dovra/shell/fondos/lista.png); "
            "background-position: top right; background-repeat: no-repeat; background-attachment: fixed; }"));
        QListWidget now;
        FondoLista::aplicar(now);
        for (QListWidget* lista : {&before, &now}) {
            fill(*lista, shown.size);
            lista->scrollToItem(lista->item(shown.scrolled), QAbstractItemView::PositionAtTop);
        }
        const QImage expected = before.grab().toImage();
        EXPECT_EQ(now.grab().toImage(), expected)
            << shown.size.width() << "x" << shown.size.height() << " from row " << shown.scrolled;
        // The picture itself is there: its top right pixel is not the white around it.
        EXPECT_NE(expected.pixelColor(expected.width() - 10, 5), QColor(Qt::white));
    }
}

} // namespace
