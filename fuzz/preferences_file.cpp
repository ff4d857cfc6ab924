// The preference file as the terminal finds it at start-up, whatever it holds: the store
// loads it, and the session is read from it as every screen reads it. A file that is one
// JSON object within the depth limit is kept in place; anything else is set aside (never
// deleted) and the store starts empty.

#include "fuzz_check.h"

#include "helpers/utils.h"
#include "platform/http/json_reader.h"
#include "platform/preferences.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <stdexcept>

using namespace tavrin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    FUZZ_CHECK(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("preferences.json"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto document = json::tryParseJson(text);
    const bool readable = document && document->is_object();

    {
        Preferences store(path);
        FUZZ_CHECK(QFile::exists(path) == readable);
        if (!readable) {
            const QStringList kept = QDir(folder.path()).entryList(QDir::Files);
            FUZZ_CHECK(kept.size() == 1 && kept[0].startsWith("preferences.json.corrupt-"));
        }
        // Whatever the file held, the stored session reads (an odd feature map grants nothing).
        (void)SharedPrefsUtils::getUserProfileAndProgramData(store);
    }

    for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
        QFile::remove(folder.filePath(name));
    return 0;
}
