#include "screens/home_programs.h"

#include "constants/routes.h"
#include "platform/scope.h"
#include "platform/translation.h"
#include "widgets/click_on_enter.h"
#include "widgets/see_through_scroll.h"
#include "widgets/theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

// Places the tiles in centred rows from the width of the body, so that the row-or-column
// choice follows the window at every layout pass.
class TileGrid : public QWidget {
  public:
    // `body` is the widget whose width decides between row and column.
    explicit TileGrid(QWidget* body, QWidget* parent = nullptr) : QWidget(parent), body_(body) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        body_->installEventFilter(this);
    }

    void setTiles(QList<ProgramTile*> tiles) {
        tiles_ = std::move(tiles);
        minTile_ = 0;
        for (ProgramTile* t : tiles_) {
            t->setParent(this);
            minTile_ = std::max(minTile_, t->minimumTileWidth());
        }
        updateGeometry();
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        const int perRow = arrange(width).perRow;
        const int rows = (int(tiles_.size()) + perRow - 1) / perRow;
        return rows * ProgramTile::kHeight + std::max(0, rows - 1) * theme::homePrograms.rowGap;
    }
    QSize sizeHint() const override {
        const int w = 4 * (ProgramTile::kWidth + 2 * ProgramTile::kMargin);
        return {w, heightForWidth(width() > 0 ? width() : w)};
    }
    QSize minimumSizeHint() const override {
        return {minTile_ + 2 * ProgramTile::kMargin, ProgramTile::kHeight};
    }

  protected:
    void resizeEvent(QResizeEvent*) override { place(); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The layouts keep heights per width of this grid, which stays the same when the body
        // crosses 600 with a scroll bar coming or going: ask again.
        if (watched == body_ && event->type() == QEvent::Resize) {
            updateGeometry();
            place();
        }
        return false;
    }

  private:
    TileArrangement arrange(int width) const {
        return arrangeProgramTiles(body_->width(), width, minTile_);
    }

    void place() {
        const TileArrangement a = arrange(width());
        const int slot = a.tileWidth + 2 * ProgramTile::kMargin;
        for (int i = 0; i < tiles_.size(); ++i) {
            const int row = i / a.perRow;
            const int inRow = std::min<int>(a.perRow, int(tiles_.size()) - row * a.perRow);
            const int left = (width() - inRow * slot) / 2;
            tiles_[i]->setGeometry(left + (i % a.perRow) * slot + ProgramTile::kMargin,
                                   row * (ProgramTile::kHeight + theme::homePrograms.rowGap),
                                   a.tileWidth, ProgramTile::kHeight);
        }
    }

    QWidget* body_;
    QList<ProgramTile*> tiles_;
    int minTile_ = 0;
};

} // namespace

TileArrangement arrangeProgramTiles(int bodyWidth, int areaWidth, int minTileWidth) {
    const auto fit = [&](int perRow) {
        return std::min(ProgramTile::kWidth, areaWidth / perRow - 2 * ProgramTile::kMargin);
    };
    if (bodyWidth > HomePrograms::kRowAbove) {
        if (const int w = fit(4); w >= minTileWidth) return {4, w};
        return {2, std::max(minTileWidth, fit(2))};
    }
    return {1, std::max(minTileWidth, fit(1))};
}

// ---------------------------------------------------------------------------------------------

QString ScoreCounter::noProgram() {
    //: Counter card of the loyalty home, in place of the program's name: none is chosen yet
    return Ui::tr("Select a Program");
}

ScoreCounter::ScoreCounter(SessionBloc& session, QWidget* parent)
    : CounterCard(
          session,
          {QStringLiteral("scoreCounter"), noProgram(),
           //: Counter card of the loyalty home: the stamps loaded on this terminal; %1 is the count
           Ui::tr("Stamps: %1"),
           //: Accessible name of the counter card's bar-chart icon on the loyalty home
           Ui::tr("Stamps"), theme::text.counterPrompt},
          [](const SessionGlobalState& s) {
              return Reading{s.program ? std::optional(s.program->name) : std::nullopt,
                             s.stampCounter};
          },
          parent) {}

