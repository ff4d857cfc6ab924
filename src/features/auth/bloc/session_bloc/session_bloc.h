#pragma once

#include "models/user_profile.h"
#include "platform/bloc.h"

#include <optional>
#include <variant>

namespace tavrin {

// Events
struct FetchUserProfileSession {};
struct SubmitLogoutEvent {
    // The session ended on its own (the backend refused the token), not by the person's
    // choice: the selection and counters are kept aside for the same person's next sign-in.
    bool endedOnItsOwn = false;
};
struct SetSelectedProgramEvent {
    ProgramPtr program;
};
struct SetSelectedEventEvent {
    EventPtr event;
};
struct SetStampCountEvent {
    int count = 1;
};
struct SetTicketCountEvent {
    int count = 1;
};
using SessionEvent =
    std::variant<FetchUserProfileSession, SubmitLogoutEvent, SetSelectedProgramEvent,
                 SetSelectedEventEvent, SetStampCountEvent, SetTicketCountEvent>;

// States. Only SessionGlobalState has value equality (records compared as instances), so a
// repeated SessionLogout still reaches every listener.
struct SessionInitial {};
struct SessionLogout {
    // False when the token could not be removed from the keyring (the rest was cleared).
    bool tokenRemoved = true;
};
struct SessionGlobalState {
    ProgramPtr program;
    EventPtr event;
    UserProfilePtr profile;
    std::optional<qint64> stampCounter;
    std::optional<qint64> ticketCounter;

    // Each given argument replaces its member; the profile is always kept. It cannot make a
    // member absent.
    SessionGlobalState copyWith(ProgramPtr program = nullptr, EventPtr event = nullptr,
                                std::optional<qint64> stampCounter = std::nullopt,
                                std::optional<qint64> ticketCounter = std::nullopt) const;

    bool operator==(const SessionGlobalState& other) const = default;
};
using SessionState = std::variant<SessionInitial, SessionGlobalState, SessionLogout>;

// The one session holder that every screen shares: profile, selection and counters, loaded
// from and written to the preference store, wiped at logout. A session that ended on its own
// keeps its selection and counters aside for the same person (SessionStore::endSession).
class SessionBloc : public Bloc<SessionBloc, SessionEvent, SessionState> {
  public:
    explicit SessionBloc(CreateKey key);

    // The profile of the current state, when it is a loaded session.
    UserProfilePtr profile() const;

  private:
    friend Bloc;
    QCoro::Task<> handle(const FetchUserProfileSession&, Emitter emit) {
        return _fetchUserProfile(std::move(emit));
    }
    QCoro::Task<> handle(const SubmitLogoutEvent& e, Emitter emit) {
        return _handleLogout(e.endedOnItsOwn, std::move(emit));
    }
    QCoro::Task<> handle(const SetSelectedProgramEvent& e, Emitter emit) {
        return _setSelectedProgram(e.program, std::move(emit));
    }
    QCoro::Task<> handle(const SetSelectedEventEvent& e, Emitter emit) {
        return _setSelectedEvent(e.event, std::move(emit));
    }
    QCoro::Task<> handle(const SetStampCountEvent&, Emitter emit) {
        return _setStampCounter(std::move(emit));
    }
    QCoro::Task<> handle(const SetTicketCountEvent&, Emitter emit) {
        return _setTicketCounter(std::move(emit));
    }

    QCoro::Task<> _fetchUserProfile(Emitter emit);
    QCoro::Task<> _handleLogout(bool endedOnItsOwn, Emitter emit);
    QCoro::Task<> _setSelectedProgram(ProgramPtr program, Emitter emit);
    QCoro::Task<> _setSelectedEvent(EventPtr event, Emitter emit);
    QCoro::Task<> _setStampCounter(Emitter emit);
    QCoro::Task<> _setTicketCounter(Emitter emit);
};

} // namespace tavrin
