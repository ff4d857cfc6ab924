#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace tavrin::test {

// A configuration file holding exactly `bytes` in `dir`; its path, or an empty string when it
// could not be written.
inline QString writeConfigFile(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("tavrin.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

} // namespace tavrin::test
