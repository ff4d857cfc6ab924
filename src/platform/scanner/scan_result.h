#pragma once

#include <QMetaType>
#include <QString>

// One code read from a frame: its text and the symbology it was printed in
// ("QRCode", "Code128", ...).
struct ScanResult {
    QString text;
    QString format;

    friend bool operator==(const ScanResult&, const ScanResult&) = default;
};

Q_DECLARE_METATYPE(ScanResult)