// ---------------------------------------------------------------------------------------------

ProgramTile::ProgramTile(QColor start, QColor end, MaterialIcon icon, std::function<void()> onTap,
                         const QString& label, QWidget* parent)
    : GradientTile(start, end, icon, std::move(onTap), label, parent) {
    resize(kWidth, kHeight);
}

int ProgramTile::minimumTileWidth() const {
    return std::max(kIconSize, QFontMetrics(font()).horizontalAdvance(text())) + 2 * kPadding;
}

// ---------------------------------------------------------------------------------------------

HomePrograms::HomePrograms(Scope& scope, QWidget* parent)
    //: Top bar title of the home screens (a noun: the starting screen)
    : ScreenFrame(scope, Ui::tr("Home"), DrawerPage::loyaltyLoader, parent) {
    setObjectName(QStringLiteral("homeProgramsScreen"));
    setBodyBackground(theme::colors.surface);
    auto& session = scope.get<SessionBloc>();

    // The tiles keep their narrowest width: a window narrower still scrolls sideways. The
    // tiles' grid reads the area's width, so it comes first.
    scroll_ =
        seeThroughScrollArea(nullptr, QStringLiteral("homeProgramsScroll"), Scrolls::BothWays);
    counter_ = new ScoreCounter(session);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("homeProgramsContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(kInset, kInset, kInset, kInset);
    column->setSpacing(theme::homePrograms.counterGap);
    column->addWidget(counter_);
    column->addWidget(_buildButtonList());
    column->addStretch();

    setSeeThroughContent(scroll_, content);
    setBody(scroll_);

    // Shown anew, e.g. after a load on a capture screen: the counter card reads the store again.
    session.add(FetchUserProfileSession{});
}

QWidget* HomePrograms::_buildButtonList() {
    const auto& c = theme::colors;
    tiles_ = {
        //: Tile on the loyalty home: opens the screen where a customer's phone number is typed
        _buildCardButton(c.phoneTileStart, c.phoneTileEnd, MaterialIcon::Phone,
                         Routes::phoneCapture, Ui::tr("Phone Number")),
        //: Tile on the loyalty home: opens the screen where a customer's card number is typed
        _buildCardButton(c.cardTileStart, c.cardTileEnd, MaterialIcon::CreditCard,
                         Routes::cardCapture, Ui::tr("Card Number")),
        //: Tile on a home screen (a verb): opens the camera scanner
        _buildCardButton(c.scanTileStart, c.scanTileEnd, MaterialIcon::QrCode, Routes::scanCapture,
                         Ui::tr("Scan")),
        //: Tile on the loyalty home: opens the form that registers a new customer
        _buildCardButton(c.userTileStart, c.userTileEnd, MaterialIcon::Group,
                         Routes::onboardCustomer, Ui::tr("Add User")),
    };
    tiles_[0]->setObjectName(QStringLiteral("phoneNumberTile"));
    tiles_[1]->setObjectName(QStringLiteral("cardNumberTile"));
    tiles_[2]->setObjectName(QStringLiteral("scanTile"));
    tiles_[3]->setObjectName(QStringLiteral("addUserTile"));
    // The row-or-column choice goes by the whole body, before its inset.
    auto* grid = new TileGrid(scroll_);
    grid->setObjectName(QStringLiteral("homeProgramsTiles"));
    grid->setTiles(tiles_);
    return grid;
}

ProgramTile* HomePrograms::_buildCardButton(QColor start, QColor end, MaterialIcon icon,
                                            const QString& route, const QString& label) {
    return new ProgramTile(
        start, end, icon,
        [this, route] {
            // The old screen goes on the next loop turn; until then its tiles are still there.
            if (leaving_) return;
            leaving_ = scope().navigator().replaceWith(route);
        },
        label);
}

} // namespace tavrin
