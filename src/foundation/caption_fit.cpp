/*
 * Finds controls whose text is cut off and widens them where there is room, without covering their
 * neighbours. The walk starts at the window and goes down through plain containers, comparing the
 * width each control needs with the width it has. Collisions are judged by the room the text
 * really takes rather than by the whole control. Separate helpers measure date fields and item
 * view cells, and make room for one control by shifting its siblings and enlarging the parent.
 */
#include <foundation/caption_fit.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QWidget>
#include <algorithm>

namespace dovra {
namespace {

bool isCheck(const QWidget& control) {
    return qobject_cast<const QCheckBox*>(&control) != nullptr ||
           qobject_cast<const QRadioButton*>(&control) != nullptr;
}

// Adds what the style keeps for borders to the width of text and icon. A button 100 wide with 88
// inside has 12 of border, so a text of 95 needs 107. Zero means there is nothing to fit.
int buttonNeeds(const QPushButton& button) {
    if (button.text().isEmpty()) {
        return 0;
    }
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const QRect inside = button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button);
    int text = button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width();
    if (!button.icon().isNull()) {
        text += button.iconSize().width() + 4;
    }
    return text + button.width() - inside.width();
}

// The place the control takes once it is width wide, growing to the side its text runs to.
QRect widened(const QWidget& control, int width) {
    QRect place = control.geometry();
    const int extra = width - place.width();
    Qt::Alignment alignment = Qt::AlignLeft;
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        alignment = label->alignment();
    }
    if (alignment & Qt::AlignRight) {
        place.setLeft(place.left() - extra);
    } else if (alignment & Qt::AlignHCenter) {
        // An odd extra is split without losing a pixel: 5 more moves the left edge by 2 and the
        // right edge by 3.
        place.setLeft(place.left() - extra / 2);
        place.setRight(place.right() + extra - extra / 2);
    } else {
        place.setRight(place.right() + extra);
    }
    return place;
}

void widenWithin(QWidget& parent) {
    QList<QWidget*> controls;
    for (QObject* child : parent.children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control == nullptr || control->isWindow()) {
            continue;
        }
        if (!control->isHidden()) {
            controls << control;
        } else if (holdsControls(*control)) {
            // A page not shown now (a tab's frame, a stacked page): its controls are widened within it
            // as well, since it will show without the window showing again.
            widenWithin(*control);
        }
    }
    // Controls are treated in child order, and each is tested against the places its siblings have
    // by then, so an earlier one can take room that a later one also wanted.
    for (QWidget* control : controls) {
        if (holdsControls(*control)) {
            widenWithin(*control);
        }
        const int needed = neededWidth(*control);
        if (needed <= control->width()) {
            continue;
        }
        // Widening is all or nothing: a control that would leave its parent or meet a neighbour
        // keeps its old width.
        const QRect place = widened(*control, needed);
        if (!parent.rect().contains(place)) {
            continue;
        }
        // The room the text will take there, against every other control's.
        const QRect saved = control->geometry();
        // The new place is set before the test because takenRoom works from the control's current
        // geometry. It is undone below if the room is not clear.
        control->setGeometry(place);
        const QRect room = takenRoom(*control);
        const bool clear =
            std::none_of(controls.cbegin(), controls.cend(), [control, &room](const QWidget* other) {
                if (other == control) {
                    return false;
                }
                // Backgrounds do not block the text, except a picture whose edge the text would
                // cross.
                return liesUnder(*other) ? isPicture(*other) && runsUnder(room, *other)
                                         : room.intersects(takenRoom(*other));
            });
        if (!clear) {
            control->setGeometry(saved);
        }
    }
}

} // namespace

// For labels and check controls this is the part the content fills. A label 200 wide with 80 of
// right-aligned text takes only its last 80 pixels, so a neighbour may overlap the empty part. The
// size is capped at the control's own, since cut text does not show beyond it.
QRect takenRoom(const QWidget& control) {
    const QRect all = control.geometry();
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        const QSize text = label->sizeHint().boundedTo(all.size());
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), text, all);
    }
    if (isCheck(control)) {
        return QStyle::alignedRect(control.layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                   control.sizeHint().boundedTo(all.size()), all);
    }
    return all;
}

bool liesUnder(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->text().isEmpty();
    }
    // Exact classes are compared, because a qobject_cast would also match every control derived
    // from QWidget or QFrame.
    return control.metaObject() == &QFrame::staticMetaObject ||
           control.metaObject() == &QWidget::staticMetaObject;
}

bool isPicture(const QWidget& control) {
    const auto* label = qobject_cast<const QLabel*>(&control);
    return label != nullptr && label->text().isEmpty() &&
           (!label->pixmap().isNull() || label->movie() != nullptr);
}

// True only for a partial overlap. Text wholly inside the picture, like a title on a band, is
// accepted.
bool runsUnder(const QRect& room, const QWidget& picture) {
    const QRect place = picture.geometry();
    return place.intersects(room) && !place.contains(room);
}

