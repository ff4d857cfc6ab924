#include "features/auth/bloc/session_bloc/session_bloc.h"

#include "helpers/utils.h"
#include "platform/credentials.h"
#include "platform/preferences.h"

#include <stdexcept>

namespace tavrin {

SessionGlobalState SessionGlobalState::copyWith(ProgramPtr program, EventPtr event,
                                                std::optional<qint64> stampCounter,
                                                std::optional<qint64> ticketCounter) const {
    SessionGlobalState next = *this;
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
    const Preferences& prefs = Preferences::open();
    auto profile = std::make_shared<const UserProfile>(UserProfile{
        prefs.getString(PrefKeys::userName).value_or(QString()),
        prefs.getString(PrefKeys::userEmail).value_or(QString()),
        prefs.getInt(PrefKeys::organizationId).value_or(0),
        prefs.getBool(PrefKeys::isAdmin).value_or(false),
        prefs.getBool(PrefKeys::isSuperAdmin).value_or(false),
        featureMapFromStored(prefs.getString(PrefKeys::permissions)),
        featureMapFromStored(prefs.getString(PrefKeys::features)),
    });
    SessionGlobalState state;
    state.profile = std::move(profile);
    state.stampCounter = prefs.getInt(PrefKeys::stampCounter).value_or(0);
    state.ticketCounter = prefs.getInt(PrefKeys::ticketCounter).value_or(0);
    const auto eventId = prefs.getString(PrefKeys::eventId);
    const auto eventName = prefs.getString(PrefKeys::eventName);
    if (eventId && eventName)
        state.event = std::make_shared<const Event>(Event{*eventId, *eventName});
    const auto programId = prefs.getString(PrefKeys::programId);
    const auto programName = prefs.getString(PrefKeys::programName);
    if (programId && programName)
        state.program = std::make_shared<const Program>(Program{*programId, *programName});
    emit(std::move(state));
    co_return;
}

QCoro::Task<> SessionBloc::_handleLogout(Emitter emit) {
    Preferences& prefs = Preferences::open();
    prefs.removeAll();
    if (auto* credentials = CredentialStore::registered())
        co_await credentials->remove(PrefKeys::userToken);
    emit(SessionLogout{});
}

QCoro::Task<> SessionBloc::_setSelectedProgram(ProgramPtr program, Emitter emit) {
    const SessionState current = emit.state();
    if (const auto* global = std::get_if<SessionGlobalState>(&current)) {
        Preferences::open().setAll(
            {{PrefKeys::programId, program->id}, {PrefKeys::programName, program->name}});
        emit(global->copyWith(program));
    } else {
        SessionGlobalState only;
        only.program = std::move(program);
        emit(std::move(only));
    }
    co_return;
}

QCoro::Task<> SessionBloc::_setSelectedEvent(EventPtr event, Emitter emit) {
    const SessionState current = emit.state();
    if (const auto* global = std::get_if<SessionGlobalState>(&current)) {
        Preferences::open().setAll(
            {{PrefKeys::eventId, event->id}, {PrefKeys::eventName, event->name}});
        emit(global->copyWith(nullptr, event));
    } else {
        SessionGlobalState only;
        only.event = std::move(event);
        emit(std::move(only));
    }
    co_return;
}

namespace {

// Advances a stored counter by exactly one, from the stored value (not the state's).
qint64 advanceStoredCounter(const QString& key) {
    Preferences& prefs = Preferences::open();
    const qint64 next = prefs.getInt(key).value_or(0) + 1;
    prefs.setInt(key, next);
    return next;
}

} // namespace

QCoro::Task<> SessionBloc::_setStampCounter(Emitter emit) {
    const qint64 next = advanceStoredCounter(PrefKeys::stampCounter);
    const SessionState current = emit.state();
    const auto* global = std::get_if<SessionGlobalState>(&current);
    if (!global) throw std::runtime_error("stamp counter changed without a loaded session");
    emit(global->copyWith(nullptr, nullptr, next));
    co_return;
}

QCoro::Task<> SessionBloc::_setTicketCounter(Emitter emit) {
    const qint64 next = advanceStoredCounter(PrefKeys::ticketCounter);
    const SessionState current = emit.state();
    const auto* global = std::get_if<SessionGlobalState>(&current);
    if (!global) throw std::runtime_error("ticket counter changed without a loaded session");
    emit(global->copyWith(nullptr, nullptr, std::nullopt, next));
    co_return;
}

} // namespace tavrin
