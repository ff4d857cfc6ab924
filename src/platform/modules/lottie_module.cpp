// The animation module: rlottie renders the animations, loaded with the first one shown.
#include "platform/lottie_module_api.h"
#include "platform/module_loader.h"

#include <rlottie.h>

namespace tavrin {

namespace {

// The handle is an owning raw pointer: load lets go of it, describe and render borrow it, and
// release deletes it, once. Data that rlottie cannot parse gives null, so check before describing
// or rendering.
void* load(const QByteArray& data, const QByteArray& cacheKey) {
    return rlottie::Animation::loadFromData(data.toStdString(), cacheKey.toStdString(), "")
        .release();
}

void describe(const void* handle, double* frameRate, size_t* frames, size_t* width,
              size_t* height) {
    const auto* animation = static_cast<const rlottie::Animation*>(handle);
    *frameRate = animation->frameRate();
    *frames = animation->totalFrame();
    animation->size(*width, *height);
}

void render(void* handle, size_t frame, QImage& target) {
    // The surface borrows the image's memory, so the frame is drawn straight into target, which
    // needs 32-bit pixels; bits() first detaches an image that shares its data.
    rlottie::Surface surface(reinterpret_cast<uint32_t*>(target.bits()), size_t(target.width()),
                             size_t(target.height()), size_t(target.bytesPerLine()));
    // True keeps the animation's aspect ratio within the target.
    static_cast<rlottie::Animation*>(handle)->renderSync(frame, surface, true);
}

void release(void* handle) {
    delete static_cast<rlottie::Animation*>(handle);
}

const LottieModuleApi kApi{LottieModuleApi::kVersion, load, describe, render, release};

} // namespace

} // namespace tavrin

TAVRIN_MODULE_API(tavrin::kApi)
