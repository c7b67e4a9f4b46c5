/*
 * Helpers shared by the tests: scoped environment variables, and temporary folders with file
 * reading and writing. On POSIX they can also switch to another account, either in a forked child
 * or for the life of an object. Further helpers set a save hook that fails one replacement step,
 * list folder contents, simulate a held key, and build an installation tree or a SharedState
 * filled with roster figures. The scoped helpers undo in their destructors what their constructors
 * changed, so a test keeps them alive exactly as long as the change should last.
 */
#include "test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#ifndef _WIN32
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "shell/shared_state.h"
#include "shell/text_file.h"
#include "store/results_store.h"

#include <gtest/gtest.h>

namespace tsubura::test {

// The old value and whether it was set are captured before any change. A null value unsets the
// variable, while an empty non-null value sets it to empty.
ScopedEnvironment::ScopedEnvironment(const char *name, const QString &value)
    : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name)) {
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, QFile::encodeName(value));
}

// A variable that was unset before is unset again rather than left empty.
ScopedEnvironment::~ScopedEnvironment() {
    if (had_)
        qputenv(name_, old_);
    else
        qunsetenv(name_);
}

// Throwing stops the test instead of letting it write into an unusable path.
TempDir::TempDir() {
    if (!dir_.isValid()) throw std::runtime_error("cannot create a temporary folder");
}

// The path ends with a slash so callers can append a name directly.
QString TempDir::path() const { return dir_.path() + QLatin1Char('/'); }

void TempDir::writeText(const QString &name, const QStringList &lines) const {
    QString text;
    for (const QString &line : lines) text += line + QStringLiteral("\r\n");
    const auto bytes = encodeWindows31j(text);
    // A single unencodable character aborts the whole write, so no partial file is left.
    if (!bytes) throw std::runtime_error("text not representable in windows-31j");
    writeBytes(name, *bytes);
}

