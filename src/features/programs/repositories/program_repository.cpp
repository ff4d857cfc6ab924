/*
 * Binds the shared catalogue fetch to the loyalty program path and turns its result into program
 * records.
 */
#include "features/programs/repositories/program_repository.h"

#include "constants/constants.h"
#include "platform/translation.h"

namespace tavrin {

ProgramRepository::ProgramRepository(QString baseUrl)
    : CatalogueRepository(std::move(baseUrl), ApiConstants::loyaltyProgramPath,
                          Ui::tr("Failed to fetch programs")) {}

// The id is taken by value, so the coroutine owns it while suspended.
QCoro::Task<ProgramList> ProgramRepository::getPrograms(QString organizationId) const {
    co_return toRecords<Program>(co_await fetchForOrganization(std::move(organizationId)));
}

} // namespace tavrin
