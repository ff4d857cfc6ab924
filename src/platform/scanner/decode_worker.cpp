#include "platform/scanner/decode_worker.h"

#include "platform/scanner/barcode_decoder.h"

void DecodeWorker::decode(const MediaFrame& frame, quint64 ticket) {
    Q_EMIT decoded(ticket, BarcodeDecoder::decode(frame));
}