// Only these exact classes are entered, so the inner parts of a derived or composite control are
// left as it arranged them.
bool holdsControls(const QWidget& control) {
    const QMetaObject* kind = control.metaObject();
    return kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject ||
           kind == &QGroupBox::staticMetaObject || kind == &QStackedWidget::staticMetaObject ||
           kind == &QTabWidget::staticMetaObject;
}

// Zero means the control is not to be widened, as with wrapped labels, empty texts and kinds not
// handled here. Callers compare the result with the current width.
int neededWidth(const QWidget& control) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        return label->wordWrap() || label->text().isEmpty() ? 0 : label->sizeHint().width();
    }
    if (isCheck(control)) {
        return static_cast<const QAbstractButton&>(control).text().isEmpty() ? 0 : control.sizeHint().width();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        return buttonNeeds(*button);
    }
    if (const auto* date = qobject_cast<const QDateTimeEdit*>(&control)) {
        // A date 90 wide that lacks 6 needs 96. With room to spare the shortfall is negative and
        // counts as 0, so the current width is returned and nothing changes.
        return control.width() + qMax(0, dateShortfall(*date));
    }
    // A control holding a date field (a date that may be left empty) lays it out at no less than its
    // whole width, cut off at its own edge when it is narrower.
    if (control.findChild<const QDateTimeEdit*>(QString(), Qt::FindDirectChildrenOnly) != nullptr) {
        return control.sizeHint().width();
    }
    return 0;
}

namespace {

// The width of the date's text field inside its frame. A date on a page not shown yet keeps the field's
// first size until it appears, so there the field's width comes from the date's own size, as the style
// lays it out.
int textFieldWidth(const QDateTimeEdit& date, const QLineEdit& text) {
    const int frames = text.width() - text.contentsRect().width();
    if (date.isVisible()) {
        return text.width() - frames;
    }
    QRect field;
    // The style lays out a date with a calendar popup as a combo box and one without as a spin
    // box, so each has to be asked for its own edit field.
    if (date.calendarPopup()) {
        QStyleOptionComboBox option;
        option.initFrom(&date);
        option.editable = true;
        option.subControls = QStyle::SC_ComboBoxEditField;
        field =
            date.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &date);
    } else {
        QStyleOptionSpinBox option;
        option.initFrom(&date);
        option.frame = date.hasFrame();
        option.buttonSymbols = date.buttonSymbols();
        option.subControls = QStyle::SC_SpinBoxEditField;
        field = date.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, &date);
    }
    return field.width() - frames;
}

} // namespace

// Positive when the text is cut, negative when room is left over. A text of 70 needs 74; in a
// field of 68 without margins the result is 6.
int dateShortfall(const QDateTimeEdit& date) {
    const auto* text = date.findChild<const QLineEdit*>();
    if (text == nullptr) {
        return 0;
    }
    // A line edit keeps two pixels clear at each side of its text.
    const int needed = text->fontMetrics().horizontalAdvance(text->text()) + 4;
    const QMargins margins = text->textMargins();
    return needed - (textFieldWidth(date, *text) - margins.left() - margins.right());
}

int itemTextWidth(const QAbstractItemView& view, const QString& text, const ItemCell& cell) {
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.text = text;
    option.font = view.font();
    option.font.setBold(cell.bold);
    // Rebuilt after the weight is set, because the metrics from initFrom belong to the view's own
    // font and would measure bold text too narrow.
    option.fontMetrics = QFontMetrics(option.font);
    if (cell.picture) {
        const int small = view.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view);
        option.features |= QStyleOptionViewItem::HasDecoration;
        // A view with no icon size of its own reports an invalid one, so the style's small icon
        // size stands in.
        option.decorationSize = view.iconSize().isValid() ? view.iconSize() : QSize(small, small);
    }
    if (cell.check) {
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
    }
    return view.style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), &view).width();
}

void widenCutControls(QWidget& window) {
    widenWithin(window);
}

// Siblings wholly below move down, those wholly to the right move right, and those spanning the
// control's full width are widened with it. If a control from 10 to 109 grows by 20, a sibling
// starting at 120 moves to 140. Only the direct parent is enlarged, not the windows above it.
void growInWindow(QWidget& control, int wider, int taller) {
    QWidget* window = control.parentWidget();
    if (window == nullptr || (wider <= 0 && taller <= 0)) {
        return;
    }
    // One of the two may still be negative here, and growth in one direction must not shrink the
    // other.
    wider = std::max(0, wider);
    taller = std::max(0, taller);
    const QRect grown = control.geometry();
    for (QWidget* other : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == &control || other->isWindow()) {
            continue;
        }
        QRect place = other->geometry();
        if (place.top() > grown.bottom()) {
            place.translate(0, taller);
        }
        if (place.left() > grown.right()) {
            place.translate(wider, 0);
        } else if (place.left() <= grown.left() && place.right() >= grown.right()) {
            place.setRight(place.right() + wider);
        }
        other->setGeometry(place);
    }
    control.setGeometry(grown.adjusted(0, 0, wider, taller));
    // The parent's size becomes fixed at the enlarged value, so later changes also have to go
    // through setFixedSize or lift that limit.
    window->setFixedSize(window->size() + QSize(wider, taller));
}

} // namespace dovra
