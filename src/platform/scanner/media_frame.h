#pragma once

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

} // namespace tavrin
