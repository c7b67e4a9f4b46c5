#include "platform/system/code_page_932.h"

#include <windows.h>

namespace tsubura {

namespace {

constexpr UINT kCodePage = 932;

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Whether the last byte of `bytes` starts a two-byte character that the next call completes.
bool endsInLeadByte(QByteArrayView bytes) {
    qsizetype i = 0;
    while (i < bytes.size()) {
        if (!isLeadByte(static_cast<unsigned char>(bytes[i]))) {
            ++i;
        } else if (i + 1 < bytes.size()) {
            i += 2;
        } else {
            return true;
        }
    }
    return false;
}

QString toUtf16(QByteArrayView bytes, DWORD flags, bool *ok) {
    if (bytes.isEmpty()) {
        *ok = true;
        return QString();
    }
    QString text(bytes.size(), Qt::Uninitialized);  // never more UTF-16 units than bytes
    const int n = ::MultiByteToWideChar(kCodePage, flags, bytes.data(), int(bytes.size()),
                                        reinterpret_cast<wchar_t *>(text.data()), int(text.size()));
    *ok = n > 0;
    text.resize(n > 0 ? n : 0);
    return text;
}

}  // namespace

struct CodePage932Decoder::State {
    bool stateless = false;
    bool error = false;
    QByteArray pending;  // a lead byte whose second byte comes with the next call
};

CodePage932Decoder::CodePage932Decoder(bool stateless) : state_(new State{stateless}) {}

CodePage932Decoder::~CodePage932Decoder() { delete state_; }

QString CodePage932Decoder::decode(QByteArrayView bytes) {
    QByteArray all = state_->pending + bytes.toByteArray();
    state_->pending.clear();
    if (!state_->stateless && endsInLeadByte(all)) {
        state_->pending = all.right(1);
        all.chop(1);
    }
    bool ok = false;
    QString text = toUtf16(all, MB_ERR_INVALID_CHARS, &ok);
    if (ok) return text;
    // Something has no character: decoded again with the table's stand-ins, and remembered.
    state_->error = true;
    return toUtf16(all, 0, &ok);
}

bool CodePage932Decoder::hasError() const { return state_->error; }

struct CodePage932Encoder::State {
    bool error = false;
};

CodePage932Encoder::CodePage932Encoder() : state_(new State) {}

CodePage932Encoder::~CodePage932Encoder() { delete state_; }

QByteArray CodePage932Encoder::encode(QStringView text) {
    if (text.isEmpty()) return QByteArray();
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);  // at most two bytes a UTF-16 unit
    BOOL usedDefault = FALSE;
    const int n = ::WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t *>(text.data()),
                                        int(text.size()), bytes.data(), int(bytes.size()), nullptr, &usedDefault);
    if (n <= 0 || usedDefault) state_->error = true;
    bytes.resize(n > 0 ? n : 0);
    return bytes;
}

bool CodePage932Encoder::hasError() const { return state_->error; }

}  // namespace tsubura
