// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/records.h"

#include "model/recordfile.h"
#include "model/runtime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTimeZone>
#include <algorithm>

namespace {

const QString RecordsFileName = QStringLiteral("Records.txt");
const QByteArray Heading = QByteArrayLiteral("Quindor records ");
const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// Far beyond any real file: a larger one is not ours, and is not read whole.
constexpr qint64 MostBytes = 1 << 20;
constexpr qsizetype LongestLine = 200;
constexpr int LargestSide = 181;
// A game left on for years still fits; anything beyond is damage.
constexpr qint64 LongestGame = 100'000'000'000;
constexpr int BadNames = 100;

// A whole number written plainly: digits only, no sign, no spaces.
std::optional<qint64> Number(const QByteArray &word, qint64 most)
{
    if (word.isEmpty() || word.size() > 12)
        return std::nullopt;
    for (const char c : word)
        if (c < '0' || c > '9')
            return std::nullopt;
    const qint64 n = word.toLongLong();
    return n <= most ? std::optional(n) : std::nullopt;
}

std::optional<QDateTime> Moment(const QByteArray &word)
{
    // The one form the file is written in, to the second, in UTC.
    if (word.size() != 20 || !word.endsWith('Z'))
        return std::nullopt;
    QDateTime when = QDateTime::fromString(QString::fromLatin1(word), Qt::ISODate);
    if (!when.isValid() || when.date().year() < 2000 || when.date().year() > 9999)
        return std::nullopt;
    return when.toUTC();
}

bool Better(const TBestTime &a, const TBestTime &b)
{
    return a.Milliseconds != b.Milliseconds ? a.Milliseconds < b.Milliseconds : a.When < b.When;
}

void ReadLine(TRecords &records, const QByteArray &line)
{
    if (line.size() > LongestLine)
        return;
    const QList<QByteArray> words = line.split(' ');
    if (words.size() == 8 && words[0] == "side" && words[2] == "played" && words[4] == "won"
        && words[6] == "helped") {
        const auto side = Number(words[1], LargestSide);
        const auto played = Number(words[3], TRecords::MostGames);
        const auto won = Number(words[5], TRecords::MostGames);
        const auto helped = Number(words[7], TRecords::MostGames);
        if (!side || *side < 1 || !played || !won || !helped || *won > *played || *helped > *won)
            return;
        TSideRecords &kept = records.Sides[static_cast<int>(*side)];
        // The first line of a side counts; a second one is damage.
        if (kept.Played != 0 || kept.Won != 0)
            return;
        kept.Played = static_cast<int>(*played);
        kept.Won = static_cast<int>(*won);
        kept.Helped = static_cast<int>(*helped);
    } else if (words.size() == 4 && words[0] == "best") {
        const auto side = Number(words[1], LargestSide);
        const auto milliseconds = Number(words[2], LongestGame);
        const auto when = Moment(words[3]);
        if (!side || *side < 1 || !milliseconds || !when)
            return;
        const TBestTime time{*milliseconds, *when};
        // The same win written twice (a copy of a line) counts once.
        const std::vector<TBestTime> &best = records.Sides[static_cast<int>(*side)].Best;
        if (std::find(best.begin(), best.end(), time) == best.end())
            records.AddBestTime(static_cast<int>(*side), time);
    }
}

enum class TFileState { Missing, Read, NotRecords, Closed };

struct TFileRead {
    TFileState state;
    TRecords records;
};

TFileRead ReadFile(const QString &path)
{
    const QFileInfo info(path);
    // A link to nothing holds nothing: writing makes its target.
    if (!info.exists())
        return {TFileState::Missing, {}};
    // A folder or a pipe in its place is never opened, nor moved.
    if (!info.isFile())
        return {TFileState::Closed, {}};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {TFileState::Closed, {}};
    const QByteArray text = file.read(MostBytes + 1);
    // A file that fails part-way is as unknown as one that does not open.
    if (file.error() != QFileDevice::NoError)
        return {TFileState::Closed, {}};
    if (text.size() > MostBytes)
        return {TFileState::NotRecords, {}};
    // An empty file has nothing to lose.
    if (text.isEmpty())
        return {TFileState::Read, {}};
    const std::optional<TRecords> records = TRecords::FromText(text);
    return records ? TFileRead{TFileState::Read, *records} : TFileRead{TFileState::NotRecords, {}};
}

// Keeps what could not be read for whoever wants to look at it; false, with
// the file where it was, when no name is left or the rename fails.
bool SetAside(const QString &path)
{
    for (int i = 0; i < BadNames; ++i) {
        const QString aside = path + QStringLiteral(".bad") + (i == 0 ? QString() : QString::number(i));
        if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink())
            continue;
        return QFile::rename(path, aside);
    }
    return false;
}

} // namespace

