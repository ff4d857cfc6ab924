#pragma once

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

namespace tavrin {

// One terminal per user: two would share one preference file and one keyring entry, and
// each would overwrite what the other stored. The first start owns the session bus name
// app.tavrin.Tavrin and answers the desktop's activation interface
// (org.freedesktop.Application) at /app/tavrin/Tavrin; a later start asks it to come to the
// front and ends. Without a session bus, a lock file in the user's runtime folder keeps the
// second start out, though it cannot raise the first.
class SingleInstance : public QObject {
    Q_OBJECT
  public:
    static constexpr const char* kServiceName = "app.tavrin.Tavrin";
    static constexpr const char* kObjectPath = "/app/tavrin/Tavrin";
    static constexpr const char* kLockFileName = "app.tavrin.Tavrin.lock";

    enum class Claim {
        First,        // this run is the user's terminal
        RaisedOther,  // another run owns the name and was asked to come to the front
        OtherRunning, // another run holds the lock file; nothing could raise it
        Failed,       // another run owns the name but did not answer; see error()
    };

    // `bus`: the user's session bus, or a connection that is not connected when there is
    // none. `runtimeFolder`: where the lock file goes then; empty for the user's runtime
    // folder (XDG_RUNTIME_DIR).
    SingleInstance(QDBusConnection bus, QString runtimeFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Once, before the window is shown.
    Claim claim();
    QString error() const { return error_; }

  Q_SIGNALS:
    // A later start asked for this run's window.
    void activationRequested();

  private:
    QDBusConnection bus_;
    QString runtimeFolder_;
    std::unique_ptr<QLockFile> lock_;
    bool ownsName_ = false;
    QString error_;
};

// The desktop's activation interface, as GLib applications and the desktops' launchers speak
// it; every call brings the window to the front (the terminal opens no files and has no
// actions).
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
