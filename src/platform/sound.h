#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace tavrin {

// One-shot sound effects (Qt Multimedia, through the media module). A sound is loaded on its
// first play and its players are kept for the run, so that a repeated effect starts without
// decoding the file again.
// Each file has a small pool of players: a play while the sound is still ringing starts it
// on an idle player, so two verdicts in quick succession both ring in full; only when every
// player of the file is busy is the one that started longest ago restarted. With no audio
// output device, or a file that cannot be decoded, nothing is heard and nothing else happens.
class SoundPlayer : public QObject {
    Q_OBJECT
  public:
    // Players of one file at most: rings beyond this many at once would be noise anyway.
    static constexpr int kMaxVoices = 4;

    static SoundPlayer& instance();

    // Starts `path` (a file or ":/..." resource) once and returns at once.
    void play(const QString& path);

    // Which player a new play takes, given whether each player of the file is busy, oldest
    // start first: the first idle one; else a new one (index == busy.size()) while there are
    // fewer than `maxVoices`; else the oldest (0).
    static int chooseVoice(const QList<bool>& busy, int maxVoices = kMaxVoices) {
        const auto idle = busy.indexOf(false);
        if (idle >= 0) return int(idle);
        if (busy.size() < maxVoices) return int(busy.size());
        return 0;
    }

  Q_SIGNALS:
    // Every play request, heard or not (tests count the effects that a screen starts).
    void playRequested(const QString& path);

  private:
    explicit SoundPlayer(QObject* parent = nullptr);
};

} // namespace tavrin
