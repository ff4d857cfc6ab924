#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace tavrin {

// Typed, persistent key-value store (text, boolean, integer).
//
// Reads come from memory and always see the latest write of the run. Writes update memory
// at once and are saved on the next turn of the event loop (several writes of one turn land
// in one save); the file is replaced atomically, mode 0600, so a crash or a full disk never
// leaves a half-written file. A save that fails prints one line and the values still serve
// the rest of the run.
class Preferences : public QObject {
    Q_OBJECT
  public:
    using Value = std::variant<QString, bool, qint64>;
    using Entries = std::vector<std::pair<QString, Value>>;

    explicit Preferences(QString filePath, QObject* parent = nullptr);
    ~Preferences() override;

    // The store registered for this run; throws std::runtime_error when none was.
    static Preferences& open();
    static Preferences* registered();
    static void registerInstance(std::unique_ptr<Preferences> store);

    std::optional<QString> getString(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    bool contains(const QString& key) const;

    void setString(const QString& key, const QString& value);
    void setBool(const QString& key, bool value);
    void setInt(const QString& key, qint64 value);
    // All entries land in the same save: a crash never leaves half of them stored.
    void setAll(const Entries& entries);

    void remove(const QString& key);
    // Removes every key and saves at once; returns whether the empty file reached the disk.
    bool removeAll();

    // Saves pending writes now; returns false when the file could not be written.
    bool flush();

    const QString& filePath() const { return filePath_; }

  private:
    void load();
    void scheduleSave();

    QString filePath_;
    std::map<QString, Value> values_;
    bool savePending_ = false;
};

} // namespace tavrin
