#pragma once

#include "platform/installation_settings.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace tavrin {

// Where a start runs, as far as it decides what the start does.
struct StartEnvironment {
    // Standard input or error is a terminal: a person at a shell, who reads a line there.
    bool onATerminal = false;
    // A window system (or a Qt platform) is named, so a window can be shown.
    bool hasDisplay = false;
    // The installation's configuration file, and the origin the build was configured with.
    QString configPath;
    QString buildDefault;

    static StartEnvironment ofThisProcess();
};

// What a start does, decided from its arguments, its environment and the configuration file
// before anything is started. Another run of the same user is asked only once the start has
// a window system, and may still end a SetupWindow or Run start (runTavrinApp).
struct StartPlan {
    enum class Step {
        Help,        // print the options and end with 0, without a display
        Version,     // print the version and end with 0, without a display
        Answer,      // print `line` and end with `status`: nothing is set up to show it
        SetupWindow, // the terminal is not set up: `line` for the log, and the setup window
        Run,         // the terminal
    };
    Step step = Step::Run;
    int status = 0;
    QString line;
    // The run's settings: the file's, --backend and --fullscreen; refused or without a
    // backend for SetupWindow and Answer.
    InstallationSettings settings;
    // --camera-file: a picture or video in place of the scan screens' camera.
    std::optional<QString> cameraFile;
};

// `arguments` as given to the program, its name first. Options of Qt itself are not known
// here and are not judged; the QApplication refuses what neither knows.
StartPlan planStart(const QStringList& arguments, const StartEnvironment& environment);

// Registers the platform layers (application-data folder, preference store, credential
// store), each separately: a failure prints one line naming the component and start-up
// goes on.
void registerPlatform();

// Shows the main window: full screen and without decorations from its first frame when
// `kiosk` (fullscreen=true, --fullscreen).
void showMainWindow(QWidget& window, bool kiosk);

// What a later start of the terminal asks of the running one: its window, restored from
// the task bar, in front and active (kept full screen in a kiosk). Wayland gives the focus
// to no window that asks for it by itself: `activationToken`, the later start's token from
// its launcher, is what lets the compositor give it (see the definition for what happens
// without one).
void bringToFront(QWidget& window, const QString& activationToken = {});

// The program: command line and settings, the one terminal of its user, the setup window
// or the root, and the event loop. Every way a start ends is here; nothing runs beside the
// GUI thread before the run is known to go ahead, and all of it has ended when this returns.
int runTavrinApp(int argc, char** argv);

} // namespace tavrin
