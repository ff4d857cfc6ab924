#include "widgets/phone_field.h"

#include "platform/overlay/overlay_host.h"
#include "widgets/country_picker.h"
#include "widgets/form/outline.h"
#include "widgets/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace tavrin {

namespace {

constexpr int kLabelLift = kOutlineLabelLift;
constexpr int kBoxHeight = kOutlineBoxHeight;
constexpr int kLabelInset = kOutlineLabelInset;

const Country& initialCountry() {
    const Country* za =
        CountryTable::shared().find(QString::fromLatin1(PhoneNumberField::kInitialRegion));
    Q_ASSERT(za);
    return *za;
}

} // namespace

bool phoneLengthFits(const QString& number, const Country& country) {
    QString digits = number.trimmed();
    digits.remove(QLatin1Char('+'));
    const bool whole = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) {
        return c >= u'0' && c <= u'9';
    });
    if (!whole) return true;
    return digits.size() >= country.minLength && digits.size() <= country.maxLength;
}

PhoneNumberField::PhoneNumberField(QWidget* parent) : QWidget(parent), country_(&initialCountry()) {
    setObjectName(QStringLiteral("phoneNumberField"));
    setAccessibleName(QStringLiteral("Phone Number"));

    box_ = new QWidget(this);
    box_->setObjectName(QStringLiteral("phoneBox"));
    box_->setFixedHeight(kBoxHeight);
    // The outline and the label are painted beneath the box: it must stay see-through.
    box_->setAutoFillBackground(false);

    countryButton_ = new QPushButton(box_);
    countryButton_->setObjectName(QStringLiteral("phoneCountryButton"));
    countryButton_->setCursor(Qt::PointingHandCursor);
    countryButton_->setAutoDefault(true); // Enter opens the picker, like Space
    countryButton_->setFlat(true);
    countryButton_->setFont(theme::font(theme::text.fieldText, countryButton_->font()));
    connect(countryButton_, &QPushButton::clicked, this, &PhoneNumberField::openPicker);

    input_ = new QLineEdit(box_);
    input_->setObjectName(QStringLiteral("phoneInput"));
    input_->setAccessibleName(QStringLiteral("Phone Number"));
    input_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    input_->setFrame(false);
    QPalette inputPalette = input_->palette();
    inputPalette.setColor(QPalette::Base, Qt::transparent);
    inputPalette.setColor(QPalette::Text, theme::colors.textPrimary);
    input_->setPalette(inputPalette);
    input_->setFont(theme::font(theme::text.fieldText, input_->font()));
    input_->installEventFilter(this);
    connect(input_, &QLineEdit::textEdited, this, &PhoneNumberField::onUserEdit);
    connect(input_, &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));
    connect(input_, &QLineEdit::returnPressed, this, &PhoneNumberField::submitted);

    auto* row = new QHBoxLayout(box_);
    row->setContentsMargins(6, 0, kLabelInset, 0);
    row->setSpacing(4);
    row->addWidget(countryButton_);
    row->addWidget(input_, 1);

    error_ = new QLabel(this);
    error_->setObjectName(QStringLiteral("phoneError"));
    theme::applyTextStyle(error_, theme::text.fieldError);
    error_->setContentsMargins(kLabelInset, 0, kLabelInset, 0);
    // The message takes its room from the start, so that it never pushes the form about.
    QSizePolicy keep = error_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    error_->setSizePolicy(keep);
    error_->setText(QLatin1String(kInvalidMessage));
    error_->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kLabelLift, 0, 0);
    column->setSpacing(4);
    column->addWidget(box_);
    column->addWidget(error_);

    setFocusProxy(input_);
    setTabOrder(countryButton_, input_);
    applyCountry(*country_);
}

CountryPicker* PhoneNumberField::picker() const {
    return picker_;
}

QString PhoneNumberField::number() const {
    return input_->text();
}

QString PhoneNumberField::dialCode() const {
    return QLatin1Char('+') + country_->dialCode;
}

QString PhoneNumberField::errorText() const {
    return error_->isVisibleTo(this) ? error_->text() : QString();
}

void PhoneNumberField::setCountry(const QString& regionCode) {
    if (const Country* c = CountryTable::shared().find(regionCode)) applyCountry(*c);
}

void PhoneNumberField::clear() {
    input_->clear(); // not a user edit: QLineEdit reports it as textChanged only
    error_->hide();
    updateLimit();
    update();
}

void PhoneNumberField::applyCountry(const Country& country) {
    country_ = &country;
    countryButton_->setText(QStringLiteral("%1  +%2").arg(country.flag, country.dialCode));
    countryButton_->setAccessibleName(
        QStringLiteral("Country: %1, +%2").arg(country.name, country.dialCode));
    countryButton_->setToolTip(country.name);
    updateLimit();
    // The message that is shown speaks of the country that is selected.
    if (edited_) updateCheck();
}

void PhoneNumberField::onUserEdit() {
    edited_ = true;
    updateLimit();
    updateCheck();
    Q_EMIT numberEdited(dialCode(), input_->text());
}

void PhoneNumberField::updateLimit() {
    // Typing and pasting stop at the country's maximum. A number typed for a country with a
    // longer maximum is kept whole when another country is picked (the check flags it), and
    // the limit tightens again as the user shortens it.
    const int limit = std::max(country_->maxLength, static_cast<int>(input_->text().size()));
    if (input_->maxLength() == limit) return;
    const int cursor = input_->cursorPosition();
    input_->setMaxLength(limit);
    input_->setCursorPosition(cursor);
}

void PhoneNumberField::updateCheck() {
    const bool fits = phoneLengthFits(input_->text(), *country_);
    error_->setVisible(!fits);
    input_->setAccessibleDescription(fits ? QString() : QLatin1String(kInvalidMessage));
    update();
}

void PhoneNumberField::openPicker() {
    if (picker_) return;
    OverlayHost* host = OverlayHost::of(this);
    if (!host) return;
    auto* picker = new CountryPicker(country_->regionCode);
    picker_ = picker;
    pickerOverlay_ = host->showDialog(picker, this);
    connect(picker, &CountryPicker::picked, this, [this](const QString& regionCode) {
        setCountry(regionCode);
        if (pickerOverlay_) pickerOverlay_->dismiss();
        input_->setFocus(Qt::OtherFocusReason); // the number comes next
    });
}

bool PhoneNumberField::labelFloats() const {
    return input_->hasFocus() || !input_->text().isEmpty();
}

void PhoneNumberField::mousePressEvent(QMouseEvent* event) {
    if (box_->geometry().contains(event->position().toPoint())) {
        input_->setFocus(Qt::MouseFocusReason);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

bool PhoneNumberField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == input_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

void PhoneNumberField::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect inputRect(box_->mapTo(this, input_->geometry().topLeft()), input_->size());
    paintOutline(p, QRectF(box_->geometry()), QStringLiteral("Phone Number"), QRectF(inputRect),
                 font(), {labelFloats(), input_->hasFocus(), error_->isVisibleTo(this)});
}

} // namespace tavrin
