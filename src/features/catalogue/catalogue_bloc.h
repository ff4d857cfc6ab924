#pragma once

#include "helpers/utils.h"
#include "platform/bloc.h"

#include <QString>

#include <memory>
#include <utility>

namespace tavrin {

// The text shown by both list holders when no signed-in profile is stored.
inline const QString kRestartAppMessage = QStringLiteral("Error, please restart app.");

// The list holder behind ProgramBloc and EventBloc. The two are twins; `Traits` supplies what
// differs: the repository and how to ask it, the event and state types, and the failure text.
//
//   Traits::Repository, Traits::EventType (variant), Traits::Fetch (its one event),
//   Traits::State (variant of Initial, Loading, Loaded, Error),
//   Traits::fetch(const Repository&, QString organizationId) -> QCoro::Task<List>,
//   Traits::loaded(List) -> Loaded, Traits::loadFailedMessage.
//
// States have no value equality: every emitted state reaches the screen.
template <typename Traits>
class CatalogueBloc : public Bloc<typename Traits::EventType, typename Traits::State> {
    using Base = Bloc<typename Traits::EventType, typename Traits::State>;

  public:
    using Repository = typename Traits::Repository;
    using Emitter = typename Base::Emitter;

    explicit CatalogueBloc(std::shared_ptr<const Repository> repository)
        : Base(typename Traits::Initial{}), repository_(std::move(repository)) {
        this->template on<typename Traits::Fetch>(
            [this](const typename Traits::Fetch&, Emitter emit) {
                return _handleEvent(std::move(emit));
            });
    }

  private:
    // Loading, then exactly one of Loaded or Error. The running handler owns the holder
    // (see Bloc), and the holder owns the repository, so nothing here can be freed under it.
    QCoro::Task<> _handleEvent(Emitter emit) {
        emit(typename Traits::Loading{});
        try {
            const auto data = SharedPrefsUtils::getUserProfileAndProgramData();
            if (!data || !data->profile) {
                emit(typename Traits::Error{kRestartAppMessage});
                co_return;
            }
            const QString organizationId = QString::number(data->profile->organizationId);
            auto list = co_await Traits::fetch(*repository_, organizationId);
            emit(Traits::loaded(std::move(list)));
        } catch (...) {
            emit(typename Traits::Error{Traits::loadFailedMessage});
        }
    }

    std::shared_ptr<const Repository> repository_;
};

} // namespace tavrin
