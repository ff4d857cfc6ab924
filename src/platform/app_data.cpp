/*
 * Finds the per-user data folder, creates it if needed and returns its path, or throws.
 */
#include "platform/app_data.h"

#include <QDir>
#include <QStandardPaths>

#include <stdexcept>

namespace tavrin {

QString prepareAppDataFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty()) throw std::runtime_error("no per-user application-data location");
    // mkpath makes missing parents too and succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) throw std::runtime_error(("cannot create " + folder).toStdString());
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return folder;
}

} // namespace tavrin
