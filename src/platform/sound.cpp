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

int SoundPlayer::chooseVoice(const QList<bool>& busy, int maxVoices) {
    const auto idle = busy.indexOf(false);
    if (idle >= 0) return int(idle);
    if (busy.size() < maxVoices) return int(busy.size());
    return 0;
}

QSoundEffect* SoundPlayer::makeVoice(const QString& path) {
    auto* effect = new QSoundEffect(this);
    effect->setLoopCount(1);
    effect->setSource(path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path)
                                                        : QUrl::fromLocalFile(path));
    return effect;
}

void SoundPlayer::play(const QString& path) {
    Q_EMIT playRequested(path);
    // Without an output device there is nothing to play to; skip the decoding too.
    if (QMediaDevices::audioOutputs().isEmpty()) return;
    auto& voices = voices_[path];
    if (!voices.isEmpty() && voices.first()->status() == QSoundEffect::Error) return;
    QList<bool> busy;
    busy.reserve(voices.size());
    // Players are made only to play, so one still loading has a start pending.
    for (const QSoundEffect* voice : voices)
        busy.append(voice->isPlaying() || voice->status() == QSoundEffect::Loading);
    const int index = chooseVoice(busy);
    QSoundEffect* effect = index < voices.size() ? voices.takeAt(index) : makeVoice(path);
    voices.append(effect);
    effect->stop();
    // Before the file is loaded this plays as soon as it is.
    effect->play();
}

} // namespace tavrin
