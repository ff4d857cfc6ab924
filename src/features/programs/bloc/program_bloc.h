#pragma once

#include "features/catalogue/catalogue_bloc.h"
#include "features/programs/repositories/program_repository.h"
#include "platform/translation.h"

#include <variant>

namespace tavrin {

// Events
struct FetchPrograms {};
using ProgramEvent = std::variant<FetchPrograms>;

// States (no value equality: each one emitted reaches the screen)
struct ProgramInitial {};
struct ProgramLoading {};
struct ProgramLoaded {
    ProgramList programs; // in the order of the answer
};
struct ProgramError {
    QString message; // shown to the user
};
using ProgramState = std::variant<ProgramInitial, ProgramLoading, ProgramLoaded, ProgramError>;

struct ProgramCatalogue {
    using Repository = ProgramRepository;
    using EventType = ProgramEvent;
    using Fetch = FetchPrograms;
    using State = ProgramState;
    using Initial = ProgramInitial;
    using Loading = ProgramLoading;
    using Loaded = ProgramLoaded;
    using Error = ProgramError;
    static QString loadFailedMessage() { return Ui::tr("Failed to load programs"); }

    static QCoro::Task<ProgramList> fetch(const ProgramRepository& repository,
                                          QString organizationId) {
        return repository.getPrograms(std::move(organizationId));
    }
    static ProgramLoaded loaded(ProgramList programs) { return ProgramLoaded{std::move(programs)}; }
};

// The settings screen's program list: FetchPrograms -> ProgramLoading -> ProgramLoaded or
// ProgramError. Made by the screen, which sends FetchPrograms right after creating it.
class ProgramBloc : public CatalogueBloc<ProgramBloc, ProgramCatalogue> {
  public:
    using CatalogueBloc::CatalogueBloc;
};

} // namespace tavrin
