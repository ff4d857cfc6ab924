/*
 * Shows a title and a count read from the session, beside an icon on a raised card. Each state
 * goes through rebuild(), which lets the caller's read_ function turn a SessionGlobalState into a
 * Reading and fills both lines from it. The texts and the reader come from the caller, so the card
 * itself knows nothing of programs or events.
 */
#include "widgets/counter_card.h"

#include "widgets/card_shadow.h"
#include "widgets/material_icon.h"
#include "widgets/plain_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>

namespace tavrin {

CounterCard::CounterCard(SessionBloc& session, Texts texts, Read read, QWidget* parent)
    : QWidget(parent), texts_(std::move(texts)), read_(std::move(read)) {
    setObjectName(texts_.name);
    title_ = plainLabel();
    title_->setObjectName(texts_.name + QStringLiteral("Title"));
    title_->setWordWrap(true);
    counter_ = plainLabel();
    counter_->setObjectName(texts_.name + QStringLiteral("Count"));
    theme::applyTextStyle(counter_, theme::text.body);

    auto* icon = plainLabel(glyph(MaterialIcon::BarChart));
    icon->setObjectName(texts_.name + QStringLiteral("Icon"));
    icon->setFont(materialIconFont(theme::counterCard.icon));
    QPalette iconPalette = icon->palette();
    iconPalette.setColor(QPalette::WindowText, theme::colors.accent);
    icon->setPalette(iconPalette);
    icon->setAccessibleName(texts_.iconName);

    auto* lines = new QVBoxLayout;
    lines->setSpacing(theme::counterCard.lineGap);
    lines->addWidget(title_);
    lines->addWidget(counter_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(theme::counterCard.padding);
    row->addLayout(lines, 1);
    row->addWidget(icon, 0, Qt::AlignVCenter);

    // Fills the card from the current state, so that it has its text before the listener brings a
    // later one.
    rebuild(session.state());
    session.listen(this, [this](const SessionState& state) { rebuild(state); });
}

void CounterCard::rebuild(const SessionState& state) {
    // Any state other than SessionGlobalState leaves the reading empty: the title falls back to
    // missingTitle and the count to 0.
    Reading reading;
    if (const auto* global = std::get_if<SessionGlobalState>(&state)) reading = read_(*global);
    title_->setText(reading.title.value_or(texts_.missingTitle));
    theme::applyTextStyle(title_, reading.title ? theme::text.counterTitle : texts_.missingStyle);
    counter_->setText(texts_.counterFormat.arg(reading.count.value_or(0)));
}

void CounterCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).marginsRemoved(theme::cardShadow.room);
    const qreal radius = theme::spacing.cardCornerRadius;
    // The shadow goes first, since the surface must cover its middle; it also leaves the pen off,
    // so the surface gets no outline.
    paintCardShadow(p, card, radius);
    p.setBrush(theme::colors.surface);
    p.drawRoundedRect(card, radius, radius);
}

} // namespace tavrin
