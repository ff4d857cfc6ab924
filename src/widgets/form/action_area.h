#pragma once

#include "platform/translation.h"

#include <QStackedWidget>

#include <functional>

namespace tavrin {

class Button;
class ProgressSpinner;

// The action of a form: the teal "Submit" button, or a centred spinner in its place while
// the form's request runs. As the button is gone while busy, neither a click nor Enter can
// send a second request.
class ActionArea : public QStackedWidget {
    Q_OBJECT
  public:
    //: The button that sends a form
    explicit ActionArea(std::function<void()> onSubmit, const QString& label = Ui::tr("Submit"),
                        QWidget* parent = nullptr);

    // Shows the spinner (busy) or the button. When the button had the focus as it goes,
    // `focusAfter` gets it, so the keyboard never loses its place.
    void setBusy(bool busy, QWidget* focusAfter = nullptr);
    bool isBusy() const { return currentIndex() == 1; }

    Button* button() const { return button_; }
    ProgressSpinner* spinner() const { return spinner_; }

  private:
    Button* button_;
    ProgressSpinner* spinner_;
};

} // namespace tavrin
