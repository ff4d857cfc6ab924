// The installation's configuration file, whatever it holds: the reader accepts it or refuses
// it with one line, and never reads more than its bound. What it accepts obeys the rules of
// each key; a run with --backend refuses nothing that a run without it accepts, and takes the
// file's other lines alike.

#include "fuzz_check.h"

#include "platform/installation_settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

using namespace tavrin;

namespace {

bool isCountryCode(const QString& code) {
    return code.isEmpty() ||
           (code.size() == 2 && code == code.toUpper() && code[0].isLetter() && code[1].isLetter());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    FUZZ_CHECK(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("tavrin.conf"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    const QString option = QStringLiteral("https://trial.example.net");
    const InstallationSettings fromFile = readInstallationSettings(QString(), path, std::nullopt);
    const InstallationSettings withOption = readInstallationSettings(QString(), path, option);

    for (const InstallationSettings* resolved : {&fromFile, &withOption}) {
        if (resolved->ok()) {
            FUZZ_CHECK(qsizetype(size) <= kConfigFileMaxBytes);
            FUZZ_CHECK(resolved->origin.isEmpty() ||
                       backendOriginProblem(resolved->origin).isEmpty());
            FUZZ_CHECK(isCountryCode(resolved->country));
            FUZZ_CHECK(resolved->scannerKeyboard.isEmpty() ||
                       resolved->scannerKeyboard == QLatin1String("us") ||
                       resolved->scannerKeyboard == QLatin1String("as-typed"));
        } else {
            // One line on the console, about this file.
            FUZZ_CHECK(resolved->error.startsWith(QLatin1String("tavrin: ")));
            FUZZ_CHECK(!resolved->error.contains(u'\n'));
            FUZZ_CHECK(resolved->errorFile == path);
            FUZZ_CHECK(resolved->error.contains(path));
            FUZZ_CHECK(resolved->errorLine >= 0);
            FUZZ_CHECK(resolved->errorLineText.size() <= kConfigLineMaxBytes);
        }
    }
    if (fromFile.ok()) {
        FUZZ_CHECK(withOption.ok());
        FUZZ_CHECK(withOption.origin == option);
        FUZZ_CHECK(withOption.camera == fromFile.camera);
        FUZZ_CHECK(withOption.scannerKeyboard == fromFile.scannerKeyboard);
        FUZZ_CHECK(withOption.country == fromFile.country);
        FUZZ_CHECK(withOption.fullscreen == fromFile.fullscreen);
    }
    return 0;
}
