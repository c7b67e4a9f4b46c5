#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <stdexcept>

#include "shell/csv.h"

namespace tsubura::data_tool {

// The tool's own texts: English in the code, Japanese from its translation under a Japanese locale.
class DataTool {
    Q_DECLARE_TR_FUNCTIONS(DataTool)
};

// A usage mistake: the message goes to standard error with exit status 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
    explicit UsageError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// A missing file or unreadable data: one line on standard error, exit status 3.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
    explicit DataError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// Parses `arguments` (the words after the program's name) into `parser`. Throws UsageError
// naming an unknown option or one without its value.
void parseCommandLine(QCommandLineParser &parser, const QStringList &arguments);

// "--name value" options after the command word.
class Options {
public:
    Options(const QStringList &arguments, const QStringList &known);
    std::optional<QString> value(const QString &name) const;
    QString valueOr(const QString &name, const QString &fallback) const;
    int integer(const QString &name, int low, int high) const;  // required
    // --now YYYY-MM-DDTHH:MM:SS, or the clock.
    QDateTime now() const;

private:
    std::map<QString, QString> values_;
};

// --headings ja|en: the headings of a table the tool writes. Japanese unless English is asked for,
// which keeps the headings that scripts and sheets made before read.
enum class Headings { Japanese, English };
Headings headingsOption(const Options &options);

// Writes UTF-8 text to standard output.
void print(const QString &text);

// --encoding utf-8|cp932, or `fallback` when it is not given. Throws UsageError for another.
CsvEncoding csvEncodingOption(const Options &options, CsvEncoding fallback);

// Writes a CSV text to standard output: UTF-8 with a byte order mark, so spreadsheets read the
// names right, or cp932 without one. Throws DataError when cp932 cannot write a character.
void printCsv(const QString &text, CsvEncoding encoding);

}  // namespace tsubura::data_tool
