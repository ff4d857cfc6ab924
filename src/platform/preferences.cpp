/*
 * Keeps typed values in a map that is filled from a JSON file on construction and written back
 * whole on each save. The setters go through setAll, which changes the map and queues one save for
 * the next turn of the event loop. The flag savePending_ ties that queued save to flush and the
 * destructor, so that whichever runs first does the work. One store can be registered for the run
 * and is owned here.
 */
#include "platform/preferences.h"

#include "platform/http/json_reader.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace tavrin {

namespace {

std::unique_ptr<Preferences>& registeredPreferences() {
    static std::unique_ptr<Preferences> store;
    return store;
}

// An integer beyond the signed 64-bit range would wrap (18446744073709551615 to -1): it is
// left unread like a value of a type the store does not hold.
bool fitsInt64(const nlohmann::ordered_json& value) {
    // The library holds integers from 0 up as unsigned and negative ones as signed, so only the
    // unsigned kind can be too large: 9223372036854775807 passes, 9223372036854775808 does not.
    return !value.is_number_unsigned() ||
           value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<qint64>::max());
}

void printLine(const QString& line) {
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

} // namespace

Preferences::Preferences(QString filePath, QObject* parent)
    : QObject(parent), filePath_(std::move(filePath)) {
    load();
}

Preferences::~Preferences() {
    // The queued save dies with this object, so pending writes must go out here or be lost.
    if (savePending_) flush();
}

Preferences& Preferences::open() {
    if (auto* store = registered()) return *store;
    throw std::runtime_error("the preference store is not available");
}

Preferences* Preferences::registered() {
    return registeredPreferences().get();
}

void Preferences::registerInstance(std::unique_ptr<Preferences> store) {
    // Destroys the store registered before, which saves its pending writes; references obtained
    // from open() to that one end here.
    registeredPreferences() = std::move(store);
}

void Preferences::load() {
    QFile file(filePath_);
    // A missing file is no error: the store starts empty and prints nothing.
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly)) {
        printLine(
            QStringLiteral("preferences: cannot read %1: %2").arg(filePath_, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    try {
        const auto doc = json::parseJson(bytes, "stored preferences");
        if (!doc.is_object()) throw std::runtime_error("not a JSON object");
        // Fractions, nulls, arrays and objects match no branch and are skipped, so the next save
        // writes the file without them.
        for (const auto& [key, value] : doc.items()) {
            const QString k = QString::fromStdString(key);
            if (value.is_string())
                values_[k] = QString::fromStdString(value.get<std::string>());
            else if (value.is_boolean())
                values_[k] = value.get<bool>();
            else if (value.is_number_integer() && fitsInt64(value))
                values_[k] = value.get<qint64>();
        }
    } catch (const std::exception& e) {
        // Keep the unreadable file for inspection and start empty.
        values_.clear();
        // The UTC time down to the millisecond gives each kept file its own name, as QFile::rename
        // does not overwrite an existing one.
        const QString kept = filePath_ + ".corrupt-" +
                             QDateTime::currentDateTimeUtc().toString("yyyyMMddThhmmsszzz");
        QFile::rename(filePath_, kept);
        printLine(QStringLiteral("preferences: %1 is unreadable (%2); starting empty, kept as %3")
                      .arg(filePath_, QString::fromUtf8(e.what()), kept));
    }
}

std::optional<QString> Preferences::getString(const QString& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* v = std::get_if<QString>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<bool> Preferences::getBool(const QString& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // The stored type must match exactly: an integer 1 read as a boolean gives nullopt, just like
    // a missing key.
    if (const auto* v = std::get_if<bool>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<qint64> Preferences::getInt(const QString& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const auto* v = std::get_if<qint64>(&it->second)) return *v;
    return std::nullopt;
}

bool Preferences::contains(const QString& key) const {
    return values_.count(key) > 0;
}

void Preferences::setString(const QString& key, const QString& value) {
    setAll({{key, value}});
}
void Preferences::setBool(const QString& key, bool value) {
    setAll({{key, value}});
}
void Preferences::setInt(const QString& key, qint64 value) {
    setAll({{key, value}});
}

void Preferences::setAll(const Entries& entries) {
    // When a key occurs twice in the entries, the later value wins.
    for (const auto& [key, value] : entries)
        values_[key] = value;
    scheduleSave();
}

void Preferences::remove(const QString& key) {
    if (values_.erase(key) > 0) scheduleSave();
}

bool Preferences::removeAll() {
    values_.clear();
    return flush();
}

void Preferences::scheduleSave() {
    if (savePending_) return;
    savePending_ = true;
    // With `this` as context the call is dropped if the store is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // A flush or removeAll in the meantime has already saved and cleared the flag.
        if (savePending_) flush();
    });
}

bool Preferences::flush() {
    // Cleared before the write, so a failed save is not repeated until the next change or an
    // explicit flush.
    savePending_ = false;
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    // The map iterates in key order and ordered_json keeps insertion order, so the same values
    // give the same text.
    for (const auto& entry : values_) {
        // Not a structured binding: clang before 16 cannot capture one in a lambda.
        auto& slot = doc[entry.first.toStdString()];
        std::visit(
            [&slot](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, QString>)
                    slot = v.toStdString();
                else
                    slot = v;
            },
            entry.second);
    }
    const std::string text = doc.dump(2);

    QSaveFile file(filePath_);
    if (!file.open(QIODevice::WriteOnly)) {
        printLine(
            QStringLiteral("preferences: cannot write %1: %2").arg(filePath_, file.errorString()));
        return false;
    }
    // Set before the first byte is written, so the contents are at no time readable by other
    // users.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Only commit puts the new file in place of the old one; a short write or failed commit leaves
    // the old one.
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit()) {
        printLine(
            QStringLiteral("preferences: cannot write %1: %2").arg(filePath_, file.errorString()));
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace tavrin
