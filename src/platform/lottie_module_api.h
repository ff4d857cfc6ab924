#pragma once

#include <QByteArray>
#include <QImage>

#include <cstddef>

namespace tavrin {

// What the animation module (platform/modules/lottie_module.cpp, linking rlottie) gives the
// Lottie view: an animation behind an opaque handle.
struct LottieModuleApi {
    static constexpr int kVersion = 1;
    int version;
    // The animation in `data`, or nullptr when it is none. Parsed animations are cached under
    // `cacheKey`.
    void* (*load)(const QByteArray& data, const QByteArray& cacheKey);
    void (*describe)(const void* animation, double* frameRate, size_t* frames, size_t* width,
                     size_t* height);
    // Renders `frame` over the whole of `target` (ARGB32 premultiplied), which it clears first.
    void (*render)(void* animation, size_t frame, QImage& target);
    void (*release)(void* animation);
};

} // namespace tavrin
