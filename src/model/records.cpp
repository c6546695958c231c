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
#include <charconv>
#include <tuple>
#include <utility>

namespace {

const QString RecordsFileName = QStringLiteral("Records.txt");
const QByteArray Heading = QByteArrayLiteral("Quindor records ");
const QByteArray ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// Far beyond any real file: a larger one is not ours, and is not read whole.
constexpr qint64 MostBytes = TRecords::MostFileBytes;
constexpr qsizetype LongestLine = 200;
constexpr int LargestSide = 181;
// A game left on for years still fits; anything beyond is damage.
constexpr qint64 LongestGame = 100'000'000'000;
constexpr int BadNames = 100;

// A whole number written plainly: digits only, no sign, no spaces.
std::optional<qint64> Number(QByteArrayView word, qint64 most)
{
    if (word.isEmpty() || word.size() > 12)
        return std::nullopt;
    qint64 n = 0;
    for (const char c : word) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n <= most ? std::optional(n) : std::nullopt;
}

bool WithinTheYears(const QDate &day) { return day.isValid() && day.year() >= 2000 && day.year() <= 9999; }

// `count` digits at `at`, or -1.
int Digits(QByteArrayView word, qsizetype at, int count)
{
    int n = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        if (word[i] < '0' || word[i] > '9')
            return -1;
        n = n * 10 + (word[i] - '0');
    }
    return n;
}

// A day at `at` in the one form the file is written in: 2026-12-25.
std::optional<QDate> DayAt(QByteArrayView word, qsizetype at)
{
    if (word[at + 4] != '-' || word[at + 7] != '-')
        return std::nullopt;
    const int year = Digits(word, at, 4);
    const int month = Digits(word, at + 5, 2);
    const int day = Digits(word, at + 8, 2);
    if (year < 0 || month < 0 || day < 0)
        return std::nullopt;
    const QDate date(year, month, day);
    return WithinTheYears(date) ? std::optional(date) : std::nullopt;
}

std::optional<QDate> Day(QByteArrayView word) { return word.size() == 10 ? DayAt(word, 0) : std::nullopt; }

// A moment in the one form the file is written in, to the second, in UTC:
// 2026-12-25T08:30:00Z.
std::optional<QDateTime> Moment(QByteArrayView word)
{
    if (word.size() != 20 || word[10] != 'T' || word[13] != ':' || word[16] != ':' || word[19] != 'Z')
        return std::nullopt;
    const std::optional<QDate> day = DayAt(word, 0);
    const int hour = Digits(word, 11, 2);
    const int minute = Digits(word, 14, 2);
    const int second = Digits(word, 17, 2);
    if (!day || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    return QDateTime(*day, QTime(hour, minute, second), Qt::UTC);
}

void AppendNumber(QByteArray &text, qint64 n)
{
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, n);
    text.append(digits, written.ptr - digits);
}

qsizetype NumberSize(qint64 n)
{
    qsizetype size = n < 0 ? 2 : 1;
    for (n = n < 0 ? -n : n; n >= 10; n /= 10)
        ++size;
    return size;
}

void AppendTwo(QByteArray &text, int n)
{
    text += static_cast<char>('0' + n / 10 % 10);
    text += static_cast<char>('0' + n % 10);
}

void AppendDay(QByteArray &text, const QDate &day)
{
    // Only years 2000 to 9999 are read back: any other is written as it
    // comes and dropped when read.
    AppendNumber(text, day.year());
    text += '-';
    AppendTwo(text, day.month());
    text += '-';
    AppendTwo(text, day.day());
}

// As Qt writes an ISO date in UTC to the second, without its cost in every line.
void AppendMoment(QByteArray &text, const QDateTime &when)
{
    constexpr qint64 DaySeconds = 24 * 3600;
    constexpr qint64 EpochDay = 2'440'588; // the Julian day of 1970-01-01
    const qint64 seconds = when.toSecsSinceEpoch();
    const qint64 days = seconds >= 0 ? seconds / DaySeconds : (seconds - DaySeconds + 1) / DaySeconds;
    const int rest = static_cast<int>(seconds - days * DaySeconds);
    AppendDay(text, QDate::fromJulianDay(days + EpochDay));
    text += 'T';
    AppendTwo(text, rest / 3600);
    text += ':';
    AppendTwo(text, rest / 60 % 60);
    text += ':';
    AppendTwo(text, rest % 60);
    text += 'Z';
}

