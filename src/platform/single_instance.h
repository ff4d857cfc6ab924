#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace tavrin {

// One terminal per user: two would share one preference file and one keyring entry, and
// each would overwrite what the other stored. The first start owns the session bus name
// app.tavrin.Tavrin and answers the desktop's activation interface
// (org.freedesktop.Application) at /app/tavrin/Tavrin; a later start asks it to come to the
// front and ends. Without a session bus, a kernel lock (flock) on a file in a folder of the
// user's own keeps the second start out, though it cannot raise the first; the kernel lets
// it go when its process ends, however it ends and whatever the host is called.
class SingleInstance : public QObject {
    Q_OBJECT
  public:
    static constexpr const char* kServiceName = "app.tavrin.Tavrin";
    static constexpr const char* kObjectPath = "/app/tavrin/Tavrin";
    static constexpr const char* kLockFileName = "app.tavrin.Tavrin.lock";

    enum class Claim {
        First,        // this run is the user's terminal
        RaisedOther,  // another run owns the name and was asked to come to the front
        OtherRunning, // another run holds the lock; nothing could raise it
        Failed,       // another run owns the name but did not answer; see error()
    };

    // `bus`: the user's session bus, or a connection that is not connected when there is
    // none. `lockFolder`: where the lock file goes then; empty for the user's runtime folder
    // (XDG_RUNTIME_DIR), else the user's data folder. A folder is used only when it is given
    // as an absolute path, belongs to the user and no one else may write in it: elsewhere
    // anyone could hold the lock, or plant a file in its place.
    SingleInstance(QDBusConnection bus, QString lockFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Once, before the window is shown. Claim::First also when no lock could be taken (no
    // folder fit for it, a file system without locks): the terminal then starts unguarded,
    // and error() says why.
    Claim claim();
    QString error() const { return error_; }
    // The lock file held, when the run holds one.
    QString lockFile() const { return lockFile_; }

  Q_SIGNALS:
    // A later start asked for this run's window. `activationToken`: the Wayland activation
    // token its launcher handed it (empty when none), which lets this run's window take the
    // focus where the compositor would otherwise refuse it.
    void activationRequested(const QString& activationToken);

  private:
    QDBusConnection bus_;
    QString lockFolder_;
    QString lockFile_;
    int lockFd_ = -1;
    bool ownsName_ = false;
    QString error_;
};

// The desktop's activation interface, as GLib applications and the desktops' launchers speak
// it; every call brings the window to the front (the terminal opens no files and has no
// actions), with the platform data's "activation-token" when it carries one.
class ApplicationActivationAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
  public:
    explicit ApplicationActivationAdaptor(SingleInstance* owner);

  public Q_SLOTS:
    void Activate(const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData);
    void ActivateAction(const QString& name, const QVariantList& parameter,
                        const QVariantMap& platformData);

  private:
    SingleInstance* owner_;
};

} // namespace tavrin
