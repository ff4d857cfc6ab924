#include "widgets/phone_field.h"

#include "platform/overlay/overlay_host.h"
#include "platform/scanner_keyboard.h"
#include "platform/translation.h"
#include "widgets/country_picker.h"
#include "widgets/fitted_text.h"
#include "widgets/form/outline.h"
#include "widgets/plain_label.h"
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
#include <QValidator>

#include <algorithm>

namespace tavrin {

namespace {

// The field's label, drawn in its outline and read out as its name.
QString fieldLabel() {
    return Ui::tr("Phone Number");
}

// South Africa, where the terminal is used unless the installation says otherwise.
constexpr char16_t kDefaultHomeRegion[] = u"ZA";

const Country*& homeCountrySetting() {
    static const Country* home = nullptr;
    return home;
}

const Country& homeCountry() {
    if (const Country* home = homeCountrySetting()) return *home;
    const Country* za = CountryTable::shared().find(kDefaultHomeRegion);
    Q_ASSERT(za);
    return *za;
}

} // namespace

// Typing and pasting stop at the country's maximum, measured as the check measures: the
// digits of the national significant number, so a trunk prefix and separators cost nothing.
// What does not fit is cut just before the cursor, where the new characters are, as a
// maximum length cuts an insertion: typing at the end stops, and a paste keeps its longest
// head that fits. A number typed for a country with a longer maximum is kept whole when
// another country is picked (the check flags it), and the limit tightens again as the user
// shortens it.
class PhoneNumberValidator : public QValidator {
  public:
    explicit PhoneNumberValidator(PhoneNumberField* field) : QValidator(field), field_(field) {}

    // The length of the number as it stands, which the limit never cuts below.
    int kept = 0;

    State validate(QString& input, int& pos) const override {
        if (fits(input)) return Acceptable;
        const QString tail = input.mid(pos);
        for (int head = pos - 1; head >= 0; --head) {
            QString shorter = input.left(head) + tail;
            if (fits(shorter)) {
                input = std::move(shorter);
                pos = head;
                return Acceptable;
            }
        }
        return Invalid;
    }

  private:
    bool fits(const QString& text) const {
        const Country& shown = field_->country();
        const PhoneReading reading = readPhoneNumber(shown, text);
        // An international number is measured against the country it names.
        const Country& measured = reading.country ? *reading.country : shown;
        return reading.length <= std::max(measured.maxLength, kept);
    }

    PhoneNumberField* field_;
};

bool PhoneNumberField::setHomeRegion(const QString& regionCode) {
    const Country* country = CountryTable::shared().find(regionCode);
    if (!country) return false;
    homeCountrySetting() = country;
    return true;
}

QString PhoneNumberField::invalidMessage() {
    return Ui::tr("Invalid Mobile Number");
}

QString PhoneNumberField::homeRegion() {
    return homeCountry().regionCode;
}

PhoneNumberField::PhoneNumberField(QWidget* parent) : QWidget(parent), country_(&homeCountry()) {
    setObjectName(QStringLiteral("phoneNumberField"));
    setAccessibleName(fieldLabel());

    box_ = new QWidget(this);
    box_->setObjectName(QStringLiteral("phoneBox"));
    box_->setFixedHeight(theme::outline.boxHeight);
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
    // A number may be scanned off a customer's card or screen like a card number.
    ScannerKeyboard::markScanInput(input_);
    input_->setAccessibleName(fieldLabel());
    input_->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    input_->setFrame(false);
    QPalette inputPalette = input_->palette();
    inputPalette.setColor(QPalette::Base, Qt::transparent);
    inputPalette.setColor(QPalette::Text, theme::colors.textPrimary);
    input_->setPalette(inputPalette);
    input_->setFont(theme::font(theme::text.fieldText, input_->font()));
    input_->installEventFilter(this);
    validator_ = new PhoneNumberValidator(this);
    input_->setValidator(validator_);
    connect(input_, &QLineEdit::textEdited, this, &PhoneNumberField::onUserEdit);
    connect(input_, &QLineEdit::textChanged, this, qOverload<>(&QWidget::update));
    connect(input_, &QLineEdit::returnPressed, this, &PhoneNumberField::submitted);

    auto* row = new QHBoxLayout(box_);
    row->setContentsMargins(theme::phoneField.boxRow);
    row->setSpacing(theme::phoneField.rowGap);
    row->addWidget(countryButton_);
    row->addWidget(input_, 1);

    error_ = plainLabel({}, this);
    error_->setObjectName(QStringLiteral("phoneError"));
    theme::applyTextStyle(error_, theme::text.fieldError);
    error_->setContentsMargins(theme::phoneField.error);
    // The message takes its room from the start, so that it never pushes the form about.
    QSizePolicy keep = error_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    error_->setSizePolicy(keep);
    error_->setText(invalidMessage());
    error_->hide();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, theme::outline.labelLift, 0, 0);
    column->setSpacing(theme::phoneField.errorGap);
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
    validator_->kept = 0;
    update();
}

void PhoneNumberField::reset() {
    clear();
    applyCountry(homeCountry());
}

void PhoneNumberField::applyCountry(const Country& country) {
    country_ = &country;
    const QString name = shownCountryName(country);
    countryButton_->setText(QStringLiteral("%1  +%2").arg(country.flag, country.dialCode));
    countryButton_->setAccessibleName(
        //: Accessible name of the phone field's country button: %1 the country's name,
        //: %2 its calling code
        Ui::tr("Country: %1, +%2").arg(name, country.dialCode));
    countryButton_->setToolTip(name);
    refresh();
}

void PhoneNumberField::onUserEdit() {
    edited_ = true;
    // A number in international form names its own country, and the field shows it; one
    // of a region sharing the shown calling code leaves the choice alone.
    const PhoneReading reading = readPhoneNumber(*country_, input_->text());
    if (reading.country && reading.country->dialCode != country_->dialCode)
        applyCountry(*reading.country);
    else
        refresh(reading);
    editedDialCode_ = dialCode();
    Q_EMIT numberEdited(*editedDialCode_, input_->text());
}

void PhoneNumberField::refresh() {
    refresh(readPhoneNumber(*country_, input_->text()));
}

void PhoneNumberField::refresh(const PhoneReading& reading) {
    validator_->kept = reading.length;
    // The message that is shown speaks of the country that is selected; it shows from the
    // user's first edit on.
    if (!edited_) return;
    const bool fits = phoneLengthFits(reading);
    error_->setVisible(!fits);
    input_->setAccessibleDescription(fits ? QString() : invalidMessage());
    update();
}

void PhoneNumberField::openPicker() {
    if (picker_) return;
    OverlayHost* host = OverlayHost::of(this);
    if (!host) return;
    auto* picker = new CountryPicker(country_->regionCode, homeRegion());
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
    noteTextFits(*this,
                 paintOutline(p, QRectF(box_->geometry()), fieldLabel(), QRectF(inputRect), font(),
                              {labelFloats(), input_->hasFocus(), error_->isVisibleTo(this)}));
}

} // namespace tavrin
