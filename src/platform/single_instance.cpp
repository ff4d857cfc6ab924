#include "platform/single_instance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QStandardPaths>

namespace tavrin {

namespace {

// Long enough for a busy terminal to get to its event loop, short enough that a start
// whose first run hangs still ends with a message.
constexpr int kActivationTimeoutMs = 10000;

// What the launcher handed this start to prove the user asked for it: a window manager
// raises a window only with it (X11 startup notification, Wayland activation token).
QVariantMap platformData() {
    QVariantMap data;
    if (const QByteArray id = qgetenv("DESKTOP_STARTUP_ID"); !id.isEmpty())
        data.insert(QStringLiteral("desktop-startup-id"), QString::fromUtf8(id));
    if (const QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN"); !token.isEmpty())
        data.insert(QStringLiteral("activation-token"), QString::fromUtf8(token));
    return data;
}

} // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QString runtimeFolder, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), runtimeFolder_(std::move(runtimeFolder)) {}

SingleInstance::~SingleInstance() {
    if (ownsName_) {
        bus_.unregisterService(QString::fromLatin1(kServiceName));
        bus_.unregisterObject(QString::fromLatin1(kObjectPath));
    }
}

SingleInstance::Claim SingleInstance::claim() {
    if (bus_.isConnected()) {
        const QString name = QString::fromLatin1(kServiceName);
        const QString path = QString::fromLatin1(kObjectPath);
        // The object first: a start that finds the name taken calls it at once.
        new ApplicationActivationAdaptor(this);
        const bool exported = bus_.registerObject(path, this);
        if (exported && bus_.registerService(name)) {
            ownsName_ = true;
            return Claim::First;
        }
        if (exported) bus_.unregisterObject(path);
        // Refused without an owner (a bus policy, a bus going away): there is no other run
        // to defer to, and the terminal starts as it would without a bus name.
        if (!bus_.interface()->isServiceRegistered(name)) return Claim::First;
        QDBusMessage call = QDBusMessage::createMethodCall(
            name, path, QStringLiteral("org.freedesktop.Application"), QStringLiteral("Activate"));
        call << platformData();
        // With the event loop running, so that a caller in the same thread as the owner (a
        // test) is answered.
        const QDBusMessage reply = bus_.call(call, QDBus::BlockWithGui, kActivationTimeoutMs);
        if (reply.type() == QDBusMessage::ReplyMessage) return Claim::RaisedOther;
        error_ = reply.errorMessage();
        return Claim::Failed;
    }

    // Looked up only here: without XDG_RUNTIME_DIR, Qt warns and picks a folder of its own.
    const QString folder = runtimeFolder_.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)
                               : runtimeFolder_;
    QDir().mkpath(folder);
    lock_ = std::make_unique<QLockFile>(QDir(folder).filePath(QLatin1String(kLockFileName)));
    // The lock holds for the whole run: never stale while its process lives, and a lock left
    // by a process that died is taken over (QLockFile checks the process).
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) return Claim::First;
    if (lock_->error() == QLockFile::LockFailedError) return Claim::OtherRunning;
    // A runtime folder that cannot hold the lock must not keep the terminal from starting.
    return Claim::First;
}

ApplicationActivationAdaptor::ApplicationActivationAdaptor(SingleInstance* owner)
    : QDBusAbstractAdaptor(owner), owner_(owner) {}

// The platform data is not applied: Qt reads the startup id and the activation token from
// the environment of its own start only.
void ApplicationActivationAdaptor::Activate(const QVariantMap&) {
    owner_->activationRequested();
}

void ApplicationActivationAdaptor::Open(const QStringList&, const QVariantMap& platformData) {
    Activate(platformData);
}

void ApplicationActivationAdaptor::ActivateAction(const QString&, const QVariantList&,
                                                  const QVariantMap& platformData) {
    Activate(platformData);
}

} // namespace tavrin
