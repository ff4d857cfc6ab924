#pragma once

#include <QString>
#include <QWidget>

namespace tavrin {

class Button;
struct InstallationSettings;

// The one window of a terminal that cannot start because it is not set up: no backend is
// named, or its configuration is refused. Started from the menu there is no console for the
// line a shell start prints. The person at the screen is usually not the one who can act, so
// the window first asks them to fetch whoever set the terminal up, then tells that
// administrator what is missing or wrong and where. The lines to write or to correct are
// selectable, so that they can be copied. Its one button (and Escape) quits.
class SetupNotice : public QWidget {
    Q_OBJECT
  public:
    static QString noBackendHeading();
    static QString refusedHeading();
    static QString quitLabel();

    // `configured`: the run's configuration, refused (!ok()) or without a backend (unset());
    // `configPath`: the file a backend is named in.
    SetupNotice(const InstallationSettings& configured, const QString& configPath,
                QWidget* parent = nullptr);

    Button* quitButton() const { return quit_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    Button* quit_;
};

} // namespace tavrin
