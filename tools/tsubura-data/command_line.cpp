/*
 * Turns the words after a command into Options and provides the output helpers the commands share.
 * Options registers each known long name, minus its dashes, as an option with a value and parses
 * through parseCommandLine. It rejects positional words and keeps only the options that were
 * given, keyed by their full names. The typed readers then convert values, throwing UsageError for
 * bad input and DataError for text that cp932 cannot encode.
 */
#include "command_line.h"

#include <cstdio>

#include "platform/system/console_text.h"
#include "shell/text_file.h"

namespace tsubura::data_tool {

void parseCommandLine(QCommandLineParser &parser, const QStringList &arguments) {
    // QCommandLineParser expects the program name as its first word, so one is put before the
    // arguments.
    if (parser.parse(QStringList{QStringLiteral("tsubura-data")} + arguments)) return;
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty())
        throw UsageError(DataTool::tr("unknown option: %1")
                             .arg((unknown[0].size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + unknown[0]));
    // A missing value can only be that of the last word.
    const QString last = arguments.isEmpty() ? QString() : arguments.last();
    // For example, arguments ending in "--student" lack that option's value, so the message names
    // it. A last word like "--student=" holds "=", so it falls through to the parser's own text.
    if (last.startsWith(QLatin1Char('-')) && !last.contains(QLatin1Char('=')))
        throw UsageError(DataTool::tr("option %1 needs a value").arg(last));
    throw UsageError(parser.errorText());
}

Options::Options(const QStringList &arguments, const QStringList &known) {
    QCommandLineParser parser;
    // name.mid(2) drops the leading "--", so "--now" registers as "now"; every option takes a
    // value, and none is a flag.
    for (const QString &name : known) parser.addOption(QCommandLineOption(name.mid(2), QString(), QStringLiteral("value")));
    parseCommandLine(parser, arguments);
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(DataTool::tr("unknown option: %1").arg(parser.positionalArguments().first()));
    // Only options actually given are stored, so value() tells an absent option from one given an
    // empty value.
    for (const QString &name : known)
        if (parser.isSet(name.mid(2))) values_[name] = parser.value(name.mid(2));
}

std::optional<QString> Options::value(const QString &name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

QString Options::valueOr(const QString &name, const QString &fallback) const { return value(name).value_or(fallback); }

int Options::integer(const QString &name, int low, int high) const {
    const std::optional<QString> text = value(name);
    if (!text) throw UsageError(DataTool::tr("%1 is required").arg(name));
    bool ok = false;
    // toInt fails on empty, non-numeric or out-of-int text. That failure and a number outside
    // low..high give the same message, e.g. "36" against 1..35.
    const int number = text->toInt(&ok);
    if (!ok || number < low || number > high)
        throw UsageError(DataTool::tr("%1 must be a whole number from %2 to %3").arg(name).arg(low).arg(high));
    return number;
}

QDateTime Options::now() const {
    const std::optional<QString> text = value(QStringLiteral("--now"));
    if (!text) return QDateTime::currentDateTime();
    // Seconds are required; a value without them does not match the format and is rejected.
    const QDateTime moment = QDateTime::fromString(*text, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!moment.isValid()) throw UsageError(DataTool::tr("--now must be YYYY-MM-DDTHH:MM:SS, not %1").arg(*text));
    return moment;
}

void print(const QString &text) { writeText(stdout, text); }

CsvEncoding csvEncodingOption(const Options &options, CsvEncoding fallback) {
    const std::optional<QString> encoding = options.value(QStringLiteral("--encoding"));
    if (!encoding) return fallback;
    if (*encoding == QStringLiteral("utf-8")) return CsvEncoding::Utf8;
    if (*encoding == QStringLiteral("cp932")) return CsvEncoding::Cp932;
    throw UsageError(DataTool::tr("--encoding must be utf-8 or cp932"));
}

Headings headingsOption(const Options &options) {
    const std::optional<QString> headings = options.value(QStringLiteral("--headings"));
    if (!headings || *headings == QStringLiteral("ja")) return Headings::Japanese;
    if (*headings == QStringLiteral("en")) return Headings::English;
    throw UsageError(DataTool::tr("--headings must be ja or en"));
}

void printCsv(const QString &text, CsvEncoding encoding) {
    if (encoding != CsvEncoding::Cp932) {
        // The byte order mark is prepended as a character and encoded with the rest of the text by
        // print.
        print(QChar(QChar::ByteOrderMark) + text);
        return;
    }
    const std::optional<QByteArray> bytes = encodeWindows31j(text);
    // An empty result means some character has no cp932 form; the whole output is refused rather
    // than written partly.
    if (!bytes) throw DataError(DataTool::tr("the data hold characters that cp932 cannot write; use --encoding utf-8"));
    std::fwrite(bytes->constData(), 1, std::size_t(bytes->size()), stdout);
}

}  // namespace tsubura::data_tool
