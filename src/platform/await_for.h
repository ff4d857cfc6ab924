#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <coroutine>
#include <exception>
#include <type_traits>
#include <utility>

namespace tavrin {

namespace detail {

// A coroutine that starts at once and frees itself when it ends; nobody awaits it.
struct Detached {
    struct promise_type {
        Detached get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
};

template <typename T, typename F>
Detached awaitThen(QPointer<QObject> context, QCoro::Task<T> task, F continuation) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            if (context) continuation();
        } else {
            T value = co_await task;
            if (context) continuation(std::move(value));
        }
    } catch (...) {
        // A failed task has no result to continue with; the caller's task reports its own
        // failures where it needs to.
    }
}

} // namespace detail

// Awaits `task` and then runs `continuation` (with the task's result, if any), but only while
// `context` still lives: a widget that awaits a longer call (a camera switch, a request) is
// never touched after it was deleted. The task runs to its end either way. A task that ends
// with an exception does not run the continuation.
template <typename T, typename F>
void awaitFor(QObject* context, QCoro::Task<T> task, F continuation) {
    detail::awaitThen(QPointer<QObject>(context), std::move(task), std::move(continuation));
}

} // namespace tavrin
