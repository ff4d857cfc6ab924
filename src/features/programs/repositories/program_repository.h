#pragma once

#include "features/catalogue/catalogue_repository.h"
#include "models/user_profile.h"

namespace tavrin {

using ProgramList = std::vector<ProgramPtr>;

// The organization's loyalty programs: GET "/loyalty-program/organization/<id>".
class ProgramRepository : public CatalogueRepository {
  public:
    explicit ProgramRepository(QString baseUrl);

    // Fails with "Failed to fetch programs" on any status but 200.
    QCoro::Task<ProgramList> getPrograms(QString organizationId) const;
};

} // namespace tavrin
