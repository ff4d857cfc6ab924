/*
 * Converts a list answer into entries, checking the elements in order; the byte overload parses
 * the text first and then goes through the same checks.
 */
#include "features/catalogue/models/catalogue_entry.h"

#include "platform/http/api_exception.h"
#include "platform/http/json_reader.h"

namespace tavrin {

std::vector<CatalogueEntry> parseCatalogueEntries(const nlohmann::ordered_json& answer) {
    const auto& list = json::asArray(answer, "list answer");
    std::vector<CatalogueEntry> entries;
    entries.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& element = list[i];
        try {
            json::asObject(element, "element");
            entries.push_back(
                {json::requireString(element, "id"), json::requireString(element, "name")});
        } catch (const ApiException& e) {
            // The position counts from 0, so a bad second element reads "list element 1: ...". The
            // message is inserted last, so a "%1" inside it stays as it is.
            throw ApiException(QStringLiteral("list element %1: %2").arg(i).arg(e.message()));
        }
    }
    return entries;
}

std::vector<CatalogueEntry> parseCatalogueEntries(const QByteArray& body) {
    return parseCatalogueEntries(json::parseJson(body, "list answer"));
}

} // namespace tavrin
