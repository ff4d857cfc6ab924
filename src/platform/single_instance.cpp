#include "platform/single_instance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Why `folder` cannot hold the lock, or an empty string when it can.
QString lockFolderProblem(const QString& folder) {
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return QStringLiteral("'%1' is not an absolute path").arg(folder);
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0)
        return QStringLiteral("%1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISDIR(info.st_mode)) return QStringLiteral("%1 is not a folder").arg(folder);
    if (info.st_uid != ::geteuid()) return QStringLiteral("%1 belongs to another user").arg(folder);
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("others may write in %1").arg(folder);
    return {};
}

// The user's data folder, made private when it is made here; empty when there is none.
QString userDataFolder() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (data.isEmpty() || QDir(data).exists()) return data;
    if (!QDir().mkpath(data)) return {};
    QFile::setPermissions(data,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return data;
}

} // namespace

SingleInstance::SingleInstance(QDBusConnection bus, QString lockFolder, QObject* parent)
    : QObject(parent), bus_(std::move(bus)), lockFolder_(std::move(lockFolder)) {}

SingleInstance::~SingleInstance() {
    // The kernel would let the lock go at the process's end; a run that ends its claim
    // earlier (a test) lets it go here.
    if (lockFd_ >= 0) ::close(lockFd_);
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

    QStringList refused;
    // The lock in `folder`: a claim, or nothing when the folder cannot hold it.
    const auto lockIn = [&](const QString& folder) -> std::optional<Claim> {
        if (const QString problem = lockFolderProblem(folder); !problem.isEmpty()) {
            refused << problem;
            return std::nullopt;
        }
        const QString path = QDir(folder).filePath(QLatin1String(kLockFileName));
        // Only this user may open it: a reader could hold a lock on it as well.
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            refused << QStringLiteral("%1: %2").arg(path,
                                                    QString::fromLocal8Bit(std::strerror(errno)));
            return std::nullopt;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            lockFd_ = fd;
            lockFile_ = path;
            return Claim::First;
        }
        const int failure = errno;
        ::close(fd);
        if (failure == EWOULDBLOCK) return Claim::OtherRunning;
        refused << QStringLiteral("%1: %2").arg(path,
                                                QString::fromLocal8Bit(std::strerror(failure)));
        return std::nullopt;
    };
    if (!lockFolder_.isEmpty()) {
        QDir().mkpath(lockFolder_);
        if (const auto claim = lockIn(lockFolder_)) return *claim;
    } else {
        // Read from the environment: without it, Qt warns and makes up a folder of its own.
        if (const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR"); !runtime.isEmpty())
            if (const auto claim = lockIn(runtime)) return *claim;
        if (const QString data = userDataFolder(); !data.isEmpty())
            if (const auto claim = lockIn(data)) return *claim;
    }
    // Two terminals of one user would overwrite each other's stored session, but a terminal
    // that does not start at all is worse: it starts, and says why it is unguarded.
    error_ = refused.isEmpty() ? QStringLiteral("no folder for the lock")
                               : refused.join(QStringLiteral("; "));
    return Claim::First;
}

ApplicationActivationAdaptor::ApplicationActivationAdaptor(SingleInstance* owner)
    : QDBusAbstractAdaptor(owner), owner_(owner) {}

// The X11 startup id is not applied: Qt reads it from the environment of its own start only.
void ApplicationActivationAdaptor::Activate(const QVariantMap& platformData) {
    owner_->activationRequested(platformData.value(QStringLiteral("activation-token")).toString());
}

void ApplicationActivationAdaptor::Open(const QStringList&, const QVariantMap& platformData) {
    Activate(platformData);
}

void ApplicationActivationAdaptor::ActivateAction(const QString&, const QVariantList&,
                                                  const QVariantMap& platformData) {
    Activate(platformData);
}

} // namespace tavrin
