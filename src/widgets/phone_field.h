#pragma once

#include "platform/country_table.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tavrin {

class CountryPicker;
class Overlay;

// The length check of a national number. Input that reads as a whole number once plus signs
// (and the blanks around it, which the screens trim before sending) are dropped must have
// between the country's minimum and maximum digits; anything else (empty, letters, inner
// spaces) is not the check's business and passes.
bool phoneLengthFits(const QString& number, const Country& country);

// Phone input with a country picker: the country button (flag and "+dial") at the leading end
// and the outlined number input labelled "Phone Number". The number is the national number;
// the dial code travels beside it in the change report.
class PhoneNumberField : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* kInitialRegion = "ZA";
    static constexpr const char* kInvalidMessage = "Invalid Mobile Number";

    explicit PhoneNumberField(QWidget* parent = nullptr);

    QString number() const;
    const Country& country() const { return *country_; }
    // "+27" for South Africa.
    QString dialCode() const;

    // Selects a country without a change report (as a pick in the picker does). Unknown codes
    // are ignored.
    void setCountry(const QString& regionCode);
    // Empties the number the way a screen does after a success: no change report and no
    // message (an empty number is never flagged).
    void clear();

    // The message under the field, or an empty text while none is shown.
    QString errorText() const;

    // Opens the picker over the window (needs the window's overlay host).
    void openPicker();
    CountryPicker* picker() const;

    QLineEdit* input() const { return input_; }
    QPushButton* countryButton() const { return countryButton_; }

  Q_SIGNALS:
    // Every edit of the number by the user: the selected country's dial code ("+27") and the
    // national number as typed.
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
    void updateLimit();
    void updateCheck();
    bool labelFloats() const;

    const Country* country_;
    QWidget* box_;
    QPushButton* countryButton_;
    QLineEdit* input_;
    QLabel* error_;
    bool edited_ = false; // the check shows from the user's first edit on
    QPointer<CountryPicker> picker_;
    QPointer<Overlay> pickerOverlay_;
};

} // namespace tavrin
