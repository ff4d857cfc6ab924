#include "platform/scanner/device_camera_source.h"

#include <QDebug>
#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

namespace tavrin {

using tavrin::MediaCamera;
using Facing = CameraDevice::Facing;

namespace {

const CameraDevice* withDescription(const QList<CameraDevice>& devices, const QString& wanted) {
    if (wanted.isEmpty()) return nullptr;
    for (const CameraDevice& device : devices)
        if (device.description == wanted) return &device;
    return nullptr;
}

qsizetype indexOfId(const QList<CameraDevice>& devices, const QByteArray& id) {
    for (qsizetype i = 0; i < devices.size(); ++i)
        if (devices[i].id == id) return i;
    return -1;
}

// Among `candidates`: each wanted description in turn, then the system's default, then the
// first; nullptr when there are none.
const CameraDevice* choose(const QList<CameraDevice>& candidates, const QStringList& wanted) {
    for (const QString& description : wanted)
        if (const CameraDevice* device = withDescription(candidates, description)) return device;
    for (const CameraDevice& device : candidates)
        if (device.isDefault) return &device;
    return candidates.isEmpty() ? nullptr : &candidates.first();
}

QList<QByteArray> idsOf(const QList<CameraDevice>& devices) {
    QList<QByteArray> ids;
    for (const CameraDevice& device : devices)
        ids.append(device.id);
    return ids;
}

} // namespace

DeviceCameraSource::DeviceCameraSource(std::shared_ptr<CameraDevices> devices,
                                       CameraPreference preference, QObject* parent)
    : CameraSource(parent), devices_(std::move(devices)), preference_(std::move(preference)) {
    connect(devices_.get(), &CameraDevices::changed, this, &DeviceCameraSource::onDevicesChanged);
    const QList<CameraDevice> present = devices_->list();
    known_ = idsOf(present);
    const CameraDevice* first =
        choose(present, {preference_.configured, rememberedCamera(preference_.memoryFile)});
    if (first) open(*first);
}

DeviceCameraSource::~DeviceCameraSource() {
    ++serial_;
    camera_.reset();
    retired_.clear();
}

MediaCamera::Events DeviceCameraSource::events() {
    // A camera being replaced may still report on its way out: only the current one counts.
    const quint64 serial = ++serial_;
    const QPointer<DeviceCameraSource> self(this);
    const auto current = [self, serial] { return self && self->serial_ == serial; };
    return {[self, current](bool active) {
                if (current()) Q_EMIT self->activeChanged(active);
            },
            [self, current] {
                if (current()) Q_EMIT self->flashChanged();
            },
            [self, current](const QString& reason) {
                if (current()) self->onCameraFailed(reason);
            }};
}

void DeviceCameraSource::open(const CameraDevice& device) {
    current_ = device;
    lostReported_ = false;
    camera_ = devices_->open(device.id, events());
    if (!camera_) return;
    camera_->setVideoSink(sink_);
    if (wanted_) camera_->start();
}

void DeviceCameraSource::close() {
    ++serial_;
    if (!camera_) return;
    const bool wasActive = camera_->isActive();
    camera_.reset();
    if (wasActive) Q_EMIT activeChanged(false);
}

void DeviceCameraSource::setVideoSink(QVideoSink* sink) {
    sink_ = sink;
    if (camera_) camera_->setVideoSink(sink);
}

void DeviceCameraSource::start() {
    wanted_ = true;
    if (camera_) camera_->start();
}

void DeviceCameraSource::stop() {
    wanted_ = false;
    if (camera_) camera_->stop();
}

bool DeviceCameraSource::isActive() const {
    return camera_ && camera_->isActive();
}

std::optional<bool> DeviceCameraSource::flash() const {
    return camera_ ? camera_->flash() : std::nullopt;
}

void DeviceCameraSource::setFlash(bool on) {
    if (camera_) camera_->setFlash(on);
}

bool DeviceCameraSource::hasFlash() const {
    return camera_ && camera_->hasFlash();
}

bool DeviceCameraSource::canFlipAfterFailure() const {
    return current_ && !devices_->list().isEmpty();
}

bool DeviceCameraSource::flip() {
    if (!current_) return false;
    // With no camera open the current one failed (or was unplugged): anything listed is
    // better than staying, itself included, since it may have been freed meanwhile.
    const bool failed = !camera_;
    const QList<CameraDevice> present = devices_->list();
    const CameraDevice* next = nullptr;
    // A phone's pair keeps its front/back switch; cameras that do not say where they face
    // (a laptop's own and a USB one) are taken in the system's order.
    if (current_->facing != Facing::Unspecified) {
        const Facing other = current_->facing == Facing::Front ? Facing::Back : Facing::Front;
        for (const CameraDevice& device : present)
            if (device.facing == other) {
                next = &device;
                break;
            }
    }
    if (!next) {
        const qsizetype at = indexOfId(present, current_->id);
        if (failed && !present.isEmpty())
            next = at < 0 ? &present.first() : &present[(at + 1) % present.size()];
        else if (at < 0 || present.size() < 2)
            return false;
        else
            next = &present[(at + 1) % present.size()];
    }
    const CameraDevice chosen = *next;
    close();
    open(chosen);
    if (!camera_) {
        // Unplugged between the list and the opening: lost like any other, reported on a
        // later turn since the caller (the view's controller) would be deleted by it.
        lostReported_ = true;
        QTimer::singleShot(0, this, [this, chosen] {
            if (!camera_) reportLoss(disconnectedText(chosen.description));
        });
        return false;
    }
    if (!preference_.memoryFile.isEmpty() &&
        !rememberCamera(preference_.memoryFile, chosen.description))
        qWarning().noquote() << "camera: cannot remember the camera in" << preference_.memoryFile;
    return true;
}

QString DeviceCameraSource::direction() const {
    // A camera that failed is still named: the button leaves it from there.
    if (!current_) return {};
    switch (current_->facing) {
    case Facing::Front:
        return QStringLiteral("front");
    case Facing::Back:
        return QStringLiteral("back");
    default:
        return current_->description;
    }
}

void DeviceCameraSource::onCameraFailed(const QString& reason) {
    // Deleted on a later turn: this runs inside the camera's own report.
    ++serial_;
    retired_.push_back(std::move(camera_));
    QTimer::singleShot(0, this, [this] { retired_.clear(); });
    reportLoss(reason);
}

void DeviceCameraSource::reportLoss(const QString& reason) {
    // The view lets go of a failed camera's pause (it has no controller left to resume
    // with), so the next camera plugged in starts.
    wanted_ = true;
    Q_EMIT failed(reason);
}

void DeviceCameraSource::onDevicesChanged() {
    const QList<CameraDevice> present = devices_->list();
    const QList<QByteArray> before = std::exchange(known_, idsOf(present));
    if (current_ && indexOfId(present, current_->id) < 0 && !lostReported_) {
        // Unplugged: said as such, even when the camera has already failed with a reason
        // of its own (often a vague stream error).
        lostReported_ = true;
        close();
        reportLoss(disconnectedText(current_->description));
    }
    if (camera_) return;
    QList<CameraDevice> arrived;
    for (const CameraDevice& device : present)
        if (!before.contains(device.id)) arrived.append(device);
    const QString lost = current_ ? current_->description : QString();
    if (const CameraDevice* next = choose(
            arrived, {lost, preference_.configured, rememberedCamera(preference_.memoryFile)}))
        open(*next);
}

QString DeviceCameraSource::rememberedCamera(const QString& file) {
    if (file.isEmpty()) return {};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(in.read(4096)).section(QLatin1Char('\n'), 0, 0).trimmed();
}

bool DeviceCameraSource::rememberCamera(const QString& file, const QString& description) {
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) return false;
    out.write(description.toUtf8() + '\n');
    return out.commit();
}

} // namespace tavrin
