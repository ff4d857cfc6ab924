#pragma once

#include "helpers/session_requirements.h"
#include "helpers/submit_with_session.h"
#include "platform/bloc.h"

#include <QString>

#include <memory>
#include <utility>

namespace tavrin {

// The list holder behind ProgramBloc and EventBloc. The two are twins; `Traits` supplies what
// differs: the repository and how to ask it, the event and state types, and the failure text.
//
//   Traits::Repository, Traits::EventType (variant), Traits::Fetch (its one event),
//   Traits::State (variant of Initial, Loading, Loaded, Error),
//   Traits::fetch(const Repository&, QString organizationId) -> QCoro::Task<List>,
//   Traits::loaded(List) -> Loaded, Traits::loadFailedMessage.
//
// `Self` is the final holder type (ProgramBloc, EventBloc), which create() makes.
// States have no value equality: every emitted state reaches the screen.
template <typename Self, typename Traits>
class CatalogueBloc : public Bloc<Self, typename Traits::EventType, typename Traits::State> {
    using Base = Bloc<Self, typename Traits::EventType, typename Traits::State>;

  public:
    using Repository = typename Traits::Repository;
    using Emitter = typename Base::Emitter;

  protected:
    using CreateKey = typename Base::CreateKey;

  public:
    CatalogueBloc(CreateKey key, std::shared_ptr<const Repository> repository)
        : Base(key, typename Traits::Initial{}), repository_(std::move(repository)) {}

  private:
    friend Base;

    // Only the profile is needed: the lists belong to its organization.
    static const SessionRequirement& requirement() {
        static const SessionRequirement profileOnly;
        return profileOnly;
    }

    QCoro::Task<> handle(const typename Traits::Fetch&, Emitter emit) {
        return _handleEvent(std::move(emit));
    }

    // Loading, then exactly one of Loaded or Error. The running handler owns the holder
    // (see Bloc), and the holder owns the repository, so nothing here can be freed under it.
    QCoro::Task<> _handleEvent(Emitter emit) {
        return submitWithSession(
            std::move(emit), typename Traits::Loading{}, requirement(),
            [this](const UserProgramData& session) {
                return Traits::fetch(*repository_,
                                     QString::number(session.profile->organizationId));
            },
            [](auto list) { return Traits::loaded(std::move(list)); },
            [](QString message) { return typename Traits::Error{std::move(message)}; },
            [] { return Traits::loadFailedMessage(); });
    }

    std::shared_ptr<const Repository> repository_;
};

} // namespace tavrin
