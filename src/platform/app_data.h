#pragma once

#include <QString>

namespace tavrin {

// The per-user application-data folder (created when missing). Throws std::runtime_error
// when it cannot be found or created.
QString prepareAppDataFolder();

} // namespace tavrin
