#include "features/catalogue/catalogue_repository.h"

#include "constants/constants.h"
#include "platform/http/api_exception.h"
#include "platform/http/http_client.h"

#include <nlohmann/json.hpp>

#include <QUrl>

#include <string>

namespace tavrin {

namespace {

QString textMember(const nlohmann::ordered_json& element, const char* key, std::size_t index) {
    const auto it = element.find(key);
    if (it == element.end() || !it->is_string())
        throw ApiException(QStringLiteral("list element %1: \"%2\" is missing or not a string")
                               .arg(index)
                               .arg(QLatin1String(key)));
    return QString::fromStdString(it->get_ref<const std::string&>());
}

} // namespace

std::vector<CatalogueEntry> parseCatalogueEntries(const QByteArray& body) {
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(body.begin(), body.end());
    } catch (const nlohmann::json::exception& e) {
        throw ApiException(QString::fromUtf8(e.what()));
    }
    if (!json.is_array()) throw ApiException(QStringLiteral("list answer is not a JSON array"));
    std::vector<CatalogueEntry> entries;
    entries.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto& element = json[i];
        if (!element.is_object())
            throw ApiException(QStringLiteral("list element %1 is not an object").arg(i));
        entries.push_back({textMember(element, "id", i), textMember(element, "name", i)});
    }
    return entries;
}

CatalogueRepository::CatalogueRepository(QString baseUrl, QString pathPrefix,
                                         QString failureMessage)
    : baseUrl_(std::move(baseUrl)), pathPrefix_(std::move(pathPrefix)),
      failureMessage_(std::move(failureMessage)) {}

QString CatalogueRepository::organizationUrl(const QString& organizationId) const {
    return baseUrl_ + pathPrefix_ + QStringLiteral("/organization/") + organizationId;
}

QCoro::Task<std::vector<CatalogueEntry>>
CatalogueRepository::fetchForOrganization(QString organizationId) const {
    // Everything the request needs is copied into the frame before the first suspension.
    const QUrl url(organizationUrl(organizationId));
    const QString failure = failureMessage_;
    auto headers = co_await ApiConstants::buildAuthHeaders();
    const HttpResponse response = co_await httpGet(url, std::move(headers));
    if (response.status != 200) throw ApiException(failure);
    co_return parseCatalogueEntries(response.body);
}

} // namespace tavrin
