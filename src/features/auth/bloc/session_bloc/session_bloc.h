#pragma once

#include "models/user_profile.h"
#include "platform/bloc.h"

#include <optional>
#include <variant>

namespace tavrin {

// Events
struct FetchUserProfileSession {};
struct SubmitLogoutEvent {};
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
struct SessionLogout {};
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
// from and written to the preference store, wiped at logout.
class SessionBloc : public Bloc<SessionEvent, SessionState> {

  public:
    SessionBloc();

    // The profile of the current state, when it is a loaded session.
    UserProfilePtr profile() const;

  private:
    QCoro::Task<> _fetchUserProfile(Emitter emit);
    QCoro::Task<> _handleLogout(Emitter emit);
    QCoro::Task<> _setSelectedProgram(ProgramPtr program, Emitter emit);
    QCoro::Task<> _setSelectedEvent(EventPtr event, Emitter emit);
    QCoro::Task<> _setStampCounter(Emitter emit);
    QCoro::Task<> _setTicketCounter(Emitter emit);
};

} // namespace tavrin
