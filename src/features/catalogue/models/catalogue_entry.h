#pragma once

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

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

} // namespace tavrin