void TempDir::writeBytes(const QString &name, const QByteArray &bytes) const {
    const QString full = file(name);
    // Parent folders are made first, so names such as "data/..." work in a fresh folder. A short
    // write throws.
    QDir().mkpath(QFileInfo(full).path());
    QFile f(full);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QByteArray TempDir::readBytes(const QString &name) const {
    QFile f(file(name));
    // A missing or unreadable file reads as empty, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

#ifndef _WIN32
bool becomeAccount(const Account &account, mode_t umaskBits) {
    ::umask(umaskBits);
    // Groups and gid are changed before uid, because once the uid is no longer root the process
    // may not change them.
    return ::setgroups(account.groups.size(), account.groups.data()) == 0 && ::setgid(account.gid) == 0 &&
           ::setuid(account.uid) == 0;
}

int runAs(const Account &account, mode_t umaskBits, const std::function<int()> &work) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    // The child exits with the work's result, or with 99 if the switch failed. Only the parent's
    // account is untouched.
    if (child == 0) ::_exit(becomeAccount(account, umaskBits) ? work() : 99);
    int status = 0;
    // Returns -1 if the fork failed or the child did not exit normally. Otherwise it returns the
    // child's exit status, which keeps only the low 8 bits of the work's result.
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

AsUser::AsUser(uid_t uid) {
    // The saved uid stays 0, so the destructor can return to root.
    if (::setresuid(uid, uid, 0) != 0) throw std::runtime_error("cannot switch the user");
}

AsUser::AsUser(const Account &account, mode_t umaskBits) : gid_(::getgid()), account_(true) {
    // The first call only counts the groups. The second fills them, and its answer trims the
    // vector again.
    groups_.resize(std::size_t(std::max(::getgroups(0, nullptr), 0)));
    groups_.resize(std::size_t(std::max(::getgroups(int(groups_.size()), groups_.data()), 0)));
    umask_ = ::umask(umaskBits);
    if (::setgroups(account.groups.size(), account.groups.data()) != 0 || ::setresgid(account.gid, account.gid, 0) != 0 ||
        ::setresuid(account.uid, account.uid, 0) != 0)
        throw std::runtime_error("cannot switch to the account");
}

// The uid goes back to root first, because restoring the gid and groups needs root.
AsUser::~AsUser() {
    // Every later test would run as the wrong account.
    if (::setresuid(0, 0, 0) != 0) std::abort();
    // The uid-only constructor changed nothing else, so there is nothing more to restore.
    if (!account_) return;
    if (::setresgid(gid_, gid_, gid_) != 0 || ::setgroups(groups_.size(), groups_.data()) != 0) std::abort();
    ::umask(umask_);
}
#endif

FailingSaves::FailingSaves(ReplacementStep step, int errnum) {
    // The hook answers errnum only when the reached step is the chosen one, and 0 at every other
    // step.
    setSaveHookForTests([step, errnum](ReplacementStep reached) { return reached == step ? errnum : 0; });
}

FailingSaves::~FailingSaves() { setSaveHookForTests({}); }

QStringList folderEntries(const QString &folder) {
    // Includes hidden and system entries but not . and .., sorted by name.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

std::map<QString, QByteArray> filesBelow(const QString &folder) {
    std::map<QString, QByteArray> files;
    // Keyed by full path. An unreadable file fails the test but still gets an entry.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        files[path] = file.readAll();
    }
    return files;
}

void holdKey(QWidget *widget, Qt::Key key, const QString &text, int repeats) {
    // One press, then `repeats` release-and-press pairs flagged as auto-repeat, then a final real
    // release.
    QTest::simulateEvent(widget, true, key, Qt::NoModifier, text, false);
    for (int i = 0; i < repeats; ++i) {
        QTest::simulateEvent(widget, false, key, Qt::NoModifier, text, true);
        QTest::simulateEvent(widget, true, key, Qt::NoModifier, text, true);
    }
    QTest::simulateEvent(widget, false, key, Qt::NoModifier, text, false);
}

void writeNullAlsaConfiguration(const TempDir &home) {
    // Points the default ALSA PCM of this home at a null device.
    home.writeBytes(QStringLiteral(".asoundrc"), "pcm.!default { type null }\n");
}

QString writeInstallation(const TempDir &dir) {
    QDir().mkpath(dir.file(QStringLiteral("ツブラ")));
    dir.writeText(QStringLiteral("パスデータ.txt"),
                  {dir.file(QStringLiteral("data/")), QStringLiteral("2,3,4,5,6,7,8,9,10")});
    dir.writeText(QStringLiteral("data/共通データ.txt"),
                  {QStringLiteral("4"), QStringLiteral("12345さくら教室"), QStringLiteral("0"), QStringLiteral("0"),
                   QStringLiteral("0"), QStringLiteral("0123"), QStringLiteral("0,0,0,0")});
    dir.writeText(QStringLiteral("data/新名簿.txt"), {});
    dir.writeText(QStringLiteral("data/ツブラ/タイム回数データ.txt"),
                  {QStringLiteral("目標Time,最低Time,ｸﾘｱﾎﾟｲﾝﾄ,ｸﾘｱ回数,ﾎﾟｲﾝﾄ倍率,禁回,禁点,判期間,禁期間,,,"),
                   QStringLiteral("20,30,100,10,1,20,0,7,1,,,"), QStringLiteral("30,45,200,10,1.5,0,300,14,1,,,"),
                   QStringLiteral("40,60,300,10,2,0,0,30,7,,,")});
    dir.writeText(QStringLiteral("data/音フォルダ/新音ファイル.txt"),
                  {QStringLiteral("正解音2,maru1,maru2,*"), QStringLiteral("間違い音2,batu1,*")});
    // Returns the program folder under the temporary folder, with a trailing slash.
    return dir.file(QStringLiteral("ツブラ/"));
}

void setPlainCriteria(SharedState &state) {
    // Levels 1 to 7 all get the same criteria.
    for (int level = 1; level <= 7; ++level) {
        LevelCriteria &c = state.criteria[std::size_t(level)];
        c.targetTime = 20;
        c.pointMultiplier = 1.0f;
        c.recentDays = Value(7.0);
        c.overuseDays = Value(3.0);
    }
}

std::unique_ptr<SharedState> rosterWithFigures(int schoolYear, int level, const std::vector<RankedStudent> &students) {
    auto state = std::make_unique<SharedState>();
    state->schoolYear = schoolYear;
    state->bestTime.fill(kNoTime);
    int position = 0;
    for (const RankedStudent &s : students) {
        // Roster positions count from 1 in the order given. The other arrays and the figures are
        // indexed by student number.
        state->rosterNumbers[std::size_t(++position)] = s.number;
        state->rosterNames[std::size_t(s.number)] = fixedField(QString::fromUtf8(s.name));
        state->rosterBirthYears[std::size_t(s.number)] = std::int16_t(s.birthYear);
        state->bestTime(level, s.number) = s.best;
        state->todayPoints(level, s.number) = s.today;
        state->totalPoints(level, s.number) = s.total;
    }
    state->rosterCount = position;
    return state;
}

std::vector<ResultRecord> storedRecords(const SharedState &state) {
    ResultsSnapshot snapshot;
    // Reads up to the newest 100 records, and any read error fails the test.
    EXPECT_FALSE(ResultsStore(state.folders, {OpenMode::MustExist, sleepingPause()}).readNewest(100, &snapshot));
    return snapshot.records;
}

std::string tabWalk(QWidget &window) {
    QStringList names;
    QWidget *first = window.focusWidget();
    if (!first) return std::string();
    QWidget *at = first;
    do {
        names << at->objectName();
        QTest::keyClick(at, Qt::Key_Tab);
        at = window.focusWidget();
    } while (at && at != first && names.size() < 60);
    return names.join(QLatin1Char(' ')).toStdString();
}

}  // namespace tsubura::test
