/*
 * Fetches one organization's list with an authenticated GET and turns the JSON answer into
 * entries; the path prefix and failure text given at construction let the same code serve
 * different lists.
 */
#include "features/catalogue/catalogue_repository.h"

#include "constants/constants.h"
#include "platform/http/api_exception.h"
#include "platform/http/json_reader.h"

namespace tavrin {

CatalogueRepository::CatalogueRepository(QString baseUrl, QString pathPrefix,
                                         QString failureMessage)
    : baseUrl_(std::move(baseUrl)), pathPrefix_(std::move(pathPrefix)),
      failureMessage_(std::move(failureMessage)) {}

QString CatalogueRepository::organizationPath(const QString& organizationId) const {
    // Prefix "/events" and id "7" give "/events/organization/7".
    return pathPrefix_ + QStringLiteral("/organization/") + organizationId;
}

QCoro::Task<std::vector<CatalogueEntry>>
CatalogueRepository::fetchForOrganization(QString organizationId) const {
    const auto answer =
        co_await ApiRequest::get(baseUrl_, organizationPath(organizationId), 200, failureMessage_);
    co_return parseCatalogueEntries(answer);
}

} // namespace tavrin
