/*
 * Shows a searchable list of countries and reports the region code of the one chosen.
 * CountryListModel exposes the given countries as rows, CountryFilterModel drops and orders those
 * rows by one ranking, and the delegate paints what is left. Text typed into the search box goes
 * to setQuery(), which sorts again, and the first row then becomes current. Clicks, activations
 * and Enter from the search box all meet in pick(), which emits picked() at most once in a
 * picker's life.
 */
#include "widgets/country_picker.h"

#include "platform/country_table.h"
#include "platform/translation.h"
#include "widgets/theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace tavrin {

namespace {

// A row: the flag, the name, and the dial code at the trailing end.
class CountryDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // The same size for every row, which setUniformItemSizes(true) on the list relies on.
        return theme::countryPicker.rowHint;
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto& s = theme::countryPicker;
        const auto& t = theme::text;
        p->save();
        const QRect r = option.rect;
        // Selection wins over hover, so the current row keeps its colour under the pointer.
        if (option.state & QStyle::State_Selected) {
            p->fillRect(r, theme::colors.accentSelection);
        } else if (option.state & QStyle::State_MouseOver) {
            p->fillRect(r, theme::colors.pressedTint);
        }
        const QRect inner = r.adjusted(s.rowInset, 0, -s.rowInset, 0);

        QFont flagFont = option.font;
        flagFont.setPixelSize(t.countryFlag.pixelSize);
        p->setFont(flagFont);
        p->setPen(t.countryFlag.color);
        const QRect flagRect(inner.left(), inner.top(), s.flagBox, inner.height());
        p->drawText(flagRect, Qt::AlignVCenter | Qt::AlignLeft,
                    index.data(CountryListModel::FlagRole).toString());

        QFont dialFont = option.font;
        dialFont.setPixelSize(t.countryDial.pixelSize);
        const QString dial =
            QLatin1Char('+') + index.data(CountryListModel::DialCodeRole).toString();
        // The dial code is measured before the name is drawn, because the name gets only the room
        // that is left: a long name is elided instead of running into the code.
        const int dialWidth = QFontMetrics(dialFont).horizontalAdvance(dial) + s.dialRoom;
        p->setFont(dialFont);
        p->setPen(t.countryDial.color);
        p->drawText(inner, Qt::AlignVCenter | Qt::AlignRight, dial);

        QFont nameFont = option.font;
        nameFont.setPixelSize(t.countryName.pixelSize);
        p->setFont(nameFont);
        p->setPen(t.countryName.color);
        const QRect nameRect = inner.adjusted(s.nameLeft, 0, -dialWidth - s.nameDialGap, 0);
        p->drawText(nameRect, Qt::AlignVCenter | Qt::AlignLeft,
                    QFontMetrics(nameFont).elidedText(index.data().toString(), Qt::ElideRight,
                                                      nameRect.width()));
        p->restore();
    }
};

} // namespace

// ---- CountryListModel ----------------------------------------------------------------------

CountryListModel::CountryListModel(const std::vector<NamedCountry>& countries, QObject* parent)
    : QAbstractListModel(parent), countries_(countries) {}

int CountryListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: rows have no children, so a valid parent has to answer 0.
    return parent.isValid() ? 0 : static_cast<int>(countries_.size());
}

QVariant CountryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    // countries_ is a reference to the vector given to the constructor, so that vector must
    // outlive the model.
    const NamedCountry& named = countries_[index.row()];
    const Country& c = *named.country;
    switch (role) {
    case Qt::DisplayRole:
        return named.name;
    case Qt::AccessibleTextRole:
        // The dial code is stored without its plus sign, so "Austria" with "43" reads as "Austria,
        // +43".
        return QStringLiteral("%1, +%2").arg(named.name, c.dialCode);
    case EnglishNameRole:
        return c.name;
    case SearchNameRole:
        return named.searchName;
    case SearchEnglishRole:
        return named.searchEnglish;
    case RegionCodeRole:
        return c.regionCode;
    case DialCodeRole:
        return c.dialCode;
    case FlagRole:
        return c.flag;
    default:
        return {};
    }
}

// ---- CountryFilterModel --------------------------------------------------------------------

CountryFilterModel::CountryFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
    // The order is remade on request: setQuery() and setFirstRegion() each call invalidate() and
    // sort(0) themselves. A new setter that affects rank() or isFirst() has to do the same.
    setDynamicSortFilter(false);
}

