#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace tavrin {

// One element of an organization's list of programs or events, as the backend sends it.
struct CatalogueEntry {
    QString id;
    QString name;
};

// Reads a list answer: a JSON array of objects whose "id" and "name" are both JSON strings
// (other keys are ignored), in array order. Anything else fails the whole list, so a caller
// never sees a partial one. Throws ApiException with the parser's or the reader's text.
std::vector<CatalogueEntry> parseCatalogueEntries(const nlohmann::ordered_json& answer);
std::vector<CatalogueEntry> parseCatalogueEntries(const QByteArray& body);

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