constexpr qsizetype MomentSize = 20;
constexpr qsizetype DaySize = 10;

QDateTime ToTheSecond(const QDateTime &when)
{
    return QDateTime::fromSecsSinceEpoch(when.toSecsSinceEpoch(), Qt::UTC);
}

// A strict order, as upper_bound needs: of two entries equal in both fields neither is better, so
// a new one lands after its equal.
bool Better(const TBestTime &a, const TBestTime &b)
{
    return a.Milliseconds != b.Milliseconds ? a.Milliseconds < b.Milliseconds : a.When < b.When;
}

// The history's order: by the end, and games that ended in the same second by
// everything else, so that every copy keeps the same order and the same
// thousand.
bool Earlier(const TFinishedGame &a, const TFinishedGame &b)
{
    return std::tie(a.When, a.Milliseconds, a.Moves, a.Won, a.Helped, a.Day)
           < std::tie(b.When, b.Milliseconds, b.Moves, b.Won, b.Helped, b.Day);
}

// What the file can hold, and so read back.
bool Holdable(const TFinishedGame &game)
{
    return game.Side >= 1 && game.Side <= LargestSide && game.Moves >= 1
           && game.Moves <= game.Side * game.Side && game.Milliseconds >= 0
           && game.Milliseconds <= LongestGame && game.When.isValid()
           && WithinTheYears(game.When.toUTC().date())
           && (game.Day.isNull() || (IsPuzzle(game.Kind) && WithinTheYears(game.Day)));
}

std::optional<TRecordKind> KindOfWord(QByteArrayView word)
{
    for (const TRecordKind kind : RecordKinds)
        if (RecordKindWord(kind) == word)
            return kind;
    return std::nullopt;
}

QByteArrayView ResultWord(const TFinishedGame &game)
{
    return game.Won ? (game.Helped ? "won-helped" : "won") : (game.Helped ? "lost-helped" : "lost");
}

void AppendCounts(QByteArray &text, QByteArrayView prefix, int side, const TSideRecords &records)
{
    text += prefix;
    text += "side ";
    AppendNumber(text, side);
    text += " played ";
    AppendNumber(text, records.Played);
    text += " won ";
    AppendNumber(text, records.Won);
    text += " helped ";
    AppendNumber(text, records.Helped);
    text += '\n';
}

void AppendBest(QByteArray &text, QByteArrayView prefix, int side, const TBestTime &time)
{
    text += prefix;
    text += "best ";
    AppendNumber(text, side);
    text += ' ';
    AppendNumber(text, time.Milliseconds);
    text += ' ';
    AppendMoment(text, time.When);
    text += '\n';
}

void AppendGame(QByteArray &text, const TFinishedGame &game)
{
    text += "game ";
    text += RecordKindWord(game.Kind);
    text += ' ';
    AppendNumber(text, game.Side);
    text += ' ';
    text += ResultWord(game);
    text += ' ';
    AppendNumber(text, game.Milliseconds);
    text += ' ';
    AppendNumber(text, game.Moves);
    text += ' ';
    AppendMoment(text, game.When);
    if (game.Day.isValid()) {
        text += ' ';
        AppendDay(text, game.Day);
    }
    text += '\n';
}

// What AppendGame adds, without writing it.
qsizetype GameSize(const TFinishedGame &game)
{
    return 5 + RecordKindWord(game.Kind).size() + 1 + NumberSize(game.Side) + 1 + ResultWord(game).size() + 1
           + NumberSize(game.Milliseconds) + 1 + NumberSize(game.Moves) + 1 + MomentSize
           + (game.Day.isValid() ? 1 + DaySize : 0) + 1;
}

void AppendRun(QByteArray &text, const TDayRun &run)
{
    text += "daily ";
    AppendDay(text, run.First);
    text += ' ';
    AppendDay(text, run.Last);
    text += '\n';
}

constexpr qsizetype RunSize = 6 + DaySize + 1 + DaySize + 1;

// The words of a line, split at each space as the file is written (two
// spaces make an empty word). Only as many as any line has are kept; size()
// counts them all, so that a line of more matches no form.
struct TWords {
    static constexpr int Kept = 9;
    QByteArrayView Word[Kept];
    int Count = 0;
    int size() const { return Count; }
    QByteArrayView operator[](int i) const { return Word[i]; }
    TWords Mid(int from) const
    {
        TWords rest;
        rest.Count = Count - from;
        for (int i = from; i < std::min(Count, Kept); ++i)
            rest.Word[i - from] = Word[i];
        return rest;
    }
};

