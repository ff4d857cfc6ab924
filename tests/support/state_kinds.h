#pragma once

#include <QList>

#include <cstddef>
#include <variant>

namespace tavrin::test {

// The position of `T` among the alternatives of `Variant`.
template <typename T, typename Variant> struct KindIndex;
template <typename T, typename... Ts> struct KindIndex<T, std::variant<Ts...>> {
    static constexpr std::size_t value = [] {
        std::size_t i = 0;
        ((std::is_same_v<T, Ts> ? false : (++i, true)) && ...);
        return i;
    }();
    static_assert(value < sizeof...(Ts), "not an alternative of this state type");
};

// The kinds of states seen, in order, to compare with `kindsOf<...>()`:
//     QCOMPARE(kinds(recorder.states), (kindsOf<LoginState, Submitting, Success>()));
template <typename Container> QList<int> kinds(const Container& states) {
    QList<int> out;
    for (const auto& s : states)
        out.append(int(s.index()));
    return out;
}

template <typename Variant, typename... Kinds> QList<int> kindsOf() {
    return QList<int>{int(KindIndex<Kinds, Variant>::value)...};
}

} // namespace tavrin::test
