#pragma once

#include "features/catalogue/catalogue_bloc.h"
#include "features/events/repositories/event_repository.h"
#include "platform/translation.h"

#include <variant>

namespace tavrin {

// Events
struct FetchEvents {};
using EventEvent = std::variant<FetchEvents>;

// States (no value equality: each one emitted reaches the screen)
struct EventInitial {};
struct EventLoading {};
struct EventLoaded {
    EventList events; // in the order of the answer
};
struct EventError {
    QString message; // shown to the user
};
using EventState = std::variant<EventInitial, EventLoading, EventLoaded, EventError>;

struct EventCatalogue {
    using Repository = EventRepository;
    using EventType = EventEvent;
    using Fetch = FetchEvents;
    using State = EventState;
    using Initial = EventInitial;
    using Loading = EventLoading;
    using Loaded = EventLoaded;
    using Error = EventError;
    static QString loadFailedMessage() { return Ui::tr("Failed to load Events"); }

    static QCoro::Task<EventList> fetch(const EventRepository& repository, QString organizationId) {
        return repository.getEvents(std::move(organizationId));
    }
    static EventLoaded loaded(EventList events) { return EventLoaded{std::move(events)}; }
};

// The settings screen's event list: FetchEvents -> EventLoading -> EventLoaded or EventError.
// Made by the screen, which sends FetchEvents right after creating it.
class EventBloc : public CatalogueBloc<EventBloc, EventCatalogue> {
  public:
    using CatalogueBloc::CatalogueBloc;
};

} // namespace tavrin