void CountryFilterModel::setQuery(const QString& query) {
    const QString trimmed = query.trimmed();
    // Compared after trimming, so a space typed at either end neither sorts the list again nor
    // changes the matches.
    if (trimmed == query_) return;
    query_ = trimmed;
    foldedQuery_ = searchFolded(trimmed);
    invalidate(); // the ranking depends on the query too, not only the filter
    sort(0);
}

// Both the filter and the sort order come from this number. An empty query ranks every row 0, so
// nothing is hidden and only the tie-breaks in lessThan() order the list.
int CountryFilterModel::rank(int sourceRow) const {
    if (query_.isEmpty()) return 0;
    const QModelIndex index = sourceModel()->index(sourceRow, 0);
    const QString name = index.data(CountryListModel::SearchNameRole).toString();
    const QString english = index.data(CountryListModel::SearchEnglishRole).toString();
    const QString code = index.data(CountryListModel::RegionCodeRole).toString();
    const QString dial = index.data(CountryListModel::DialCodeRole).toString();

    QString digits = query_;
    // For "+43" the digits are "43": a dial code of 43 ranks 0, a longer one starting with 43
    // ranks 1, and 49 is hidden. A lone "+" leaves no digits and goes on to the text tests.
    while (digits.startsWith(QLatin1Char('+')))
        digits.remove(0, 1);
    digits = digits.trimmed();
    const bool numeric =
        !digits.isEmpty() &&
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    // A query of digits is judged by the dial code alone and never reaches the names.
    if (numeric) {
        if (dial == digits) return 0;
        return dial.startsWith(digits) ? 1 : -1;
    }
    // The tests run from best to weakest and the first that holds decides. With "de", the region
    // code DE ranks 0, while Denmark, whose name merely starts that way, ranks 1. The code is
    // compared with the query as typed, ignoring case, but the names with the folded query, as
    // they are stored folded themselves.
    if (code.compare(query_, Qt::CaseInsensitive) == 0) return 0;
    if (name.startsWith(foldedQuery_)) return 1;
    if (english.startsWith(foldedQuery_)) return 2;
    if (name.contains(foldedQuery_) || english.contains(foldedQuery_)) return 3;
    if (code.startsWith(query_, Qt::CaseInsensitive)) return 3;
    return -1;
}

void CountryFilterModel::setFirstRegion(const QString& regionCode) {
    if (regionCode == firstRegion_) return;
    firstRegion_ = regionCode;
    invalidate();
    sort(0);
}

bool CountryFilterModel::isFirst(int sourceRow) const {
    // An empty first region matches no row, so no country is moved up.
    return !firstRegion_.isEmpty() &&
           sourceModel()->index(sourceRow, 0).data(CountryListModel::RegionCodeRole).toString() ==
               firstRegion_;
}

bool CountryFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
    return rank(sourceRow) >= 0;
}

bool CountryFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const int a = rank(left.row());
    const int b = rank(right.row());
    // The rank comes before the first region, so the home country leads only among equal matches:
    // with an empty query it tops the whole list, but an exact code match for another country
    // still beats it. The source row settles the rest, which gives any two different rows a
    // definite order.
    if (a != b) return a < b;
    const bool leftFirst = isFirst(left.row());
    if (leftFirst != isFirst(right.row())) return leftFirst;
    return left.row() < right.row(); // the list's own order: by name
}

// ---- CountryPicker -------------------------------------------------------------------------

