/*
 * Puts list rows in the order of their codes and draws the legend that explains row pictures, as
 * picture and text pairs laid side by side on a window.
 */
#include <foundation/list_rows.h>

#include <db/collation.h>
#include <foundation/general.h>
#include <foundation/pictures.h>
#include <foundation/twips.h>

#include <QLabel>
#include <algorithm>

namespace dovra {

// Sorts keys paired with row indexes, so a key is built once per row and the rows themselves move
// once, after the order is known. Rows whose keys compare equal keep their earlier order.
void sortByCode(std::vector<ListRow>& rows) {
    std::vector<std::pair<QString, std::size_t>> keys;
    keys.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        keys.emplace_back(General::RellenarDerecha(rows[i].code, 20), i);
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto& a, const auto& b) { return db::compareText(a.first, b.first) < 0; });
    std::vector<ListRow> sorted;
    sorted.reserve(rows.size());
    for (const auto& key : keys) {
        sorted.push_back(std::move(rows[key.second]));
    }
    rows = std::move(sorted);
}

void addRowLegend(QWidget& window, const QString& folder, const QList<std::pair<QString, QString>>& legend,
                  int left, int top) {
    // Entries start 3000 twips apart: with left at 120, entry 2 has its picture at 6120 and its
    // text from 6480 to 9000, 120 short of entry 3.
    for (int i = 0; i < legend.size(); ++i) {
        const int x = left + i * 3000;
        auto* picture = new QLabel(&window);
        picture->setObjectName(QStringLiteral("imgLeyenda(%1)").arg(i));
        picture->setPixmap(QPixmap(picturePath(folder, QStringLiteral("filas/%1_16").arg(legend[i].first))));
        picture->setGeometry(twipsRect(x, top, 240, 240));
        auto* text = new QLabel(legend[i].second, &window);
        text->setObjectName(QStringLiteral("labLeyenda(%1)").arg(i));
        text->setGeometry(twipsRect(x + 360, top, 2520, 240));
    }
}

} // namespace dovra
