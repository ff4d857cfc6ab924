#include "platform/sound.h"

#include "platform/media_module_api.h"

#include <QCoreApplication>
#include <QPointer>

namespace tavrin {

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer& SoundPlayer::instance() {
    // Parented to the application: released with it, after every screen.
    static QPointer<SoundPlayer> player;
    if (!player) player = new SoundPlayer(QCoreApplication::instance());
    return *player;
}

void SoundPlayer::play(const QString& path) {
    Q_EMIT playRequested(path);
    // The players are this object's children, kept for the run.
    if (const auto* media = mediaModule()) media->playSound(this, path);
}

} // namespace tavrin
