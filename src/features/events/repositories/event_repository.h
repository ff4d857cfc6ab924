#pragma once

#include "features/catalogue/catalogue_repository.h"
#include "models/user_profile.h"

namespace tavrin {

using EventList = std::vector<EventPtr>;

// The organization's events: GET "/events/organization/<id>".
class EventRepository : public CatalogueRepository {
  public:
    explicit EventRepository(QString baseUrl);

    // Fails with "Failed to fetch events" on any status but 200.
    QCoro::Task<EventList> getEvents(QString organizationId) const;
};

} // namespace tavrin