TWords Split(QByteArrayView line)
{
    TWords words;
    qsizetype start = 0;
    for (;;) {
        const qsizetype space = line.indexOf(' ', start);
        const qsizetype end = space < 0 ? line.size() : space;
        if (words.Count < TWords::Kept)
            words.Word[words.Count] = line.sliced(start, end - start);
        ++words.Count;
        if (space < 0)
            return words;
        start = space + 1;
    }
}

// Sorts the runs and joins those that overlap or touch.
void JoinRuns(std::vector<TDayRun> &runs)
{
    std::sort(runs.begin(), runs.end(), [](const TDayRun &a, const TDayRun &b) { return a.First < b.First; });
    std::vector<TDayRun> joined;
    for (const TDayRun &run : runs) {
        if (!joined.empty() && run.First <= joined.back().Last.addDays(1))
            joined.back().Last = std::max(joined.back().Last, run.Last);
        else
            joined.push_back(run);
    }
    runs = std::move(joined);
}

// In the history's order, each game once, the latest HistoryGames.
void Settle(std::vector<TFinishedGame> &history)
{
    std::sort(history.begin(), history.end(), Earlier);
    history.erase(std::unique(history.begin(), history.end()), history.end());
    if (history.size() > TRecords::HistoryGames)
        history.erase(history.begin(), history.end() - TRecords::HistoryGames);
}

// A line of counts or of a best time, of the kind whose records `sides` are.
void ReadSideLine(std::map<int, TSideRecords> &sides, const TWords &words)
{
    if (words.size() == 8 && words[0] == "side" && words[2] == "played" && words[4] == "won"
        && words[6] == "helped") {
        const auto side = Number(words[1], LargestSide);
        const auto played = Number(words[3], TRecords::MostGames);
        const auto won = Number(words[5], TRecords::MostGames);
        const auto helped = Number(words[7], TRecords::MostGames);
        if (!side || *side < 1 || !played || !won || !helped || *won > *played || *helped > *won)
            return;
        TSideRecords &kept = sides[static_cast<int>(*side)];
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
        std::vector<TBestTime> &best = sides[static_cast<int>(*side)].Best;
        if (std::find(best.begin(), best.end(), time) != best.end()
            || time.Milliseconds < TRecords::FastestWin)
            return;
        const auto at = std::upper_bound(best.begin(), best.end(), time, Better);
        if (at - best.begin() < TRecords::BestTimes) {
            best.insert(at, time);
            if (best.size() > TRecords::BestTimes)
                best.resize(TRecords::BestTimes);
        }
    }
}

std::optional<TFinishedGame> ReadGameLine(const TWords &words)
{
    if (words.size() != 7 && words.size() != 8)
        return std::nullopt;
    const auto kind = KindOfWord(words[1]);
    const auto side = Number(words[2], LargestSide);
    const bool won = words[3] == "won" || words[3] == "won-helped";
    const bool lost = words[3] == "lost" || words[3] == "lost-helped";
    const auto milliseconds = Number(words[4], LongestGame);
    const auto moves = Number(words[5], LargestSide * LargestSide);
    const auto when = Moment(words[6]);
    const auto day = words.size() == 8 ? Day(words[7]) : std::optional(QDate());
    if (!kind || !side || !(won || lost) || !milliseconds || !moves || !when || !day)
        return std::nullopt;
    const TFinishedGame game{*kind,         static_cast<int>(*side),  won,   words[3].endsWith("-helped"),
                             *milliseconds, static_cast<int>(*moves), *when, *day};
    return Holdable(game) ? std::optional(game) : std::nullopt;
}

std::optional<TDayRun> ReadRunLine(const TWords &words)
{
    if (words.size() != 3)
        return std::nullopt;
    const auto first = Day(words[1]);
    const auto last = Day(words[2]);
    if (!first || !last || *last < *first)
        return std::nullopt;
    return TDayRun{*first, *last};
}

