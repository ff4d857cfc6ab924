/*
 * Encodes a list of images as JPEG and wraps them in an AVI file that is assembled in memory.
 * Small helpers append little-endian fields and nest chunks, and the writer builds from the inside
 * out. Frames are compressed first, because the headers need their count and largest size;
 * headers, frame data and index then go into one outer RIFF chunk. The disk is touched only after
 * every frame has been encoded.
 */
#include "support/mjpeg_avi.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QtEndian>

namespace {

void put32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}
void put16(QByteArray& out, quint16 v) {
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

// A RIFF chunk: four-character id, little-endian size, data padded to an even length.
QByteArray chunk(const char* id, const QByteArray& data) {
    QByteArray out(id, 4);
    put32(out, quint32(data.size()));
    out += data;
    // The padding byte is not counted in the size field: 5 data bytes give a stored size of 5 but
    // a chunk of 14 bytes.
    if (data.size() % 2) out.append('\0');
    return out;
}
QByteArray list(const char* type, const QByteArray& data) {
    return chunk("LIST", QByteArray(type, 4) + data);
}

} // namespace

// False for no frames, a non-positive rate, a failed encode or a failed write. Width and height
// come from the first frame alone, so all frames should share its size.
bool writeMjpegAvi(const QString& path, const QList<QImage>& frames, int fps) {
    if (frames.isEmpty() || fps <= 0) return false;
    const int w = frames.first().width(), h = frames.first().height();

    QList<QByteArray> jpegs;
    quint32 largest = 0;
    for (const QImage& f : frames) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (!f.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG", 90)) return false;
        largest = qMax(largest, quint32(jpeg.size()));
        jpegs.append(jpeg);
    }
    const quint32 n = quint32(jpegs.size());

    QByteArray avih;
    put32(avih, quint32(1000000 / fps)); // microseconds per frame
    put32(avih, largest * quint32(fps)); // max bytes per second
    put32(avih, 0);                      // padding granularity
    put32(avih, 0x10);                   // AVIF_HASINDEX
    put32(avih, n);                      // total frames
    put32(avih, 0);                      // initial frames
    put32(avih, 1);                      // streams
    put32(avih, largest);                // suggested buffer size
    put32(avih, quint32(w));
    put32(avih, quint32(h));
    for (int i = 0; i < 4; ++i)
        put32(avih, 0);

    QByteArray strh("vidsMJPG", 8);
    put32(strh, 0); // flags
    put16(strh, 0); // priority
    put16(strh, 0); // language
    put32(strh, 0); // initial frames
    // Rate divided by scale is the exact frame rate, whereas the microseconds above are truncated
    // (30 fps gives 33333).
    put32(strh, 1); // scale
    put32(strh, quint32(fps));
    put32(strh, 0); // start
    put32(strh, n); // length
    put32(strh, largest);
    put32(strh, quint32(-1)); // quality: default
    put32(strh, 0);           // sample size
    put16(strh, 0);
    put16(strh, 0);
    put16(strh, quint16(w));
    put16(strh, quint16(h));

    QByteArray strf; // BITMAPINFOHEADER
    put32(strf, 40);
    put32(strf, quint32(w));
    put32(strf, quint32(h));
    put16(strf, 1);
    put16(strf, 24);
    strf += QByteArray("MJPG", 4);
    put32(strf, quint32(w * h * 3));
    for (int i = 0; i < 4; ++i)
        put32(strf, 0);

    const QByteArray hdrl =
        list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));

    QByteArray movi;
    QByteArray idx1;
    for (const QByteArray& jpeg : jpegs) {
        idx1 += QByteArray("00dc", 4);
        put32(idx1, 0x10);                     // AVIIF_KEYFRAME
        // Taken before the frame is appended, so the first entry is 4. After a 101-byte JPEG (8
        // header bytes, 1 padding byte) the next is 114.
        put32(idx1, quint32(4 + movi.size())); // offset from the "movi" type
        put32(idx1, quint32(jpeg.size()));
        movi += chunk("00dc", jpeg);
    }

    const QByteArray riff =
        chunk("RIFF", QByteArray("AVI ", 4) + hdrl + list("movi", movi) + chunk("idx1", idx1));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(riff) == riff.size();
}
