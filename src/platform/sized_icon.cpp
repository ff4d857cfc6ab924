/*
 * Builds a QIcon whose engine picks among PNG renderings by pixel size. Painting scales the target
 * rectangle by the device's pixel ratio and goes through the same lookup as a direct pixmap
 * request, so both fill one cache of decoded files. Mode and state are ignored: a disabled icon
 * gets the same pixels as a normal one.
 */
#include "platform/sized_icon.h"

#include "platform/png_file.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <map>

namespace tavrin {

namespace {

class SizedIconEngine : public QIconEngine {
  public:
    explicit SizedIconEngine(QList<SizedIconFile> files) : files_(std::move(files)) {
        // pixmap() takes the first file large enough, which is the smallest such only in ascending
        // order.
        std::sort(files_.begin(), files_.end(),
                  [](const SizedIconFile& a, const SizedIconFile& b) { return a.size < b.size; });
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        if (files_.isEmpty() || size.isEmpty()) return {};
        // The smallest rendering that is not smaller than asked, else the largest.
        const int wanted = std::max(size.width(), size.height());
        auto file = std::find_if(files_.cbegin(), files_.cend(),
                                 [wanted](const SizedIconFile& f) { return f.size >= wanted; });
        // The list is not empty here, so stepping back from the end is valid. With sizes 16, 32
        // and 64, a request for 48 takes 64, and so does one for 100.
        if (file == files_.cend()) --file;
        QPixmap& decoded = decoded_[file->size];
        // A failed decode leaves a null entry, so the next request reads the file again.
        if (decoded.isNull()) decoded = QPixmap::fromImage(readPng(file->path));
        if (decoded.isNull() || decoded.size() == size) return decoded;
        return decoded.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap shown = pixmap(rect.size() * ratio, mode, state);
        // Detaches this copy; the cached pixmap keeps its own ratio.
        shown.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, shown);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return files_.isEmpty() ? QSize() : QSize(side, side);
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (const SizedIconFile& f : files_)
            sizes.append(QSize(f.size, f.size));
        return sizes;
    }

    QIconEngine* clone() const override { return new SizedIconEngine(*this); }
    QString key() const override { return QStringLiteral("tavrin-sized"); }
    bool isNull() override { return files_.isEmpty(); }

  private:
    QList<SizedIconFile> files_;
    std::map<int, QPixmap> decoded_;
};

} // namespace

QIcon sizedIcon(QList<SizedIconFile> files) {
    // QIcon takes ownership of the engine.
    return QIcon(new SizedIconEngine(std::move(files)));
}

} // namespace tavrin
