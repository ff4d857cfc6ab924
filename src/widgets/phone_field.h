#pragma once

#include "helpers/phone_number.h"
#include "platform/country_table.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrin {

class CountryPicker;
class Overlay;
class PhoneNumberValidator;

// Phone input with a country picker: the country button (flag and "+dial") at the leading end
// and the outlined number input labelled "Phone Number". The number is what the user typed,
// read with readPhoneNumber for the shown country (helpers/phone_number.h): its limit and its
// check measure the national significant number, so "072 123 4567" fits South Africa's nine
// digits. A number typed or pasted in international form for another country selects that
// country. The dial code travels beside the number in the change report. The installation's
// home country is where the field starts, what its picker lists first, and where it returns
// for the next customer.
class PhoneNumberField : public QWidget {
    Q_OBJECT
  public:
    // The message under a number that does not fit the shown country.
    static QString invalidMessage();

    // The installation's home country for the fields made from now on, by its two-letter
    // code (any case); South Africa ("ZA") until one is set. False, and nothing changes, for
    // a code that the country table does not hold.
    static bool setHomeRegion(const QString& regionCode);
    static QString homeRegion();

    explicit PhoneNumberField(QWidget* parent = nullptr);

    QString number() const;
    const Country& country() const { return *country_; }
    // "+27" for South Africa.
    QString dialCode() const;
    // The dial code the last edit by the user reported ("+27"), absent before the first one;
    // a country picked or a clear() since leaves it as it was.
    const std::optional<QString>& editedDialCode() const { return editedDialCode_; }

    // Selects a country without a change report (as a pick in the picker does). Unknown codes
    // are ignored.
    void setCountry(const QString& regionCode);
    // Empties the number: no change report and no message (an empty number is never
    // flagged). The country stays.
    void clear();
    // What a screen does after a submission went through: empties the number as clear()
    // does and shows the home country again, so that a country a pasted or picked number
    // chose does not carry over to the next customer.
    void reset();

    // The message under the field, or an empty text while none is shown.
    QString errorText() const;

    // Opens the picker over the window (needs the window's overlay host).
    void openPicker();
    CountryPicker* picker() const;

    QLineEdit* input() const { return input_; }
    QPushButton* countryButton() const { return countryButton_; }

  Q_SIGNALS:
    // Every edit of the number by the user: the dial code of the country shown after it
    // ("+27"; a number pasted in international form may just have selected it) and the
    // number as typed.
    void numberEdited(const QString& dialCode, const QString& number);
    // Return or Enter in the number input.
    void submitted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onUserEdit();
    void applyCountry(const Country& country);
    // The limit and the message for the number as it now stands (read for the shown country
    // when no reading is given).
    void refresh();
    void refresh(const PhoneReading& reading);
    bool labelFloats() const;

    const Country* country_;
    std::optional<QString> editedDialCode_;
    QWidget* box_;
    QPushButton* countryButton_;
    QLineEdit* input_;
    PhoneNumberValidator* validator_;
    QLabel* error_;
    bool edited_ = false; // the check shows from the user's first edit on
    QPointer<CountryPicker> picker_;
    QPointer<Overlay> pickerOverlay_;
};

} // namespace tavrin