void ReadLine(TRecords &records, QByteArrayView line)
{
    if (line.size() > LongestLine)
        return;
    const TWords words = Split(line);
    if (words[0] == "game") {
        // Into the history as it comes; put in order once the whole file is read.
        if (const auto game = ReadGameLine(words))
            records.History[{game->Kind, game->Side}].push_back(*game);
    } else if (words[0] == "daily") {
        if (const auto run = ReadRunLine(words))
            records.DaysSolved.push_back(*run);
    } else if (const auto kind = KindOfWord(words[0]); kind && *kind != TRecordKind::Open) {
        ReadSideLine(records.Of(*kind), words.Mid(1));
    } else {
        ReadSideLine(records.Sides, words);
    }
}

// Every line but the games'.
void AppendHead(QByteArray &text, const TRecords &records)
{
    text += Heading;
    AppendNumber(text, TRecords::Version);
    text += '\n';
    // The open tour's lines first and as they always were: an older copy
    // writes the same file from them.
    for (const TRecordKind kind : RecordKinds) {
        const QByteArray prefix = kind == TRecordKind::Open ? QByteArray() : RecordKindWord(kind) + ' ';
        for (const auto &[side, kept] : records.Of(kind))
            AppendCounts(text, prefix, side, kept);
        for (const auto &[side, kept] : records.Of(kind))
            for (const TBestTime &time : kept.Best)
                AppendBest(text, prefix, side, time);
    }
    for (const TDayRun &run : records.DaysSolved)
        AppendRun(text, run);
}

// NotRecords is the only state in which callers move the file aside. Closed means that it is no
// regular file or would not open, so its content is unknown.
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
    // A file that fails part-way is as unknown as one that does not open.
    // What is held is no more than the file: the limit is far above it.
    const std::optional<QByteArray> read = ReadPlainFile(path, MostBytes + 1);
    if (!read)
        return {TFileState::Closed, {}};
    const QByteArray &text = *read;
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

QByteArray RecordKindWord(TRecordKind kind)
{
    switch (kind) {
    case TRecordKind::Open: return QByteArrayLiteral("open");
    case TRecordKind::Closed: return QByteArrayLiteral("closed");
    case TRecordKind::EasyPuzzle: return QByteArrayLiteral("puzzle-easy");
    case TRecordKind::MediumPuzzle: return QByteArrayLiteral("puzzle-medium");
    case TRecordKind::HardPuzzle: return QByteArrayLiteral("puzzle-hard");
    }
    return {};
}

std::map<int, TSideRecords> &TRecords::Of(TRecordKind kind)
{
    return const_cast<std::map<int, TSideRecords> &>(std::as_const(*this).Of(kind));
}

const std::map<int, TSideRecords> &TRecords::Of(TRecordKind kind) const
{
    switch (kind) {
    case TRecordKind::Closed: return Closed;
    case TRecordKind::EasyPuzzle: return EasyPuzzles;
    case TRecordKind::MediumPuzzle: return MediumPuzzles;
    case TRecordKind::HardPuzzle: return HardPuzzles;
    case TRecordKind::Open: break;
    }
    return Sides;
}

const std::vector<TFinishedGame> &TRecords::HistoryOf(TRecordKind kind, int side) const
{
    static const std::vector<TFinishedGame> none;
    const auto kept = History.find({kind, side});
    return kept != History.end() ? kept->second : none;
}

void TRecords::CountPlayed(TRecordKind kind, int side)
{
    TSideRecords &kept = Of(kind)[side];
    kept.Played = std::min(kept.Played + 1, MostGames);
}

void TRecords::CountWon(TRecordKind kind, int side, bool helped)
{
    TSideRecords &kept = Of(kind)[side];
    kept.Won = std::min(kept.Won + 1, MostGames);
    kept.Played = std::max(kept.Played, kept.Won);
    if (helped)
        kept.Helped = std::min(kept.Helped + 1, kept.Won);
}

std::optional<int> TRecords::AddBestTime(TRecordKind kind, int side, const TBestTime &time)
{
    if (time.Milliseconds < FastestWin)
        return std::nullopt;
    std::vector<TBestTime> &best = Of(kind)[side].Best;
    const auto at = std::upper_bound(best.begin(), best.end(), time, Better);
    const auto place = static_cast<int>(at - best.begin());
    if (place >= BestTimes)
        return std::nullopt;
    best.insert(at, time);
    if (best.size() > BestTimes)
        best.resize(BestTimes);
    return place;
}

