#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "store/file_replacement.h"
#include "store/result_record.h"

class QWidget;

namespace tsubura {
struct SharedState;
}

namespace tsubura::test {

// Sets an environment variable for one scope; a null value unsets it.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char *name, const QString &value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    const char *name_;
    QByteArray old_;
    bool had_;
};

// A throw-away folder for one test.
class TempDir {
public:
    TempDir();
    // Folder path with a trailing "/".
    QString path() const;
    QString file(const QString &name) const { return path() + name; }
    // Writes lines as windows-31j with CR LF, creating parent folders.
    void writeText(const QString &name, const QStringList &lines) const;
    void writeBytes(const QString &name, const QByteArray &bytes) const;
    QByteArray readBytes(const QString &name) const;

private:
    QTemporaryDir dir_;
};

#ifndef _WIN32
// Another login of the PC: its user, its primary group and its other groups.
struct Account {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;
};

// Becomes the account for good, with this umask; for a child process. False when the system refused.
bool becomeAccount(const Account &account, mode_t umaskBits);

// Runs `work` in a child process as the account; its result, or -1 when the child failed.
int runAs(const Account &account, mode_t umaskBits, const std::function<int()> &work);

// The rest of a scope runs with the real and effective user of `uid` (and, given an account, its
// groups and this umask), for what the process does as that login; the saved user stays root, so
// the end of the scope switches back. Root only.
class AsUser {
public:
    explicit AsUser(uid_t uid);
    AsUser(const Account &account, mode_t umaskBits);
    ~AsUser();
    AsUser(const AsUser &) = delete;
    AsUser &operator=(const AsUser &) = delete;

private:
    std::vector<gid_t> groups_;
    gid_t gid_ = 0;
    mode_t umask_ = 0;
    bool account_ = false;
};
#endif

// While it lives, every saveFile fails at `step` with `errnum`, as a full disk or a failing
// share would make it.
class FailingSaves {
public:
    FailingSaves(ReplacementStep step, int errnum);
    ~FailingSaves();
    FailingSaves(const FailingSaves &) = delete;
    FailingSaves &operator=(const FailingSaves &) = delete;
};

// The names in a folder, "." and ".." left out: what a failed save must not leave behind.
QStringList folderEntries(const QString &folder);
// Every file below a folder with its bytes.
std::map<QString, QByteArray> filesBelow(const QString &folder);

// A HOME for PortAudio's ALSA backend whose default device is the null plugin: a sound output
// on a machine without a sound card.
void writeNullAlsaConfiguration(const TempDir &home);

// A key held down on `widget`: pressed, `repeats` auto-repeated releases and presses as the
// keyboard sends them, then let go.
void holdKey(QWidget *widget, Qt::Key key, const QString &text, int repeats);

// A small installation in `dir`: program folder "ツブラ/", data root "data/" with the common data
// file, an empty roster, a criteria table of three levels and a sound configuration.
// Returns the program folder (ending with "/").
QString writeInstallation(const TempDir &dir);

// Levels 1 to 7 with target time 20, multiplier 1, a 7-day recent period and a 3-day over-use period.
void setPlainCriteria(SharedState &state);

// A student of a ranking: roster entry and the aggregation's figures on one level.
struct RankedStudent {
    int number;
    const char *name;
    int birthYear;
    std::int32_t best = 99999;  // no run
    std::int32_t today = 0;
    std::int32_t total = 0;
};

// A roster in the given order as the loader leaves it (names in 20-character fields), with the
// best times and points of `level` of each student, every other best time 99999.
std::unique_ptr<SharedState> rosterWithFigures(int schoolYear, int level, const std::vector<RankedStudent> &students);

// The first 100 records of the state's results file.
std::vector<ResultRecord> storedRecords(const SharedState &state);

// The object names of the controls Tab goes through in `window`, from its focused control round to
// it again (at most 60 steps), with a space between them.
std::string tabWalk(QWidget &window);

}  // namespace tsubura::test
