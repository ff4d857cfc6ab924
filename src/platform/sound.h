#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QSoundEffect;

namespace tavrin {

// One-shot sound effects (Qt Multimedia). A sound is loaded once on its first play and kept
// for the run, so that a repeated effect starts without decoding the file again; a new play
// restarts it. With no audio output device, or a file that cannot be decoded, nothing is
// heard and nothing else happens.
class SoundPlayer : public QObject {
    Q_OBJECT
  public:
    static SoundPlayer& instance();

    // Starts `path` (a file or ":/..." resource) once and returns at once.
    void play(const QString& path);

  Q_SIGNALS:
    // Every play request, heard or not (tests count the effects that a screen starts).
    void playRequested(const QString& path);

  private:
    explicit SoundPlayer(QObject* parent = nullptr);
    QSoundEffect* effectFor(const QString& path);

    QHash<QString, QSoundEffect*> effects_;
};

} // namespace tavrin
