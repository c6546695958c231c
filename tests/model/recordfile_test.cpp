// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/recordfile.h"
#include "support/files.h"
#include "support/specialfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QByteArray Record = QByteArray::fromHex("0101000000000000ffffff00ffffff00000000000000000007c000000");
// Must differ from Record, so that an untouched file can be told from a replaced one.
const QByteArray Earlier("an earlier record of the same size.");

// Gives every test a temporary folder of its own, which is deleted with the fixture, and turns
// names in it into full paths.
class RecordFile : public ::testing::Test {
protected:
    QString Path(const QString &name) const { return dir.filePath(name); }

    // What stands at every name of the folder and of its subfolder.
    std::map<QString, QString> Everything() const
    {
        // Maps each name to a description of what stands there. Comparing a map taken before with
        // one taken after shows an entry added, removed or changed in a single check.
        std::map<QString, QString> seen;
        for (const QString &folder : {QString(), QStringLiteral("sub")})
            for (const QString &name : NamesIn(dir.filePath(folder))) {
                // The empty folder name stands for the top folder. Entries of the subfolder get
                // the prefix "sub/", so equal names in both places do not overwrite each other in
                // the map.
                const QString path = folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
                seen[path] = Describe(Path(path));
            }
        return seen;
    }

    QTemporaryDir dir;
};

// --- Where a write may go ----------------------------------------------------

// In a folder with a subfolder "sub": makes what stands at the path written to
// and returns that path, or an empty one when this machine cannot make it.
using Maker = QString (*)(const QDir &folder);

// Holds a function rather than a path, because the temporary folder exists only once the test
// runs.
struct SpecialCase {
    const char *name;
    Maker make;
};
// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// struct.
void PrintTo(const SpecialCase &c, std::ostream *out) { *out << c.name; }

QString PipeAt(const QDir &folder, const char *name)
{
    MakePipe(folder.filePath(QString::fromLatin1(name)));
    return folder.filePath(QString::fromLatin1(name));
}

// The target is stored as given. The system resolves a relative one from the folder that holds the
// link, not from the working directory.
QString LinkAt(const QDir &folder, const char *name, const QString &target)
{
    MakeLink(folder.filePath(QString::fromLatin1(name)), target);
    return folder.filePath(QString::fromLatin1(name));
}

class SpecialTarget : public RecordFile, public ::testing::WithParamInterface<SpecialCase> {};

// The subfolder has to exist before the maker runs, as several makers put their pipe, device or
// link in it.
TEST_P(SpecialTarget, IsRefusedAndLeftAlone)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString path = GetParam().make(QDir(dir.path()));
    if (path.isEmpty())
        GTEST_SKIP() << "device nodes can only be made as root (mknod); run as root to cover this case";
    // Taken after the target is made and before the write, so any difference later comes from the
    // write alone.
    const std::map<QString, QString> before = Everything();

    EXPECT_FALSE(WriteRecordFile(path, Record));
    EXPECT_EQ(Everything(), before) << "nothing replaced, nothing left beside it";
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer
// Maker.
INSTANTIATE_TEST_SUITE_P(
    Targets, SpecialTarget,
    ::testing::Values(SpecialCase{"Pipe", [](const QDir &d) { return PipeAt(d, "game.sav"); }},
                      SpecialCase{"LinkToAPipe",
                                  [](const QDir &d) {
                                      PipeAt(d, "sub/pipe");
                                      return LinkAt(d, "game.sav", QStringLiteral("sub/pipe"));
                                  }},
                      SpecialCase{"ChainOfLinksToAPipe",
                                  [](const QDir &d) {
                                      PipeAt(d, "sub/pipe");
                                      // The link lies in "sub", so "pipe" leads to sub/pipe. The
                                      // whole chain is game.sav, sub/link, sub/pipe: an absolute
                                      // step followed by a relative one.
                                      LinkAt(d, "sub/link", QStringLiteral("pipe"));
                                      return LinkAt(d, "game.sav", d.filePath(QStringLiteral("sub/link")));
                                  }},
                      SpecialCase{"Device",
                                  [](const QDir &d) {
                                      return MakeDevice(d.filePath(QStringLiteral("null")))
                                                 ? d.filePath(QStringLiteral("null"))
                                                 : QString();
                                  }},
                      SpecialCase{"LinkToADevice",
                                  [](const QDir &d) {
                                      // The device comes first, so that a machine that cannot make
                                      // it returns the empty path and the test is skipped.
                                      if (!MakeDevice(d.filePath(QStringLiteral("sub/null"))))
                                          return QString();
                                      return LinkAt(d, "game.sav", d.filePath(QStringLiteral("sub/null")));
                                  }},
                      SpecialCase{"Folder", [](const QDir &d) { return d.filePath(QStringLiteral("sub")); }},
                      SpecialCase{"LinkToAFolder",
                                  [](const QDir &d) { return LinkAt(d, "game.sav", QStringLiteral("sub")); }},
                      SpecialCase{"LoopOfLinks",
                                  [](const QDir &d) {
                                      // a.sav points to b.sav and b.sav back to a.sav, so
                                      // following them never arrives at a file.
                                      LinkAt(d, "b.sav", QStringLiteral("a.sav"));
                                      return LinkAt(d, "a.sav", QStringLiteral("b.sav"));
                                  }}),
    [](const auto &info) { return std::string(info.param.name); });