CountryPicker::CountryPicker(const QString& selectedRegion, const QString& firstRegion,
                             QWidget* parent)
    : QFrame(parent) {
    setObjectName(QStringLiteral("countryPicker"));
    //: Name of the phone field's country picker for assistive technology
    setAccessibleName(Ui::tr("Choose country"));
    // A style sheet here, not a palette: the search box's focus border needs one, and the
    // picker is built only when it opens.
    // The focused search box's wider border takes its room from the padding, so that the text
    // stays where it is.
    const auto& s = theme::countryPicker;
    // arg() fills the lowest-numbered placeholder left, so the first call takes %1 to %3 and each
    // later one the next number; moving a call shifts the values after it. As an example of the
    // last value, a border of 1 growing to 2 with a padding of 10 gives a focused padding of 9,
    // and the text stays 11 from the edge.
    setStyleSheet(
        QStringLiteral("#countryPicker { background: %1; border-radius: %6px; }"
                       "#countrySearch { border: %7px solid %2; border-radius: %8px;"
                       " padding: 0 %9px; min-height: %10px; font-size: %4px; color: %5;"
                       " background: %1; }"
                       "#countrySearch:focus { border: %11px solid %3; padding: 0 %12px; }"
                       "#countryList { border: none; background: %1; outline: none; }")
            .arg(theme::colors.surface.name(), theme::colors.outlineStrong.name(),
                 theme::colors.accent.name())
            .arg(theme::text.fieldText.pixelSize)
            .arg(theme::text.fieldText.color.name())
            .arg(s.radius)
            .arg(s.searchBorder)
            .arg(s.searchRadius)
            .arg(s.searchPadding)
            .arg(s.searchHeight)
            .arg(s.searchFocusBorder)
            .arg(s.searchPadding - (s.searchFocusBorder - s.searchBorder)));
    // The overlay host draws the shadow under it.

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("countrySearch"));
    //: Prompt in the country picker's search box: type a country's name or dial code
    search_->setPlaceholderText(Ui::tr("Search country"));
    search_->setAccessibleName(Ui::tr("Search country"));
    search_->setClearButtonEnabled(true);
    // Lets eventFilter() see the search box's keys before the box handles them.
    search_->installEventFilter(this);

    // The names in the terminal's language are made with the first opening, not at the start.
    model_ = new CountryListModel(namedCountries(installedLanguage()), this);
    filter_ = new CountryFilterModel(this);
    filter_->setSourceModel(model_);
    filter_->setFirstRegion(firstRegion);
    // Needed even after setFirstRegion(), which returns without sorting when the region given is
    // empty.
    filter_->sort(0);

    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("countryList"));
    list_->setAccessibleName(Ui::tr("Countries"));
    list_->setModel(filter_);
    list_->setItemDelegate(new CountryDelegate(list_));
    list_->setUniformItemSizes(true);
    list_->setMouseTracking(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(s.padding);
    layout->setSpacing(s.gap);
    layout->addWidget(search_);
    layout->addWidget(list_, 1);
    setTabOrder(search_, list_);

    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        filter_->setQuery(text);
        // The best match is current, so that Enter takes it at once.
        if (filter_->rowCount() > 0) list_->setCurrentIndex(filter_->index(0, 0));
        list_->scrollToTop();
    });
    // A click picks; Enter on the list and a double click come as activated().
    connect(list_, &QListView::clicked, this, &CountryPicker::pick);
    connect(list_, &QListView::activated, this, &CountryPicker::pick);

    // Comes last, since it looks the region up in the sorted rows of the finished list. It only
    // makes the row current and does not emit picked().
    selectRegion(selectedRegion);
}

QSize CountryPicker::sizeHint() const {
    return theme::countryPicker.size;
}

QStringList CountryPicker::shownRegions() const {
    // Read through the filter, so hidden countries are left out and the order is the one on
    // screen.
    QStringList regions;
    for (int row = 0; row < filter_->rowCount(); ++row)
        regions << filter_->index(row, 0).data(CountryListModel::RegionCodeRole).toString();
    return regions;
}

void CountryPicker::selectRegion(const QString& regionCode) {
    // A region that is not among the filtered rows leaves the current row as it was.
    for (int row = 0; row < filter_->rowCount(); ++row) {
        const QModelIndex index = filter_->index(row, 0);
        if (index.data(CountryListModel::RegionCodeRole).toString() == regionCode) {
            list_->setCurrentIndex(index);
            list_->scrollTo(index, QAbstractItemView::PositionAtCenter);
            return;
        }
    }
}

void CountryPicker::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    search_->setFocus(Qt::PopupFocusReason);
    // The scroll made in the constructor ran before the list had its final size, so the current
    // row is centred again here.
    if (list_->currentIndex().isValid())
        list_->scrollTo(list_->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void CountryPicker::pick(const QModelIndex& index) {
    // A double click delivers clicked() and then activated(): the first one decides.
    if (picked_ || !index.isValid()) return;
    // Never reset: a picker gives one answer, and another choice needs a new picker. It is set
    // before the signal, so a slot that leads back here cannot cause a second one.
    picked_ = true;
    Q_EMIT picked(index.data(CountryListModel::RegionCodeRole).toString());
}

bool CountryPicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == search_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Returning true keeps a key from the search box. The keys not listed, such as letters,
        // Left and Right, go on to it for editing.
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The search box keeps the focus while the arrows walk the list.
            QApplication::sendEvent(list_, event);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The first match is made current whenever the text changes, so typing and pressing
            // Enter picks it without touching the list.
            pick(list_->currentIndex());
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace tavrin
