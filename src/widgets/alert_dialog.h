#pragma once

#include <QFrame>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QVBoxLayout;

namespace tavrin {

class Overlay;

// A white rounded dialog card, painted rather than styled: dialogs open during a rush of
// scans and a style sheet on the card would restyle every child.: an optional title, a body (text
// or any widget) and a row of text buttons at the trailing end. Each button runs its action and
// dismisses the dialog. Texts in the body take the theme's dialog styles (widgets/theme.h).
class AlertDialog : public QFrame {
    Q_OBJECT
  public:
    struct Action {
        QString text;
        std::function<void()> onPressed = {};
    };

    // The one button of a dialog that only tells something: "OK", which closes it.
    static std::vector<Action> okOnly();

    AlertDialog(QString title, QWidget* body, std::vector<Action> actions,
                QWidget* parent = nullptr);
    AlertDialog(QString title, const QString& message, std::vector<Action> actions,
                QWidget* parent = nullptr);

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void build(const QString& title, QWidget* body, std::vector<Action> actions);
};

// Shows an AlertDialog over the window of `anchor` and returns at once (nullptr when the
// window has no overlay host). The dialog leaves with `owner` when one is given.
Overlay* showAlert(QWidget* anchor, const QString& title, QWidget* body,
                   std::vector<AlertDialog::Action> actions, QObject* owner = nullptr);
Overlay* showAlert(QWidget* anchor, const QString& title, const QString& message,
                   std::vector<AlertDialog::Action> actions, QObject* owner = nullptr);

} // namespace tavrin
