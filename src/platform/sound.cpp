#include "platform/sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace tavrin {

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

SoundPlayer& SoundPlayer::instance() {
    // Parented to the application: released with it, after every screen.
    static QPointer<SoundPlayer> player;
    if (!player) player = new SoundPlayer(QCoreApplication::instance());
    return *player;
}

QSoundEffect* SoundPlayer::effectFor(const QString& path) {
    if (auto* effect = effects_.value(path)) return effect;
    auto* effect = new QSoundEffect(this);
    effect->setLoopCount(1);
    effect->setSource(path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path)
                                                        : QUrl::fromLocalFile(path));
    effects_.insert(path, effect);
    return effect;
}

void SoundPlayer::play(const QString& path) {
    Q_EMIT playRequested(path);
    // Without an output device there is nothing to play to; skip the decoding too.
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    QSoundEffect* effect = effectFor(path);
    if (effect->status() == QSoundEffect::Error) return;
    effect->stop();
    // Before the file is loaded this plays as soon as it is.
    effect->play();
}

} // namespace tavrin
