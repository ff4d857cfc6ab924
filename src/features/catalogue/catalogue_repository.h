#pragma once

#include "features/catalogue/models/catalogue_entry.h"

#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace tavrin {

// The shared half of ProgramRepository and EventRepository: an authenticated GET of
// baseUrl + pathPrefix + "/organization/" + organizationId, status 200 required, the body
// read by parseCatalogueEntries. Stateless; the two clients differ only in the path prefix,
// the failure message and the record type they hand out.
class CatalogueRepository {
  public:
    CatalogueRepository(QString baseUrl, QString pathPrefix, QString failureMessage);
    virtual ~CatalogueRepository() = default;

    QString organizationPath(const QString& organizationId) const;

  protected:
    // Throws ApiException: failureMessage on any status but 200, the HTTP client's text on a
    // transport failure, the parser's text on a body of the wrong shape.
    QCoro::Task<std::vector<CatalogueEntry>> fetchForOrganization(QString organizationId) const;

    template <typename Record>
    static std::vector<std::shared_ptr<const Record>>
    toRecords(std::vector<CatalogueEntry> entries) {
        std::vector<std::shared_ptr<const Record>> records;
        records.reserve(entries.size());
        for (auto& e : entries)
            records.push_back(
                std::make_shared<const Record>(Record{std::move(e.id), std::move(e.name)}));
        return records;
    }

  private:
    QString baseUrl_;
    QString pathPrefix_;
    QString failureMessage_;
};

} // namespace tavrin