struct LinkCase {
    const char *name;
    // A leading slash marks an absolute link; the test replaces it with the path of the temporary
    // folder.
    const char *link;   // as stored in the link
    const char *target; // where the record lands, relative to the folder
    // False leaves the link dangling, and the write has to create the file it names.
    bool targetExists;
};
void PrintTo(const LinkCase &c, std::ostream *out) { *out << c.name; }

class LinkTarget : public RecordFile, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkTarget, KeepsTheLinkAndWritesWhereItPoints)
{
    const LinkCase c = GetParam();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const QString target = Path(QString::fromUtf8(c.target));
    if (c.targetExists)
        WriteFileBytes(target, Earlier);
    const QString link = QString::fromUtf8(c.link);
    // The folder's path is known only at run time. "/sub/old.sav" loses its slash and becomes the
    // full path of sub/old.sav in that folder, while "sub/old.sav" is stored as it is.
    MakeLink(Path(QStringLiteral("game.sav")), link.startsWith(QLatin1Char('/')) ? Path(link.mid(1)) : link);
    const QString linkBefore = Describe(Path(QStringLiteral("game.sav")));

    EXPECT_TRUE(WriteRecordFile(Path(QStringLiteral("game.sav")), Record));
    // An unchanged description shows that the link itself was not replaced by a plain file holding
    // the record.
    EXPECT_EQ(Describe(Path(QStringLiteral("game.sav"))), linkBefore);
    EXPECT_EQ(FileBytes(target), Record);
    EXPECT_EQ(NamesIn(Path(QStringLiteral("sub"))), QStringList{QFileInfo(target).fileName()})
        << "no temporary file is left beside the target";
}

INSTANTIATE_TEST_SUITE_P(Links, LinkTarget,
                         ::testing::Values(LinkCase{"ToAFileReplacesIt", "sub/old.sav", "sub/old.sav", true},
                                           LinkCase{"AbsoluteToAFile", "/sub/old.sav", "sub/old.sav", true},
                                           LinkCase{"DanglingCreatesItsTarget", "sub/new.sav", "sub/new.sav",
                                                    false}),
                         [](const auto &info) { return std::string(info.param.name); });

// --- Failures and permissions --------------------------------------------------

TEST_F(RecordFile, AWriteThatFailsPartWayKeepsTheOldFileAndLeavesNothing)
{
    // The limit is below the record's size: the first bytes go, the rest fail,
    // as on a full disk.
    WriteFileBytes(Path(QStringLiteral("Options.dat")), Earlier);
    {
        // The limit is confined to these braces, so that it no longer applies when the results are
        // checked.
        FileSizeLimit limit(Record.size() / 2);
        EXPECT_FALSE(WriteRecordFile(Path(QStringLiteral("Options.dat")), Record));
    }
    EXPECT_EQ(FileBytes(Path(QStringLiteral("Options.dat"))), Earlier);
    EXPECT_EQ(NamesIn(dir.path()), QStringList{QStringLiteral("Options.dat")});
}