TGameEntered TRecords::AddFinishedGame(const TFinishedGame &finished)
{
    if (!Holdable(finished))
        return {};
    TFinishedGame game = finished;
    game.When = ToTheSecond(finished.When);
    std::vector<TFinishedGame> &history = History[{game.Kind, game.Side}];
    history.insert(std::upper_bound(history.begin(), history.end(), game, Earlier), game);
    if (history.size() > HistoryGames)
        history.erase(history.begin(), history.end() - HistoryGames);
    TGameEntered entered;
    if (!game.Won)
        return entered;
    CountWon(game.Kind, game.Side, game.Helped);
    if (!game.Helped)
        entered.BestPlace = AddBestTime(game.Kind, game.Side, {game.Milliseconds, game.When});
    if (game.Day.isValid() && game.When.date() == game.Day) {
        MarkDaySolved(game.Day);
        entered.DaySolved = true;
    }
    return entered;
}

bool TRecords::TakeBackFinishedGame(const TFinishedGame &finished)
{
    if (!Holdable(finished))
        return false;
    TFinishedGame game = finished;
    game.When = ToTheSecond(finished.When);
    const auto kept = History.find({game.Kind, game.Side});
    if (kept == History.end())
        return false;
    std::vector<TFinishedGame> &history = kept->second;
    const auto at = std::find(history.rbegin(), history.rend(), game);
    if (at == history.rend())
        return false;
    history.erase(std::next(at).base());
    if (history.empty())
        History.erase(kept);
    return true;
}

void TRecords::MarkDaySolved(const QDate &day)
{
    if (!WithinTheYears(day) || SolvedOnItsDay(day))
        return;
    DaysSolved.push_back({day, day});
    JoinRuns(DaysSolved);
}

bool TRecords::SolvedOnItsDay(const QDate &day) const
{
    // The first run that does not end before the day.
    const auto run = std::lower_bound(DaysSolved.begin(), DaysSolved.end(), day,
                                      [](const TDayRun &run, const QDate &day) { return run.Last < day; });
    return run != DaysSolved.end() && run->First <= day;
}

TStreak TRecords::Streak(const QDate &today) const
{
    TStreak streak;
    for (const TDayRun &run : DaysSolved) {
        streak.Longest = std::max(streak.Longest, static_cast<int>(run.First.daysTo(run.Last) + 1));
        // Today's puzzle may still be solved: the run that ended yesterday goes on.
        if (today.isValid() && run.First <= today && run.Last >= today.addDays(-1))
            streak.Current = static_cast<int>(run.First.daysTo(std::min(run.Last, today)) + 1);
    }
    return streak;
}

void TRecords::ClearBestTimes()
{
    for (const TRecordKind kind : RecordKinds)
        for (auto &[side, records] : Of(kind))
            records.Best.clear();
}

void TRecords::KeepWithin(qint64 bytes)
{
    QByteArray head;
    AppendHead(head, *this);
    qint64 excess = head.size() - bytes;
    for (const auto &[key, history] : History)
        for (const TFinishedGame &game : history)
            excess += GameSize(game);
    if (excess <= 0)
        return;
    // Every game in one order, the oldest first; what goes of each history
    // is then the front of it.
    std::vector<std::pair<const TFinishedGame *, std::vector<TFinishedGame> *>> games;
    for (auto &[key, history] : History)
        for (const TFinishedGame &game : history)
            games.emplace_back(&game, &history);
    std::sort(games.begin(), games.end(), [](const auto &a, const auto &b) {
        return Earlier(*a.first, *b.first) || (!Earlier(*b.first, *a.first) && a.first < b.first);
    });
    std::map<std::vector<TFinishedGame> *, std::ptrdiff_t> going;
    for (std::size_t i = 0; i < games.size() && excess > 0; ++i) {
        excess -= GameSize(*games[i].first);
        ++going[games[i].second];
    }
    for (const auto &[history, count] : going)
        history->erase(history->begin(), history->begin() + count);
    std::erase_if(History, [](const auto &entry) { return entry.second.empty(); });
    std::size_t runs = 0;
    while (runs < DaysSolved.size() && excess > 0) {
        excess -= RunSize;
        ++runs;
    }
    DaysSolved.erase(DaysSolved.begin(), DaysSolved.begin() + static_cast<std::ptrdiff_t>(runs));
}

