#include <foundation/caption_fit.h>
#include <foundation/optional_date_edit.h>
#include <foundation/twips.h>
#include <foundation/window_base.h>
#include <support/spanish_locale.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <array>
#include <gtest/gtest.h>

using namespace dovra;

namespace {

// Two pages in one place, switched by hiding one and showing the other as a tab bar's window does. Each
// holds a check box and a date drawn narrower than their texts, with free room to their right.
class Paginas final : public WindowBase<QWidget> {
public:
    Paginas()
        : WindowBase({.name = QStringLiteral("Paginas"),
                      .caption = QStringLiteral("Páginas"),
                      .widthTwips = 9000,
                      .heightTwips = 3000}) {
        for (std::size_t i = 0; i < paginas.size(); ++i) {
            paginas[i] = new QWidget(this);
            paginas[i]->setGeometry(twipsRect(120, 120, 8000, 2400));
            marcas[i] = new QCheckBox(QStringLiteral("Adjunta evidencia"), paginas[i]);
            marcas[i]->setGeometry(twipsRect(240, 240, 600, 315));
            fechas[i] = new OptionalDateEdit(paginas[i], QStringLiteral("dtpFecha%1").arg(i));
            fechas[i]->setGeometry(twipsRect(240, 840, 900, 315));
            fechas[i]->setDate(QDate(2026, 12, 16));
            paginas[i]->setVisible(i == 0);
        }
    }

    std::array<QWidget*, 2> paginas{};
    std::array<QCheckBox*, 2> marcas{};
    std::array<OptionalDateEdit*, 2> fechas{};
};

// The page shown later reads whole once it shows, as the first page does, without the window showing again.
TEST(WholeTexts, APageNotShownWhenTheWindowShowsIsWidenedAsTheShownOne) {
    const test::SpanishLocale espanol;
    Paginas ventana;
    ventana.show();
    QCoreApplication::processEvents();
    ventana.paginas[0]->hide();
    ventana.paginas[1]->show();
    QCoreApplication::processEvents();
    for (std::size_t i = 0; i < ventana.paginas.size(); ++i) {
        EXPECT_GE(ventana.marcas[i]->width(), ventana.marcas[i]->sizeHint().width()) << "page " << i;
        EXPECT_LE(dateShortfall(*ventana.fechas[i]->editor()), 0) << "page " << i;
        EXPECT_EQ(ventana.marcas[i]->x(), twips(240)) << "page " << i << ": the place stays";
    }
}

// A control grown within its window: what lies right of it moves right, what lies below moves down, what
// spans it widens, what lies left of it or above it stays, and the window grows by as much.
TEST(WholeTexts, AControlGrownInItsWindowMovesWhatIsBesideIt) {
    QWidget ventana;
    ventana.setFixedSize(400, 300);
    const auto control = [&ventana](const QRect& lugar) {
        auto* hijo = new QWidget(&ventana);
        hijo->setGeometry(lugar);
        return hijo;
    };
    QWidget* crece = control({20, 40, 100, 100});
    struct Case {
        const char* what;
        QWidget* other;
        QRect after;
    };
    const std::array<Case, 5> cases{{
        {"right of it", control({140, 40, 50, 20}), {170, 40, 50, 20}},
        {"below it", control({40, 160, 50, 20}), {40, 170, 50, 20}},
        {"right of it and below", control({200, 200, 20, 20}), {230, 210, 20, 20}},
        {"spanning it", control({10, 10, 300, 20}), {10, 10, 330, 20}},
        {"left of it", control({0, 40, 15, 20}), {0, 40, 15, 20}},
    }};
    growInWindow(*crece, 0, 0);
    EXPECT_EQ(crece->geometry(), QRect(20, 40, 100, 100)) << "nothing to grow";
    EXPECT_EQ(ventana.size(), QSize(400, 300));
    growInWindow(*crece, 30, 10);
    EXPECT_EQ(crece->geometry(), QRect(20, 40, 130, 110));
    EXPECT_EQ(ventana.size(), QSize(430, 310));
    for (const Case& caso : cases) {
        EXPECT_EQ(caso.other->geometry(), caso.after) << caso.what;
    }
}

} // namespace
