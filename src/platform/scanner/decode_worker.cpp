#include "platform/scanner/decode_worker.h"

#include "platform/scanner/barcode_decoder.h"

namespace tavrin {

void DecodeWorker::decode(const MediaFrame& frame, quint64 ticket) {
    Q_EMIT decoded(ticket, BarcodeDecoder::decode(frame));
}

} // namespace tavrin
