#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace tsubura {

// Code page 932 (windows-31j) through the system's converter, as QStringDecoder and QStringEncoder
// do it: ICU's table where Qt has it (Linux), Windows's own table on Windows, whose Qt has no ICU.

class CodePage932Decoder {
public:
    // Stateful: a character split between two calls is decoded whole. Stateless: each call stands
    // alone, and a character cut short at its end is an error.
    explicit CodePage932Decoder(bool stateless = false);
    ~CodePage932Decoder();
    CodePage932Decoder(const CodePage932Decoder &) = delete;
    CodePage932Decoder &operator=(const CodePage932Decoder &) = delete;

    // A byte sequence with no character becomes U+FFFD (or the system's stand-in) and is an error.
    QString decode(QByteArrayView bytes);
    bool hasError() const;

private:
    struct State;
    State *state_;
};

class CodePage932Encoder {
public:
    CodePage932Encoder();
    ~CodePage932Encoder();
    CodePage932Encoder(const CodePage932Encoder &) = delete;
    CodePage932Encoder &operator=(const CodePage932Encoder &) = delete;

    // A character the code page lacks is an error.
    QByteArray encode(QStringView text);
    bool hasError() const;

private:
    struct State;
    State *state_;
};

}  // namespace tsubura
