/*
 * Checks a bar that arranges three toolbars in bands and rows, both by giving it whole
 * arrangements and by dragging grips with synthetic mouse events. The fixture shows a bar 700 wide
 * whose toolbars hold one action apiece; the tests then compare bands, row count, height and the
 * height signal. Toolbars are addressed by number from 1 and bands by place from 0, and a drag can
 * change which toolbar a place holds.
 */
#include <shell/banda_barras.h>

#include <QSignalSpy>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using dovra::BandaBarras;

namespace {

class BandaBarrasTest : public testing::Test {
protected:
    void SetUp() override {
        bar.resize(700, bar.height());
        for (int numero = 1; numero <= 3; ++numero) {
            bar.barra(numero)->addAction(QStringLiteral("A"));
        }
        bar.show();
    }

    // Drags the grip of the band in a place by the given distance.
    void drag(int place, QPoint distance) {
        // A point 5 to the left of the toolbar and 5 below its top falls on the grip of its band.
        const QPoint start = bar.barra(bar.bandas()[place].barra)->geometry().topLeft() + QPoint(-5, 5);
        QTest::mousePress(&bar, Qt::LeftButton, {}, start);
        const int steps = 4;
        for (int step = 1; step <= steps; ++step) {
            QMouseEvent move(QEvent::MouseMove, start + distance * step / steps,
                             bar.mapToGlobal(start + distance * step / steps), Qt::NoButton, Qt::LeftButton,
                             {});
            QCoreApplication::sendEvent(&bar, &move);
        }
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, start + distance);
    }

    BandaBarras bar;
};

TEST_F(BandaBarrasTest, RefusesAnArrangementThatDoesNotHoldEachToolbarOnce) {
    const QList<BandaBarras::Banda> before = bar.bandas();
    EXPECT_FALSE(bar.setBandas({{1, 100, false}, {1, 100, false}, {3, 100, false}}));
    EXPECT_FALSE(bar.setBandas({{1, 100, false}, {2, 100, false}}));
    EXPECT_EQ(bar.bandas(), before);
}

TEST_F(BandaBarrasTest, NewRowsMakeTheBarTallerAndTellSo) {
    QSignalSpy height(&bar, &BandaBarras::alturaCambiada);
    const int oneRow = bar.height();
    // The first band opens a row without the flag, so two flags make three rows.
    ASSERT_TRUE(bar.setBandas({{2, 200, false}, {1, 200, true}, {3, 200, true}}));
    EXPECT_EQ(bar.filas(), 3);
    EXPECT_EQ(bar.height(), 3 * oneRow);
    ASSERT_EQ(height.size(), 1);
    EXPECT_EQ(height.first().first().toInt(), 3 * oneRow);
    EXPECT_EQ(bar.barra(1)->y(), bar.barra(2)->y() + oneRow);
}

TEST_F(BandaBarrasTest, DraggingAGripSideways) {
    drag(1, QPoint(60, 0));
    EXPECT_EQ(bar.bandas()[0].ancho, 320 + 60) << "the band before takes the room";

    drag(1, QPoint(-400, 0));
    EXPECT_EQ(bar.bandas()[0].barra, 2) << "dragged past its neighbour, the band goes before it";
    EXPECT_EQ(bar.bandas()[1].barra, 1);
}

TEST_F(BandaBarrasTest, DraggingAGripDownStartsARowAndUpJoinsTheRowAbove) {
    drag(2, QPoint(0, bar.height() + 4));
    EXPECT_EQ(bar.filas(), 2);
    EXPECT_TRUE(bar.bandas()[2].nuevaFila);

    // The bar is two rows tall here, so half its height and 4 more lands in the row above.
    drag(2, QPoint(0, -bar.height() / 2 - 4));
    EXPECT_EQ(bar.filas(), 1);
    for (const BandaBarras::Banda& banda : bar.bandas()) {
        EXPECT_FALSE(banda.nuevaFila);
    }
}

} // namespace
