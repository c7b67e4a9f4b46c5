/*
 * Converts the school's windows-31j text to and from Unicode through the code page 932 decoder and
 * encoder. Three control bytes are passed through by hand so that they keep their own values. File
 * reading and writing are built on top of this. Reading decodes the whole file at once. Writing
 * joins the lines with CR LF, encodes them, and hands the bytes to saveFile.
 */
#include "shell/text_file.h"

#include <QFile>

#include "platform/system/code_page_932.h"
#include "store/file_replacement.h"

namespace tsubura {

namespace {

// The converter's table swaps three control bytes (0x1A → U+001C, 0x1C → U+007F, 0x7F → U+001A);
// Microsoft's table keeps them as themselves, and a DOS end-of-file mark must stay one.
bool isSwappedControl(char16_t c) { return c == 0x1A || c == 0x1C || c == 0x7F; }

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// Input methods give these characters where Shift-JIS has their full-width forms.
char16_t codePageForm(char16_t c) {
    switch (c) {
    case 0x301C: return 0xFF5E;  // 〜 → ～
    case 0x2212: return 0xFF0D;  // − → －
    case 0x2016: return 0x2225;  // ‖ → ∥
    case 0x00A2: return 0xFFE0;  // ¢ → ￠
    case 0x00A3: return 0xFFE1;  // £ → ￡
    case 0x00AC: return 0xFFE2;  // ¬ → ￢
    default: return c;
    }
}

}  // namespace

QString decodeWindows31j(const QByteArray &bytes) {
    CodePage932Decoder decoder;
    QString text;
    text.reserve(bytes.size());
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (isLeadByte(b)) {
            // A lead byte and its trail byte are stepped over together, so a trail byte is never
            // taken for one of the swapped controls.
            i += 2;
        } else if (isSwappedControl(b)) {
            // The bytes gathered since start are decoded first, so the control lands after them in
            // order: bytes a, 0x1A, b give decode(a), U+001A, then decode(b).
            text += decoder.decode(QByteArrayView(bytes).sliced(start, i - start));
            text += QChar(char16_t(b));
            start = ++i;
        } else {
            ++i;
        }
    }
    text += decoder.decode(QByteArrayView(bytes).sliced(start));
    return text;
}

std::optional<QByteArray> encodeWindows31j(const QString &text) {
    CodePage932Encoder encoder;
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    QString run;
    // flush must run before each control byte is appended and once at the end; otherwise the runs
    // would come out of order or be dropped.
    const auto flush = [&] {
        bytes += encoder.encode(run);
        run.clear();
    };
    for (const QChar c : text) {
        if (isSwappedControl(c.unicode())) {
            flush();
            bytes += char(c.unicode());
        } else {
            // Every other character is first mapped to its code page form, so 〜 (U+301C) is
            // encoded as ～ (U+FF5E).
            run += QChar(codePageForm(c.unicode()));
        }
    }
    flush();
    // The encoder's error is checked once, after every run has been encoded; the whole text is
    // then refused, not a part of it.
    if (encoder.hasError()) return std::nullopt;
    return bytes;
}

std::optional<QString> readTextFile(const QString &path, FileError *error) {
    QFile file(path);
    // Existence is tested before opening, so a missing file gets its own message and number, apart
    // from a file that exists but will not open.
    if (!file.exists()) {
        *error = {path, QStringLiteral("ファイルがありません"), 53};
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *error = {path, QStringLiteral("ファイルを開けません: ") + file.errorString(), 75};
        return std::nullopt;
    }
    return decodeWindows31j(file.readAll());
}

bool writeTextFile(const QString &path, const QStringList &lines, FileError *error) {
    QString text;
    // Each line, the last included, gets CR LF: {"a","b"} becomes "a\r\nb\r\n", and an empty list
    // gives an empty file.
    for (const QString &line : lines) text += line + QStringLiteral("\r\n");
    const std::optional<QByteArray> bytes = encodeWindows31j(text);
    if (!bytes) {
        *error = {path, QStringLiteral("Shift-JIS で書けない文字があります"), 0};
        return false;
    }
    if (const std::optional<SystemError> failure = saveFile(path, *bytes)) {
        *error = {path, QStringLiteral("書き込めません: ") + failure->description, failure->number};
        return false;
    }
    return true;
}

}  // namespace tsubura
