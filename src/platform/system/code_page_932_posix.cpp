/*
 * Wraps Qt's QStringDecoder and QStringEncoder for windows-31j behind heap-allocated State
 * structs, so the header needs no Qt converter types. The error flag and any partial character
 * carried between calls live in those converters.
 */
#include "platform/system/code_page_932.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace tsubura {

namespace {

constexpr const char *kCodePage = "windows-31j";

}  // namespace

struct CodePage932Decoder::State {
    QStringDecoder decoder;
};

CodePage932Decoder::CodePage932Decoder(bool stateless)
    : state_(new State{QStringDecoder(kCodePage, stateless ? QStringDecoder::Flag::Stateless : QStringDecoder::Flag::Default)}) {}

// Each object owns its State alone; copying is deleted, so it is deleted once.
CodePage932Decoder::~CodePage932Decoder() { delete state_; }

QString CodePage932Decoder::decode(QByteArrayView bytes) { return state_->decoder.decode(bytes); }

bool CodePage932Decoder::hasError() const { return state_->decoder.hasError(); }

struct CodePage932Encoder::State {
    QStringEncoder encoder{kCodePage};
};

CodePage932Encoder::CodePage932Encoder() : state_(new State) {}

CodePage932Encoder::~CodePage932Encoder() { delete state_; }

// A character outside the code page marks the encoder's error rather than stopping the conversion.
QByteArray CodePage932Encoder::encode(QStringView text) { return state_->encoder.encode(text); }

bool CodePage932Encoder::hasError() const { return state_->encoder.hasError(); }

}  // namespace tsubura
