/*
 * Turns session events into emitted states backed by the preference store. A fetch builds a loaded
 * session from what is stored; later selections and counter steps write to the store and then emit
 * a copy of the current state with one member replaced. Logout finishes its work on the store
 * before announcing itself. Counter steps need a loaded session, while a selection made without
 * one lives only in the state.
 */
#include "features/auth/bloc/session_bloc/session_bloc.h"

#include "helpers/session_store.h"

#include <stdexcept>

namespace tavrin {

SessionGlobalState SessionGlobalState::copyWith(ProgramPtr program, EventPtr event,
                                                std::optional<qint64> stampCounter,
                                                std::optional<qint64> ticketCounter) const {
    SessionGlobalState next = *this;
    // Presence decides, not the value: a counter of 0 still replaces the old one, while a null
    // pointer or an empty optional keeps it.
    if (program) next.program = std::move(program);
    if (event) next.event = std::move(event);
    if (stampCounter) next.stampCounter = stampCounter;
    if (ticketCounter) next.ticketCounter = ticketCounter;
    return next;
}

SessionBloc::SessionBloc(CreateKey key) : Bloc(key, SessionInitial{}) {
    setObjectName(QStringLiteral("SessionBloc"));
}

UserProfilePtr SessionBloc::profile() const {
    if (const auto* global = std::get_if<SessionGlobalState>(&state())) return global->profile;
    return nullptr;
}

QCoro::Task<> SessionBloc::_fetchUserProfile(Emitter emit) {
    const StoredSession stored = SessionStore::read();
    SessionGlobalState state;
    // Always a profile, also from an empty store: what is stored of it, the rest empty.
    state.profile = stored.sessionProfile;
    // A counter that was never stored starts at 0, so both optionals hold a value after a fetch.
    state.stampCounter = stored.stampCounter.value_or(0);
    state.ticketCounter = stored.ticketCounter.value_or(0);
    state.event = stored.event;
    state.program = stored.program;
    emit(std::move(state));
    co_return;
}

QCoro::Task<> SessionBloc::_handleLogout(bool endedOnItsOwn, Emitter emit) {
    bool tokenRemoved = false;
    if (endedOnItsOwn)
        tokenRemoved = co_await SessionStore::endSession();
    else
        tokenRemoved = co_await SessionStore::clear();
    // Emitted after the awaited store call, so listeners hear of the logout only once that work is
    // done.
    emit(SessionLogout{tokenRemoved});
}

QCoro::Task<> SessionBloc::_setSelectedProgram(ProgramPtr program, Emitter emit) {
    // A local copy, because `global` points into it and must stay valid while the next state is
    // emitted.
    const SessionState current = emit.state();
    if (const auto* global = std::get_if<SessionGlobalState>(&current)) {
        // The program must not be null here, since it is dereferenced before copyWith could take
        // null as "keep".
        SessionStore::storeProgram(*program);
        emit(global->copyWith(program));
    } else {
        // From SessionInitial or SessionLogout the new state has no profile and no counters, and
        // nothing is written to the store.
        SessionGlobalState only;
        only.program = std::move(program);
        emit(std::move(only));
    }
    co_return;
}

QCoro::Task<> SessionBloc::_setSelectedEvent(EventPtr event, Emitter emit) {
    const SessionState current = emit.state();
    if (const auto* global = std::get_if<SessionGlobalState>(&current)) {
        SessionStore::storeEvent(*event);
        // The leading nullptr keeps the selected program.
        emit(global->copyWith(nullptr, event));
    } else {
        SessionGlobalState only;
        only.event = std::move(event);
        emit(std::move(only));
    }
    co_return;
}

QCoro::Task<> SessionBloc::_setStampCounter(Emitter emit) {
    const qint64 next = SessionStore::advanceCounter(PrefKeys::stampCounter);
    const SessionState current = emit.state();
    const auto* global = std::get_if<SessionGlobalState>(&current);
    if (!global) throw std::runtime_error("stamp counter changed without a loaded session");
    // Shows the number the store returned, so state and store agree without a second calculation
    // here.
    emit(global->copyWith(nullptr, nullptr, next));
    co_return;
}

QCoro::Task<> SessionBloc::_setTicketCounter(Emitter emit) {
    const qint64 next = SessionStore::advanceCounter(PrefKeys::ticketCounter);
    const SessionState current = emit.state();
    const auto* global = std::get_if<SessionGlobalState>(&current);
    if (!global) throw std::runtime_error("ticket counter changed without a loaded session");
    emit(global->copyWith(nullptr, nullptr, std::nullopt, next));
    co_return;
}

} // namespace tavrin
