#pragma once

#include <QtGlobal>

#include <memory>

namespace tavrin {

// One video frame of the media module (platform/modules/media_module.cpp, linking Qt
// Multimedia), held without naming its type: the scanner view, the preview renderer and the
// decoder pass frames along, and only the module looks inside. Copies share the frame, as
// copies of a QVideoFrame do; a default-made frame is the invalid one.
class MediaFrame {
  public:
    MediaFrame() = default;

    // For code that links Qt Multimedia itself (the module, tests, benchmarks): `frame` is a
    // valid QVideoFrame.
    template <class VideoFrame> static MediaFrame wrap(const VideoFrame& frame) {
        MediaFrame f;
        f.frame_ = std::make_shared<const VideoFrame>(frame);
        return f;
    }
    template <class VideoFrame> const VideoFrame& as() const {
        return *static_cast<const VideoFrame*>(frame_.get());
    }

    bool isValid() const { return frame_ != nullptr; }
    friend bool operator==(const MediaFrame&, const MediaFrame&) = default;

  private:
    std::shared_ptr<const void> frame_;
};

// A frame's colour planes as they lie in memory, for the preview's own conversion: 4:2:0
// YUV (planar or with interleaved chroma), grey, or 32-bit RGB in the byte order B, G, R, X
// (a QImage's RGB32 on a little-endian machine).
struct FramePlanes {
    enum class Layout { Yuv420, Grey, Bgrx };
    Layout layout = Layout::Grey;
    int width = 0;
    int height = 0;
    const uchar* y = nullptr; // luma, grey or the RGB pixels
    int yStride = 0;
    const uchar* u = nullptr; // chroma of 4:2:0 only
    const uchar* v = nullptr;
    int uvStride = 0;
    int uvStep = 1;         // bytes from one chroma sample to the next (2 when interleaved)
    bool bt601 = true;      // else BT.709
    bool fullRange = false; // else the video range 16..235
};

} // namespace tavrin
