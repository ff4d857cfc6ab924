#pragma once

// Screenshots of the terminal's screens, grabbed offscreen so they can be redone after any
// change: `build/dev/tools/screenshots/screenshots [--language de] [output-folder] [name-filter]`
// (in a language, into docs/screenshots/<language>/ by default).
// Each area of the program adds its shots in its own shots_<area>.cpp with TAVRIN_SHOT.

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace tavrin::shots {

// One shot: builds what it shows in a fresh application root and returns the picture.
struct Shot {
    QString name; // file name without ".png"
    std::function<QImage()> grab;
};

std::vector<Shot>& registry();

struct Register {
    Register(QString name, std::function<QImage()> grab) {
        registry().push_back({std::move(name), std::move(grab)});
    }
};

// Lets the event loop run for `ms` (animations, queued state changes).
void settle(int ms = 50);

// The window as shown on its screen.
QImage grabWindow(QWidget& window);

} // namespace tavrin::shots

#define TAVRIN_SHOT_CAT2(a, b) a##b
#define TAVRIN_SHOT_CAT(a, b) TAVRIN_SHOT_CAT2(a, b)
#define TAVRIN_SHOT(name, ...)                                                                     \
    static const ::tavrin::shots::Register TAVRIN_SHOT_CAT(shot_, __LINE__)(name, __VA_ARGS__)
