#pragma once

// Blocking wait for a coroutine in a test, turning the event loop meanwhile. Unlike
// QCoro::waitFor (0.8), an exception thrown by the task is rethrown here instead of leaving
// the wait hanging.

#include <QCoroTask>
#include <QTest>

#include <cstdlib>
#include <exception>
#include <optional>

namespace tavrin::test {

namespace detail {

template <typename T>
QCoro::Task<> collect(QCoro::Task<T>& task, std::optional<T>& result, std::exception_ptr& error,
                      bool& done) {
    try {
        result.emplace(co_await task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
}

inline QCoro::Task<> collectVoid(QCoro::Task<>& task, std::exception_ptr& error, bool& done) {
    try {
        co_await task;
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
}

inline void waitDone(const bool& done, int timeoutMs) {
    if (!QTest::qWaitFor([&done] { return done; }, timeoutMs)) {
        // The task still refers to this frame; going on would touch freed memory.
        qFatal("awaitTask: the task did not finish within %d ms", timeoutMs);
    }
}

} // namespace detail

template <typename T> T awaitTask(QCoro::Task<T> task, int timeoutMs = 60000) {
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    detail::collect(task, result, error, done);
    detail::waitDone(done, timeoutMs);
    if (error) std::rethrow_exception(error);
    return std::move(*result);
}

inline void awaitTask(QCoro::Task<> task, int timeoutMs = 60000) {
    std::exception_ptr error;
    bool done = false;
    detail::collectVoid(task, error, done);
    detail::waitDone(done, timeoutMs);
    if (error) std::rethrow_exception(error);
}

} // namespace tavrin::test
