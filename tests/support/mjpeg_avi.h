#pragma once

#include <QImage>
#include <QList>
#include <QString>

// Writes `frames` as a Motion-JPEG AVI file at `fps` frames a second: the simplest video
// every media back end plays, made without an encoder program on the machine.
bool writeMjpegAvi(const QString& path, const QList<QImage>& frames, int fps);
