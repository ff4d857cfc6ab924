#pragma once

#include <QString>
#include <QWidget>

namespace tavrin {

class Button;

// The one window of a terminal that has no backend: started from the menu, there is no
// console for the line a shell start prints, so the administrator reads here what is
// missing and which line to write where. Its one button quits. The two configuration lines
// are selectable, so that they can be copied.
class NoBackendNotice : public QWidget {
    Q_OBJECT
  public:
    static const QString kHeading;
    static const QString kQuitLabel;

    explicit NoBackendNotice(const QString& configPath, QWidget* parent = nullptr);

    Button* quitButton() const { return quit_; }

  private:
    Button* quit_;
};

} // namespace tavrin
