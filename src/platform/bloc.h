#pragma once

// State holder: events in, immutable states out.
//
// - A holder `H` derives from `Bloc<H, Event, State>` and has, for every alternative `E` of
//   the Event variant, a handler `QCoro::Task<> handle(const E&, Emitter)` (private, with
//   `friend Bloc;`). An event type without a handler does not compile.
// - Holders only exist as shared objects: `H::create(args...)` makes one; the constructors
//   take a `CreateKey` that only `create` can give. `ownedBy(widget, H::create(...))` ties a
//   holder to the widget that owns it: it is closed when that widget is destroyed, so no owner
//   has to remember `close()`.
// - `add(event)` starts the handler on the next turn of the event loop, never inside the
//   sender's call stack, and never waits for handlers already running: they run side by side.
// - An `Emitter` call drops the state after `close()`, and drops it when it equals the current
//   state, but only for state types that define equality; every other state reaches listeners.
// - A running handler holds its holder by shared ownership, so its owner may drop the holder
//   while a request is in flight: the handler finishes later, its emits are dropped (closed),
//   and nothing touches freed memory. A handler may therefore use its holder's members after
//   any suspension without copying them first.

#include "platform/await_for.h"

#include <QCoroTask>
#include <QDebug>
#include <QObject>
#include <QPointer>
#include <QScopeGuard>

#include <concepts>
#include <exception>
#include <memory>
#include <utility>
#include <variant>

namespace tavrin {

class BlocBase : public QObject {
    Q_OBJECT
  public:
    // After close, no state is emitted and new events are ignored. Handlers already running
    // go on to their end.
    void close() { closed_ = true; }
    bool isClosed() const { return closed_; }
    // Events added and not yet handled to their end (queued or running): 0 means nothing
    // this holder does can still emit, so a test can tell "nothing more follows" for sure.
    int runningHandlers() const { return running_; }

  Q_SIGNALS:
    // Emitted once per state that was accepted; the new state is `state()`.
    void stateChanged();

  protected:
    // The pass that only Bloc::create hands out, so a holder is never on the stack or in a
    // plain unique owner: a running handler must be able to share it.
    struct CreateKey {
        explicit CreateKey() = default;
    };

    BlocBase() = default;

    bool closed_ = false;
    int running_ = 0;
};

namespace detail {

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

template <typename> inline constexpr bool alwaysFalse = false;

} // namespace detail

template <typename Self, typename Event, typename State>
class Bloc : public BlocBase, public std::enable_shared_from_this<Bloc<Self, Event, State>> {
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

    // The only way to make a holder: `Self`'s constructor taking (CreateKey, args...).
    template <typename... Args> static std::shared_ptr<Self> create(Args&&... args) {
        return std::make_shared<Self>(CreateKey{}, std::forward<Args>(args)...);
    }

    ~Bloc() override = default;

    const State& state() const { return state_; }

    void add(Event event) {
        if (closed_) return;
        std::weak_ptr<Bloc> weak = this->shared_from_this();
        ++running_;
        QMetaObject::invokeMethod(
            this,
            [weak, event = std::move(event)]() {
                if (auto self = weak.lock()) {
                    self->dispatch(event);
                    --self->running_;
                }
            },
            Qt::QueuedConnection);
    }

    // Calls `listener(state)` for every state emitted from now on, while `context` lives.
    template <typename F> QMetaObject::Connection listen(QObject* context, F listener) {
        return QObject::connect(this, &BlocBase::stateChanged, context,
                                [this, listener = std::move(listener)]() { listener(state_); });
    }

  protected:
    Bloc(CreateKey, State initial) : state_(std::move(initial)) {}

    // A handler that ends with an exception lands here; the holder goes on.
    virtual void onError(const QString& message) {
        qWarning().noquote() << "state holder error:" << message;
    }

  private:
    void dispatch(const Event& event) {
        auto self = std::static_pointer_cast<Self>(this->shared_from_this());
        std::visit([&self](const auto& e) { run(self, e); }, event);
    }

    template <typename E> static detail::Detached run(std::shared_ptr<Self> self, E event) {
        if constexpr (!requires(Self & s, const E& e, Emitter emit) {
                          { s.handle(e, emit) } -> std::same_as<QCoro::Task<>>;
                      }) {
            static_assert(detail::alwaysFalse<E>,
                          "every event type needs `QCoro::Task<> handle(const E&, Emitter)` "
                          "in its holder (private, with `friend Bloc;`)");
        }
        // Counted again for the handler itself: its first suspension returns to the queued
        // call above, which stops counting the event, long before the handler ends.
        ++self->running_;
        const auto ended = qScopeGuard([&self] { --self->running_; });
        try {
            co_await self->handle(std::as_const(event), Emitter(self));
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
};

namespace detail {

// Closes its holder when the owner it is a child of is destroyed.
class HolderCloser : public QObject {
  public:
    HolderCloser(QObject* owner, std::weak_ptr<BlocBase> holder)
        : QObject(owner), holder_(std::move(holder)) {}
    ~HolderCloser() override { closeHolder(); }
    void closeHolder() {
        if (auto holder = holder_.lock()) holder->close();
    }

  private:
    std::weak_ptr<BlocBase> holder_;
};

} // namespace detail

// A holder tied to the QObject that owns it (a screen): it is closed when the owner is
// destroyed, wherever this handle lives. Move-only; replacing the holder closes the old one.
template <typename B> class Owned {
  public:
    Owned() = default;
    Owned(QObject* owner, std::shared_ptr<B> holder)
        : holder_(std::move(holder)), closer_(new detail::HolderCloser(owner, holder_)) {}
    Owned(Owned&& other) noexcept
        : holder_(std::move(other.holder_)), closer_(other.closer_.data()) {
        other.closer_ = nullptr;
    }
    Owned& operator=(Owned&& other) noexcept {
        if (this != &other) {
            release();
            holder_ = std::move(other.holder_);
            closer_ = other.closer_.data();
            other.closer_ = nullptr;
        }
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    ~Owned() = default;

    B* get() const { return holder_.get(); }
    B* operator->() const { return holder_.get(); }
    B& operator*() const { return *holder_; }
    const std::shared_ptr<B>& shared() const { return holder_; }
    explicit operator bool() const { return bool(holder_); }

  private:
    void release() {
        if (closer_) {
            closer_->closeHolder();
            delete closer_.data();
        }
        holder_.reset();
    }

    std::shared_ptr<B> holder_;
    QPointer<detail::HolderCloser> closer_;
};

template <typename B> Owned<B> ownedBy(QObject* owner, std::shared_ptr<B> holder) {
    return Owned<B>(owner, std::move(holder));
}

} // namespace tavrin
