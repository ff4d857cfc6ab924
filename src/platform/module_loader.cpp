#include "platform/module_loader.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cstdio>
#include <mutex>

#include <dlfcn.h>

namespace tavrin {

const void* loadModule(const char* name, int version) {
    static std::mutex mutex;
    static QHash<QByteArray, const void*> loaded; // nullptr for a module that failed
    const std::lock_guard lock(mutex);
    const QByteArray key(name);
    if (const auto it = loaded.constFind(key); it != loaded.cend()) return *it;

    const void* table = nullptr;
    const QByteArray file = "libtavrin_" + key + ".so";
    // Only beside the program, by absolute path: installed, lib/<multiarch>/tavrin next to
    // bin/; in a build tree, modules/ next to the folder of the program, test or benchmark.
    // (The executable's run path would do, but a sanitizer's dlopen looks in its own instead.)
    QByteArray path;
    const QByteArray program =
        QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    const QByteArray programDir = program.left(program.lastIndexOf('/'));
    for (const char* folder : {"/../" TAVRIN_MODULE_INSTALL_DIR "/", "/../modules/"}) {
        if (QFile::exists(QFile::decodeName(programDir + folder + file))) {
            path = programDir + folder + file;
            break;
        }
    }
    if (path.isEmpty()) {
        std::fprintf(stderr, "module %s: %s is not installed beside %s\n", name, file.constData(),
                     program.constData());
    } else if (void* handle = dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL)) {
        using Entry = const void* (*)();
        const auto entry = reinterpret_cast<Entry>(dlsym(handle, "tavrin_module_api"));
        table = entry ? entry() : nullptr;
        if (!table)
            std::fprintf(stderr, "module %s: no entry point in %s\n", name, file.constData());
        else if (*static_cast<const int*>(table) != version) {
            std::fprintf(stderr, "module %s: version %d, expected %d\n", name,
                         *static_cast<const int*>(table), version);
            table = nullptr;
        }
    } else {
        std::fprintf(stderr, "module %s: %s\n", name, dlerror());
    }
    loaded.insert(key, table);
    return table;
}

} // namespace tavrin
