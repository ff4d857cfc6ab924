#pragma once

namespace tavrin {

// Sizes that adapt to the window sort the width available to the screen into three classes.
enum class WidthClass { Narrow, Medium, Wide };

constexpr WidthClass widthClassFor(int width) {
    return width < 600 ? WidthClass::Narrow : width < 1200 ? WidthClass::Medium : WidthClass::Wide;
}

} // namespace tavrin