TEST_F(RecordFile, TheReplacementKeepsTheOldPermissions)
{
    const QString path = Path(QStringLiteral("game.sav"));
    WriteFileBytes(path, Earlier);
    // Under the common umask of 022 a new file would get 0644, so 0640 shows that the mode was
    // carried over.
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0640), 0);
    ASSERT_TRUE(WriteRecordFile(path, Record));
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask drops the file type bits, which st_mode also holds, and keeps the permission and
    // set-id bits.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FileBytes(path), Record);
}

// --- Temporary files ---------------------------------------------------------

struct LeftoverCase {
    // The file's own name, not a title: several cases share one and differ only in kind or age,
    // which is why PrintTo writes all three.
    const char *name;
    const char *kind; // "file", "link", "folder" or "pipe"
    int age;          // seconds since its last change
    bool removed;
};
void PrintTo(const LeftoverCase &c, std::ostream *out) { *out << c.name << " " << c.kind << " " << c.age; }

class Leftover : public RecordFile, public ::testing::WithParamInterface<LeftoverCase> {};

// Makes one entry of the given kind, ages it and runs the cleanup once. For a link, the file it
// points to must survive as well.
TEST_P(Leftover, OnlyOldTemporaryFilesAreRemoved)
{
    const LeftoverCase c = GetParam();
    const QString path = Path(QString::fromUtf8(c.name));
    const QString kind = QString::fromUtf8(c.kind);
    if (kind == QStringLiteral("file")) {
        WriteFileBytes(path, Earlier);
    } else if (kind == QStringLiteral("link")) {
        WriteFileBytes(Path(QStringLiteral("kept")), Earlier);
        MakeLink(path, QStringLiteral("kept"));
    } else if (kind == QStringLiteral("folder")) {
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromUtf8(c.name)));
    } else {
        MakePipe(path);
    }
    // Comes last, since making the entry stamps it with the present time.
    SetAge(path, c.age);

    RemoveRecordLeftovers(dir.path());
    EXPECT_EQ(Describe(path) == QStringLiteral("missing"), c.removed) << Describe(path).toStdString();
    if (kind == QStringLiteral("link")) {
        EXPECT_EQ(FileBytes(Path(QStringLiteral("kept"))), Earlier) << "a link's target is never touched";
    }
}

// To be removed, an entry needs a leading dot, a name before the marker, six letters or digits
// after it, an age over a minute and to be a plain file. Each case that stays breaks one of these:
// "Ab12C" is too short, "Ab12C-" ends in a wrong character, and 10 seconds is too young where 61
// is enough. No name function is given, as GoogleTest does not allow dots and dashes in test
// names.
INSTANTIATE_TEST_SUITE_P(Names, Leftover,
                         ::testing::Values(LeftoverCase{".game.sav.quindor-tmp-Ab12Cd", "file", 120, true},
                                           LeftoverCase{".Options.dat.quindor-tmp-a0B9z9", "file", 61, true},
                                           LeftoverCase{".game.sav.quindor-tmp-Ab12Cd", "file", 10, false},
                                           LeftoverCase{"game.sav.quindor-tmp-Ab12Cd", "file", 120, false},
                                           LeftoverCase{".game.sav.quindor-tmp-Ab12C", "file", 120, false},
                                           LeftoverCase{".game.sav.quindor-tmp-Ab12C-", "file", 120, false},
                                           LeftoverCase{".quindor-tmp-Ab12Cd", "file", 120, false},
                                           LeftoverCase{".game.sav.XyZ123", "file", 120, false},
                                           LeftoverCase{".game.sav.quindor-tmp-Ab12Cd", "link", 120, false},
                                           LeftoverCase{".game.sav.quindor-tmp-Ab12Cd", "folder", 120, false},
                                           LeftoverCase{".game.sav.quindor-tmp-Ab12Cd", "pipe", 120, false}));

TEST_F(RecordFile, AnotherUsersTemporaryFileStays)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user; run as root to cover this case";
    const QString path = Path(QStringLiteral(".game.sav.quindor-tmp-Ab12Cd"));
    WriteFileBytes(path, Earlier);
    // Name, kind and age are those of a file the cleanup does remove, so the owner is the one
    // thing that can keep it.
    ASSERT_EQ(chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    SetAge(path, 120);
    RemoveRecordLeftovers(dir.path());
    EXPECT_EQ(FileBytes(path), Earlier);
}