void TRecords::CountPlayed(int side)
{
    TSideRecords &kept = Sides[side];
    kept.Played = std::min(kept.Played + 1, MostGames);
}

void TRecords::CountWon(int side, bool helped)
{
    TSideRecords &kept = Sides[side];
    kept.Won = std::min(kept.Won + 1, MostGames);
    kept.Played = std::max(kept.Played, kept.Won);
    if (helped)
        kept.Helped = std::min(kept.Helped + 1, kept.Won);
}

std::optional<int> TRecords::AddBestTime(int side, const TBestTime &time)
{
    if (time.Milliseconds < FastestWin)
        return std::nullopt;
    std::vector<TBestTime> &best = Sides[side].Best;
    const auto at = std::upper_bound(best.begin(), best.end(), time, Better);
    const auto place = static_cast<int>(at - best.begin());
    if (place >= BestTimes)
        return std::nullopt;
    best.insert(at, time);
    if (best.size() > BestTimes)
        best.resize(BestTimes);
    return place;
}

void TRecords::ClearBestTimes()
{
    for (auto &[side, records] : Sides)
        records.Best.clear();
}

QByteArray TRecords::ToText() const
{
    QByteArray text = Heading + QByteArray::number(Version) + '\n';
    for (const auto &[side, records] : Sides) {
        text += "side " + QByteArray::number(side) + " played " + QByteArray::number(records.Played) + " won "
                + QByteArray::number(records.Won) + " helped " + QByteArray::number(records.Helped) + '\n';
    }
    for (const auto &[side, records] : Sides) {
        for (const TBestTime &time : records.Best) {
            text += "best " + QByteArray::number(side) + ' ' + QByteArray::number(time.Milliseconds) + ' '
                    + time.When.toUTC().toString(Qt::ISODate).toLatin1() + '\n';
        }
    }
    return text;
}

std::optional<TRecords> TRecords::FromText(const QByteArray &text)
{
    QList<QByteArray> lines =
        (text.startsWith(ByteOrderMark) ? text.mid(ByteOrderMark.size()) : text).split('\n');
    for (QByteArray &line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (lines.first() != Heading + QByteArray::number(Version))
        return std::nullopt;
    TRecords records;
    for (qsizetype i = 1; i < lines.size(); ++i)
        ReadLine(records, lines[i]);
    return records;
}

QString RecordsFilePath()
{
    const QString dir = DataDir();
    return dir.isEmpty() ? QString() : dir + RecordsFileName;
}

TRecords LoadRecordsFile()
{
    const QString path = RecordsFilePath();
    if (path.isEmpty())
        return {};
    const TFileRead read = ReadFile(path);
    if (read.state == TFileState::NotRecords)
        SetAside(path);
    return read.records;
}

TRecordsUpdate UpdateRecordsFile(TRecords &records, const std::function<void(TRecords &)> &change,
                                 int waitMilliseconds)
{
    const QString path = RecordsFilePath();
    if (path.isEmpty()) {
        change(records);
        return {TRecordsUpdate::Failed};
    }
    const bool folder = QDir().mkpath(QFileInfo(path).path());
    QLockFile lock(path + QStringLiteral(".lock"));
    // A lock left by a copy that is gone is taken over at once; one held by
    // a live copy is not waited for unless the caller says so.
    const bool locked = folder && lock.tryLock(waitMilliseconds);
    const bool busy = folder && !locked && lock.error() == QLockFile::LockFailedError;
    const TFileRead read = ReadFile(path);
    const bool setAside = locked && read.state == TFileState::NotRecords && SetAside(path);
    // What cannot be read now is replaced by what this copy knows.
    const bool fromFile = read.state == TFileState::Read || (locked && read.state == TFileState::Missing);
    TRecords updated = fromFile ? read.records : records;
    change(updated);
    records = updated;
    if (busy)
        return {TRecordsUpdate::Busy};
    if (!locked)
        return {TRecordsUpdate::Failed};
    // Only what was read, or nothing at all, is written over: a file this
    // copy could not read may hold every game of years.
    if (read.state == TFileState::Closed)
        return {TRecordsUpdate::Unreadable};
    if (read.state == TFileState::NotRecords && !setAside)
        return {TRecordsUpdate::NoRoomAside};
    return {WriteRecordFile(path, updated.ToText()) ? TRecordsUpdate::Written : TRecordsUpdate::Failed};
}
