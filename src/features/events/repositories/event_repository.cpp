/*
 * Binds the shared catalogue fetch to the events path and turns its result into event records.
 */
#include "features/events/repositories/event_repository.h"

#include "constants/constants.h"
#include "platform/translation.h"

namespace tavrin {

EventRepository::EventRepository(QString baseUrl)
    : CatalogueRepository(std::move(baseUrl), ApiConstants::eventsPath,
                          Ui::tr("Failed to fetch events")) {}

QCoro::Task<EventList> EventRepository::getEvents(QString organizationId) const {
    // The conversion runs only after the fetch completes; a throwing fetch skips it.
    co_return toRecords<Event>(co_await fetchForOrganization(std::move(organizationId)));
}

} // namespace tavrin
