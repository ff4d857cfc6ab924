#pragma once

#include <QMetaType>
#include <QString>

namespace tavrin {

// One code read from a frame: its text and the symbology it was printed in
// ("QRCode", "Code128", ...). `isText` is false for a binary payload that is not UTF-8:
// `text` is then only a rendering of its bytes and is not to be used as a code.
struct ScanResult {
    QString text;
    QString format;
    bool isText = true;

    friend bool operator==(const ScanResult&, const ScanResult&) = default;
};

} // namespace tavrin

Q_DECLARE_METATYPE(tavrin::ScanResult)