TEST_F(RecordFile, ASaveRemovesOldLeftoversBesideItsTarget)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // The second name belongs to another save, so the cleanup covers the whole folder and not just
    // leftovers of the file being written.
    for (const char *name : {"sub/.game.sav.quindor-tmp-Old001", "sub/.other.sav.quindor-tmp-Old002"}) {
        WriteFileBytes(Path(QString::fromLatin1(name)), Earlier);
        SetAge(Path(QString::fromLatin1(name)), 300);
    }
    // Keeps its present age, so it must still be there after the save.
    WriteFileBytes(Path(QStringLiteral("sub/.game.sav.quindor-tmp-New001")), Earlier);
    // Through a link: the leftovers lie beside the file the link points to.
    MakeLink(Path(QStringLiteral("game.sav")), QStringLiteral("sub/game.sav"));

    ASSERT_TRUE(WriteRecordFile(Path(QStringLiteral("game.sav")), Record));
    EXPECT_EQ(NamesIn(Path(QStringLiteral("sub"))),
              (QStringList{QStringLiteral(".game.sav.quindor-tmp-New001"), QStringLiteral("game.sav")}))
        << "a temporary file younger than a minute may be another save's, running now";
}

TEST_F(RecordFile, AKilledSaveLeavesAWholeFileAndOnlyAHiddenTemporaryOne)
{
    // A child process saves over and over and is killed at a random moment.
    const QString path = Path(QStringLiteral("game.sav"));
    // Each record is one repeated letter, so a file cut short or mixed from both matches neither.
    const QByteArray first(20016, 'a');
    const QByteArray second(20016, 'b');
    ASSERT_TRUE(WriteRecordFile(path, first));
    // The fixed seed repeats the same delays on every run; where a kill lands still depends on the
    // scheduler.
    std::mt19937 rng(2026);
    int leftovers = 0;
    // Stops at the first kill that leaves a temporary file behind, or after 300. The loop variable
    // hides the system call of the same name, which therefore needs its leading colons.
    for (int kill = 0; kill < 300 && leftovers == 0; ++kill) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot go on into the checks below or the
            // rest of the test program.
            for (unsigned n = 0;; ++n)
                WriteRecordFile(path, n % 2 ? first : second);
        }
        // Waits 0.1 to 3 milliseconds, to let the kill fall at different points of a save.
        usleep(std::uniform_int_distribution<useconds_t>(100, 3000)(rng));
        ::kill(child, SIGKILL);
        // Waits until the child is really gone, so nothing writes while the folder is looked at,
        // and leaves no zombie behind.
        waitpid(child, nullptr, 0);

        const QByteArray bytes = FileBytes(path);
        ASSERT_TRUE(bytes == first || bytes == second) << "a damaged file after kill " << kill;
        for (const QString &name : NamesIn(dir.path())) {
            if (name == QStringLiteral("game.sav"))
                continue;
            ++leftovers;
            EXPECT_TRUE(name.startsWith(QStringLiteral(".game.sav.quindor-tmp-"))
                        && IsTemporaryRecordName(name))
                << name.toStdString();
        }
    }
    // Without a leftover, the name check above would never have run and the test would pass for
    // nothing.
    ASSERT_GT(leftovers, 0) << "no kill landed inside a save";

    // A minute later the next save clears them away.
    for (const QString &name : NamesIn(dir.path()))
        SetAge(Path(name), 90);
    ASSERT_TRUE(WriteRecordFile(path, first));
    EXPECT_EQ(NamesIn(dir.path()), QStringList{QStringLiteral("game.sav")});
}

TEST_F(RecordFile, AVeryLongNameStillGetsATemporaryFile)
{
    // The temporary name must fit the file system's limit on one name.
    const QString name = QString(240, QLatin1Char('x')) + QStringLiteral(".sav");
    // The name has 244 characters. A dot in front, ".quindor-tmp-" and six more characters would
    // make 264, above the 255 bytes common file systems allow, so the name cannot go whole into
    // the temporary one.
    ASSERT_TRUE(WriteRecordFile(Path(name), Record));
    EXPECT_EQ(FileBytes(Path(name)), Record);
    EXPECT_EQ(NamesIn(dir.path()), QStringList{name});
}

} // namespace
