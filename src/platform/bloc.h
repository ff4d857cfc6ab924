#pragma once

// State holder: events in, immutable states out.
//
// - `on<E>(handler)` registers a coroutine handler `QCoro::Task<>(E, Emitter)`.
// - `add(event)` starts the handler on the next turn of the event loop, never inside the
//   sender's call stack, and never waits for handlers already running: they run side by side.
// - An `Emitter` call drops the state after `close()`, and drops it when it equals the current
//   state, but only for state types that define equality; every other state reaches listeners.
// - A running handler holds the holder by shared ownership, so a screen may drop its holder
//   while a request is in flight: the handler finishes later, its emits are dropped (closed),
//   and nothing touches freed memory. Holders are therefore always made with std::make_shared.

#include <QCoroTask>
#include <QDebug>
#include <QObject>

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <variant>

namespace tavrin {

class BlocBase : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // After close, no state is emitted and new events are ignored. Handlers already running
    // go on to their end.
    void close() { closed_ = true; }
    bool isClosed() const { return closed_; }

  Q_SIGNALS:
    // Emitted once per state that was accepted; the new state is `state()`.
    void stateChanged();

  protected:
    bool closed_ = false;
};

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

template <typename T> struct IsVariant : std::false_type {};
template <typename... Ts> struct IsVariant<std::variant<Ts...>> : std::true_type {};

template <typename T> bool equalIfComparable(const T& a, const T& b) {
    if constexpr (std::equality_comparable<T>) {
        return a == b;
    } else {
        return false;
    }
}

// Equality of two states: for a variant, only when both hold the same alternative and that
// alternative defines equality.
template <typename State> bool sameState(const State& current, const State& next) {
    if constexpr (IsVariant<State>::value) {
        if (current.index() != next.index()) return false;
        return std::visit(
            [&current](const auto& n) {
                using T = std::decay_t<decltype(n)>;
                return equalIfComparable(std::get<T>(current), n);
            },
            next);
    } else {
        return equalIfComparable(current, next);
    }
}

} // namespace detail

template <typename Event, typename State>
class Bloc : public BlocBase, public std::enable_shared_from_this<Bloc<Event, State>> {
  public:
    class Emitter {
      public:
        explicit Emitter(std::weak_ptr<Bloc> bloc) : bloc_(std::move(bloc)) {}
        void operator()(State state) const {
            if (auto bloc = bloc_.lock()) bloc->emitState(std::move(state));
        }
        bool isClosed() const {
            auto bloc = bloc_.lock();
            return !bloc || bloc->isClosed();
        }
        // The state current when asked (handlers that decide on it read it here).
        State state() const {
            auto bloc = bloc_.lock();
            return bloc ? bloc->state() : State{};
        }

      private:
        std::weak_ptr<Bloc> bloc_;
    };

    explicit Bloc(State initial) : state_(std::move(initial)) {}
    ~Bloc() override = default;

    const State& state() const { return state_; }

    void add(Event event) {
        if (closed_) return;
        std::weak_ptr<Bloc> weak = this->shared_from_this();
        QMetaObject::invokeMethod(
            this,
            [weak, event = std::move(event)]() {
                if (auto self = weak.lock()) self->dispatch(event);
            },
            Qt::QueuedConnection);
    }

    // Calls `listener(state)` for every state emitted from now on, while `context` lives.
    template <typename F> QMetaObject::Connection listen(QObject* context, F listener) {
        return QObject::connect(this, &BlocBase::stateChanged, context,
                                [this, listener = std::move(listener)]() { listener(state_); });
    }

  protected:
    using HandlerFn = std::function<QCoro::Task<>(const Event&, Emitter)>;

    template <typename E, typename F> void on(F handler) {
        handlers_[std::type_index(typeid(E))] =
            [handler = std::move(handler)](const Event& event, Emitter emitter) -> QCoro::Task<> {
            return handler(std::get<E>(event), std::move(emitter));
        };
    }

    // A handler that ends with an exception lands here; the holder goes on.
    virtual void onError(const QString& message) {
        qWarning().noquote() << "state holder error:" << message;
    }

  private:
    void dispatch(const Event& event) {
        const auto it = std::visit(
            [this](const auto& e) { return handlers_.find(std::type_index(typeid(e))); }, event);
        if (it == handlers_.end()) {
            onError(QStringLiteral("no handler for this event"));
            return;
        }
        run(this->shared_from_this(), event, &it->second);
    }

    static detail::Detached run(std::shared_ptr<Bloc> self, Event event, const HandlerFn* fn) {
        try {
            co_await (*fn)(event, Emitter(self));
        } catch (const std::exception& e) {
            self->onError(QString::fromUtf8(e.what()));
        } catch (...) {
            self->onError(QStringLiteral("unknown error"));
        }
    }

    void emitState(State state) {
        if (closed_ || detail::sameState(state_, state)) return;
        state_ = std::move(state);
        Q_EMIT stateChanged();
    }

    State state_;
    std::unordered_map<std::type_index, HandlerFn> handlers_;
};

} // namespace tavrin
