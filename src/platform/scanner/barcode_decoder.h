#pragma once

#include "platform/scanner/scan_result.h"

#include <optional>

class QImage;

namespace tavrin {

class MediaFrame;

// Reads one code from a picture. Only the symbologies printed on loyalty cards and
// tickets are searched for, so that camera noise is not taken for some rare format.
// Pure and thread-safe: the scanner calls it on its worker thread.
namespace BarcodeDecoder {

std::optional<ScanResult> decode(const MediaFrame& frame);
std::optional<ScanResult> decode(const QImage& image);

} // namespace BarcodeDecoder

} // namespace tavrin
