#pragma once

#include <QByteArray>

namespace devbackend {

// The reason phrase of a status line; "Status" for a code without one here. Shared by the
// reference backend and the tests' scripted backend, so both answer in the same words.
QByteArray reasonPhrase(int status);

} // namespace devbackend