QByteArray TRecords::ToText() const
{
    qsizetype games = 0;
    for (const auto &[key, history] : History)
        games += static_cast<qsizetype>(history.size());
    QByteArray text;
    text.reserve(4096 + 64 * games);
    AppendHead(text, *this);
    for (const auto &[key, history] : History)
        for (const TFinishedGame &game : history)
            AppendGame(text, game);
    return text;
}

std::optional<TRecords> TRecords::FromText(const QByteArray &text)
{
    QByteArrayView rest = text;
    if (rest.startsWith(ByteOrderMark))
        rest = rest.sliced(ByteOrderMark.size());
    bool more = true;
    const auto next = [&] {
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView line = end < 0 ? rest : rest.first(end);
        more = end >= 0;
        rest = more ? rest.sliced(end + 1) : QByteArrayView();
        return line.endsWith('\r') ? line.chopped(1) : line;
    };
    if (next() != Heading + QByteArray::number(Version))
        return std::nullopt;
    TRecords records;
    while (more)
        ReadLine(records, next());
    for (auto &[key, history] : records.History)
        Settle(history);
    JoinRuns(records.DaysSolved);
    return records;
}

namespace {

QString CsvTime(std::int64_t milliseconds)
{
    return QStringLiteral("%1:%2:%3.%4")
        .arg(milliseconds / 3'600'000)
        .arg(milliseconds / 60'000 % 60, 2, 10, QLatin1Char('0'))
        .arg(milliseconds / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(milliseconds % 1000, 3, 10, QLatin1Char('0'));
}

template <class T>
QString Text(void (*append)(QByteArray &, const T &), const T &value)
{
    QByteArray text;
    append(text, value);
    return QString::fromLatin1(text);
}

QString CsvDifficulty(TRecordKind kind)
{
    switch (kind) {
    case TRecordKind::EasyPuzzle: return QStringLiteral("easy");
    case TRecordKind::MediumPuzzle: return QStringLiteral("medium");
    case TRecordKind::HardPuzzle: return QStringLiteral("hard");
    case TRecordKind::Open:
    case TRecordKind::Closed: break;
    }
    return {};
}

} // namespace

QByteArray CsvLine(const QStringList &fields)
{
    QStringList written;
    for (const QString &field : fields) {
        const bool quoted = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"'))
                            || field.contains(QLatin1Char('\n')) || field.contains(QLatin1Char('\r'))
                            || field.startsWith(QLatin1Char(' ')) || field.endsWith(QLatin1Char(' '));
        written << (quoted ? QLatin1Char('"')
                                 + QString(field).replace(QStringLiteral("\""), QStringLiteral("\"\""))
                                 + QLatin1Char('"')
                           : field);
    }
    return written.join(QLatin1Char(',')).toUtf8() + "\r\n";
}

QByteArray HistoryCsv(const TRecords &records)
{
    std::vector<const TFinishedGame *> games;
    for (const auto &[key, history] : records.History)
        for (const TFinishedGame &game : history)
            games.push_back(&game);
    // In the order they ended; those of one second by kind and side.
    std::stable_sort(games.begin(), games.end(),
                     [](const TFinishedGame *a, const TFinishedGame *b) { return a->When < b->When; });
    QByteArray csv = CsvLine({QStringLiteral("kind"), QStringLiteral("difficulty"), QStringLiteral("side"),
                              QStringLiteral("result"), QStringLiteral("helped"),
                              QStringLiteral("milliseconds"), QStringLiteral("time"), QStringLiteral("moves"),
                              QStringLiteral("finished"), QStringLiteral("puzzle_day")});
    for (const TFinishedGame *game : games) {
        const QString kind =
            IsPuzzle(game->Kind) ? QStringLiteral("puzzle") : QString::fromLatin1(RecordKindWord(game->Kind));
        csv += CsvLine({kind, CsvDifficulty(game->Kind), QString::number(game->Side),
                        game->Won ? QStringLiteral("won") : QStringLiteral("lost"),
                        game->Helped ? QStringLiteral("yes") : QStringLiteral("no"),
                        QString::number(game->Milliseconds), CsvTime(game->Milliseconds),
                        QString::number(game->Moves), Text(AppendMoment, game->When),
                        game->Day.isValid() ? Text(AppendDay, game->Day) : QString()});
    }
    return csv;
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
    updated.KeepWithin(MostBytes);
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
