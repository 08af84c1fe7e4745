#include <db/column_texts.h>

namespace dovra::db {
namespace {

// After this many reads a column whose texts were repeated less than half the time is read plainly.
constexpr std::size_t kTrialReads = 1024;
// The distinct texts a column keeps at most; later ones are made each time they are read.
constexpr std::size_t kMostTexts = 4096;

} // namespace

const QString* ColumnTexts::Column::find(QByteArrayView bytes, std::uint32_t hash) {
    const QString* found = texts_.find(bytes, hash);
    repeats_ += found ? 1 : 0;
    return found;
}

QString ColumnTexts::Column::keep(QByteArrayView bytes, std::uint32_t hash, QString text) {
    if (texts_.size() < kMostTexts) {
        // Past 4 GiB of texts the table keeps nothing more, and the text is made each time.
        static_cast<void>(texts_.keep(bytes, hash, text));
    }
    return text;
}

bool ColumnTexts::Column::read() {
    if (shared_ && ++reads_ > kTrialReads && repeats_ * 2 < kTrialReads) {
        shared_ = false;
        texts_ = {};
    }
    return shared_;
}

ColumnTexts::Column* ColumnTexts::sharing(int column) {
    if (column < 0) {
        return nullptr;
    }
    if (std::size_t(column) >= columns_.size()) {
        columns_.resize(std::size_t(column) + 1);
    }
    Column& shared = columns_[std::size_t(column)];
    return shared.read() ? &shared : nullptr;
}

} // namespace dovra::db
