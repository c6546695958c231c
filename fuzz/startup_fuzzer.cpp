// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// libFuzzer target: the program's start with any Settings.conf, Records.txt
// and Kept game.sav in a scratch folder of its own: each of them missing, any
// bytes, bytes filled out to its reader's limit or one past it, a pipe, a
// folder, a link to a file elsewhere or a link to nothing. The main window is
// made as the program makes it (settings, records, then the kept game) on a
// screen from a small set, and, when the input says so, made again as the
// next start would. A broken rule aborts.
//
// The rules: the start writes nothing; a file it cannot read is either left
// as it is or moved whole to a ".bad" name, and one past its limit is moved;
// the kept game is left or removed, and a game on the board is the kept
// one's (a puzzle's file comes back as that puzzle); the settings and records in force are what the files
// hold, read the same at the next start; the window matches its board.
//
// The input: flags (bits 0-2: the screen, bit 3: a second start), then for
// Settings.conf, Records.txt and Kept game.sav in turn a kind byte, a length
// (2 bytes) and that many bytes.

#include "fuzzapp.h"
#include "model/gametally.h"
#include "model/puzzlefile.h"
#include "model/records.h"
#include "model/runtime.h"
#include "model/savedgame.h"
#include "model/settings.h"
#include "platform/environment.h"
#include "support/windowrules.h"
#include "windows/gameending.h"
#include "windows/mainform.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Records.txt is read up to the records' own limit.
constexpr qint64 RecordsMostBytes = TRecords::MostFileBytes;

enum class TKind { None, Bytes, AtLimit, PastLimit, Pipe, Folder, Link, DanglingLink };

struct TPlaced {
    TKind kind = TKind::None;
    QByteArray bytes; // what a plain file or a link's target holds
};

// One entry of the scratch folder as lstat sees it, with what it holds.
struct TEntry {
    char type;          // 'f' file, 'd' folder, 'p' pipe, 'l' link, '?' anything else
    QByteArray content; // a file's bytes, a link's target
    bool operator==(const TEntry &) const = default;
};
using TSnapshot = std::map<QString, TEntry>;

QString Name(const QString &path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

// The expected settings of a file in the plainest form: lines of a section
// ("[Name]") or of a key of letters with a short value of small letters and
// digits, blank lines between; the last line of a key of SettingKeys counts,
// a value that is not one of the key's gives its default. Nothing for any
// other file.
std::optional<TSettings> PlainSettings(const QByteArray &text)
{
    TSettings settings;
    QByteArray section;
    const auto all = [](const QByteArray &word, bool (*allowed)(char)) {
        return std::all_of(word.begin(), word.end(), allowed);
    };
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto small = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    for (const QByteArray &line : text.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            section = line.mid(1, line.size() - 2);
            if (section.isEmpty() || !all(section, letter))
                return std::nullopt;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0 || section.isEmpty())
            return std::nullopt;
        const QByteArray key = line.left(equals);
        const QByteArray value = line.mid(equals + 1);
        if (!all(key, letter) || value.size() > 9 || !all(value, small))
            return std::nullopt;
        const QByteArray name = section + '/' + key;
        const auto known = std::find_if(SettingKeys.begin(), SettingKeys.end(),
                                        [&](const TSettingKey &k) { return name == k.Name; });
        if (known == SettingKeys.end())
            continue;
        if (known->Switch != nullptr) {
            settings.*known->Switch = value == "true" || value == "1"    ? true
                                      : value == "false" || value == "0" ? false
                                                                         : TSettings{}.*known->Switch;
        } else {
            const bool number = !value.isEmpty() && all(value, digit);
            settings.*known->Number =
                number && SettingTakes(*known, value.toInt()) ? value.toInt() : TSettings{}.*known->Number;
        }
    }
    return settings;
}

// The settings alike but for the cell size, which a screen too small for
// it or a kept game may change at the start.
bool SameBesideTheZoom(TSettings a, const TSettings &b)
{
    a.CellSize = b.CellSize;
    return a == b;
}

TSnapshot Snapshot(const QString &root)
{
    TSnapshot snapshot;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray name = QFile::encodeName(path);
        struct stat info {};
        if (lstat(name.constData(), &info) != 0)
            continue;
        TEntry entry{'?', {}};
        if (S_ISREG(info.st_mode)) {
            QFile file(path);
            entry = {'f', file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>")};
        } else if (S_ISDIR(info.st_mode)) {
            entry.type = 'd';
        } else if (S_ISFIFO(info.st_mode)) {
            entry.type = 'p';
        } else if (S_ISLNK(info.st_mode)) {
            entry = {'l', QFile::encodeName(QFile::symLinkTarget(path))};
        }
        snapshot[path.mid(root.size())] = entry;
    }
    return snapshot;
}

class TStartPlayer {
public:
    explicit TStartPlayer(TInputReader &input) : input_(input)
    {
        if (!dir_.IsValid())
            faults_.push_back("no scratch folder");
    }

    ~TStartPlayer() { form_.reset(); }

    std::vector<std::string> Play()
    {
        const std::uint8_t flags = input_.Byte();
        SetScreenSizeForTests(FuzzScreen(flags & 7));
        settings_ = Place(SettingsFilePath(), SettingsFileMostBytes, ' ');
        records_ = Place(RecordsFilePath(), RecordsMostBytes, ' ');
        kept_ = Place(TGameEnding::KeptGamePath(), SavedGameRecordSize, '\0');
        if (!faults_.empty())
            return faults_;
        const TSnapshot before = Snapshot(dir_.Path());

        form_ = std::make_unique<TMainForm>();
        form_->ShowCentred();
        QCoreApplication::processEvents();
        const TSnapshot after = Snapshot(dir_.Path());
        if (trace_) {
            const TSettings &s = form_->Settings;
            std::fprintf(
                stderr,
                "start: side %d, %d moves, state %d; cells of %d, switches %d%d%d%d; records of %zu sides\n",
                form_->Game->Size, form_->Game->MoveCount, form_->Game->State, s.CellSize, s.ShowMoves,
                s.WarnDeadEnds, s.ShowPath, s.ResumeGame, form_->Tally->Records().Sides.size());
            for (const auto &[name, entry] : after)
                std::fprintf(stderr, "  %s: %c, %lld bytes\n", qPrintable(name), entry.type,
                             static_cast<long long>(entry.content.size()));
        }
        CheckWindow("start");
        CheckFiles(before, after);
        CheckSettings();
        CheckRecords();
        CheckKeptGame();

        if (flags & 8) {
            const TSettings settings = form_->Settings;
            const TRecords records = form_->Tally->Records();
            form_.reset();
            boxes_.Texts.clear();
            form_ = std::make_unique<TMainForm>();
            form_->ShowCentred();
            QCoreApplication::processEvents();
            CheckWindow("next start");
            const TSnapshot again = Snapshot(dir_.Path());
            const QString kept = Relative(TGameEnding::KeptGamePath());
            TSnapshot expected = after;
            if (!again.count(kept))
                expected.erase(kept);
            if (again != expected)
                faults_.push_back("next start: the files changed");
            const TSettings &now = form_->Settings;
            if (!SameBesideTheZoom(now, settings))
                faults_.push_back("next start: other settings");
            if (!(form_->Tally->Records() == records))
                faults_.push_back("next start: other records");
            if (form_->Game->MoveCount != 0 && !after.count(kept))
                faults_.push_back("next start: a game on the board with no kept game");
        }
        return faults_;
    }

private:
    // Puts one file in place as the next bytes of the input say; `limit` is
    // its reader's, `fill` what fills a file out to it.
    TPlaced Place(const QString &path, qint64 limit, char fill)
    {
        TPlaced placed;
        placed.kind = static_cast<TKind>(input_.Byte() % 8);
        // Low byte first; two statements, since the operands of one | come in no set order.
        const int low = input_.Byte();
        const int length = low | input_.Byte() << 8;
        for (int i = 0; i < length && !input_.AtEnd(); ++i)
            placed.bytes.append(static_cast<char>(input_.Byte()));
        if (placed.kind == TKind::AtLimit || placed.kind == TKind::PastLimit) {
            const qint64 size = limit + (placed.kind == TKind::PastLimit ? 1 : 0);
            // A text ends its last line first, so that the filling is a line of its own.
            if (fill == ' ' && !placed.bytes.endsWith('\n') && placed.bytes.size() < size)
                placed.bytes.append('\n');
            placed.bytes.resize(static_cast<qsizetype>(size), fill);
        }
        QDir().mkpath(path.left(path.lastIndexOf(QLatin1Char('/'))));
        const QByteArray name = QFile::encodeName(path);
        const auto write = [this](const QString &to, const QByteArray &bytes) {
            QFile file(to);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                faults_.push_back("the input could not be written to " + to.toStdString());
        };
        switch (placed.kind) {
        case TKind::None: placed.bytes.clear(); break;
        case TKind::Bytes:
        case TKind::AtLimit:
        case TKind::PastLimit: write(path, placed.bytes); break;
        case TKind::Pipe: mkfifo(name.constData(), 0600); break;
        case TKind::Folder: QDir().mkpath(path); break;
        case TKind::Link: {
            const QString target = dir_.FilePath(QStringLiteral("elsewhere/") + Name(path));
            QDir().mkpath(dir_.FilePath(QStringLiteral("elsewhere")));
            write(target, placed.bytes);
            QFile::link(target, path);
            break;
        }
        case TKind::DanglingLink: QFile::link(dir_.FilePath(QStringLiteral("nowhere")), path); break;
        }
        return placed;
    }

    bool Plain(const TPlaced &placed) const
    {
        return placed.kind == TKind::Bytes || placed.kind == TKind::AtLimit || placed.kind == TKind::PastLimit
               || placed.kind == TKind::Link;
    }

    QString Relative(const QString &path) const { return path.mid(dir_.Path().size()); }

    // Nothing is written at the start. A file may go whole to a ".bad" name
    // (one past its limit must), and the kept game may go.
    void CheckFiles(const TSnapshot &before, const TSnapshot &after)
    {
        TSnapshot expected = before;
        const auto movedAside = [&](const QString &path) {
            const QString name = Relative(path);
            const QString aside = name + QStringLiteral(".bad");
            if (after.count(name) || !after.count(aside) || !before.count(name))
                return false;
            expected[aside] = expected[name];
            expected.erase(name);
            return true;
        };
        const bool settingsAside = movedAside(SettingsFilePath());
        if (settings_.kind == TKind::PastLimit && !settingsAside)
            faults_.push_back("Settings.conf past its limit was not set aside");
        if (settingsAside && settings_.kind != TKind::PastLimit)
            faults_.push_back("Settings.conf within its limit was set aside");
        const bool recordsAside = movedAside(RecordsFilePath());
        if (records_.kind == TKind::PastLimit && !recordsAside)
            faults_.push_back("Records.txt past its limit was not set aside");
        if (recordsAside && !Plain(records_))
            faults_.push_back("Records.txt was set aside though no file stood there");
        recordsAside_ = recordsAside;
        const QString kept = Relative(TGameEnding::KeptGamePath());
        if (!after.count(kept))
            expected.erase(kept);
        keptRemoved_ = before.count(kept) && !after.count(kept);
        if (after == expected)
            return;
        for (const auto &[name, entry] : after)
            if (!expected.count(name) || !(expected.at(name) == entry))
                faults_.push_back("start: " + name.toStdString() + " was written");
        for (const auto &[name, entry] : expected)
            if (!after.count(name))
                faults_.push_back("start: " + name.toStdString() + " went");
    }

    void CheckSettings()
    {
        const TSettings &s = form_->Settings;
        if (std::find(CellSizes.begin(), CellSizes.end(), s.CellSize) == CellSizes.end())
            faults_.push_back("start: a cell size of " + std::to_string(s.CellSize));
        if (form_->Game->SizeOfCell != s.CellSize)
            faults_.push_back("start: the board's cells are not the settings' size");
        std::optional<TSettings> expected;
        if (settings_.kind == TKind::PastLimit || !Plain(settings_))
            expected = TSettings{};
        else
            expected = PlainSettings(settings_.bytes);
        if (!expected)
            return;
        if (!SameBesideTheZoom(s, *expected))
            faults_.push_back("start: the settings are not the file's");
        // A zoom the screen cannot hold leaves the board at its own size; a
        // kept game may zoom as it needs.
        if (form_->Game->MoveCount == 0 && s.CellSize != expected->CellSize && s.CellSize != DefaultCellSize)
            faults_.push_back("start: a cell size of " + std::to_string(s.CellSize) + " for the file's "
                              + std::to_string(expected->CellSize));
    }

    void CheckRecords()
    {
        const TRecords &records = form_->Tally->Records();
        for (const auto &[side, kept] : records.Sides) {
            if (side < 1 || kept.Played < 0 || kept.Won < 0 || kept.Helped < 0 || kept.Won > kept.Played
                || kept.Helped > kept.Won || kept.Best.size() > TRecords::BestTimes)
                faults_.push_back("start: the records of side " + std::to_string(side) + " do not add up");
            for (std::size_t i = 1; i < kept.Best.size(); ++i)
                if (kept.Best[i].Milliseconds < kept.Best[i - 1].Milliseconds)
                    faults_.push_back("start: the best times of side " + std::to_string(side)
                                      + " are out of order");
        }
        // What the writer writes, the reader takes back.
        if (!(TRecords::FromText(records.ToText()) == std::optional(records)))
            faults_.push_back("start: the records do not read back as they were written");
        if ((!Plain(records_) || recordsAside_) && !records.Sides.empty())
            faults_.push_back("start: records with no readable file");
        // A second read of a file left in place reads the same.
        if (Plain(records_) && !recordsAside_ && !(LoadRecordsFile() == records))
            faults_.push_back("start: the records are not the file's");
    }

    void CheckWindow(const char *step)
    {
        CheckMainWindow(*form_, step, faults_);
        const TQuindorPan &game = *form_->Game;
        if (game.MoveCount > game.Size * game.Size)
            faults_.push_back(std::string(step) + ": " + std::to_string(game.MoveCount)
                              + " moves on a board of side " + std::to_string(game.Size));
    }

    void CheckKeptGame()
    {
        const TQuindorPan &game = *form_->Game;
        if (game.MoveCount == 0)
            return;
        // A kept puzzle comes back as its file holds it, puzzle and moves.
        if (Plain(kept_) && StartsAsPuzzleFile(kept_.bytes)) {
            const std::optional<TPuzzleGame> puzzle = PuzzleGameFromText(kept_.bytes);
            if (!puzzle || !game.Puzzle() || !(*game.Puzzle() == puzzle->Puzzle)
                || game.MoveCount != puzzle->MoveCount || !(game.Position == puzzle->Knight))
                faults_.push_back("start: the board is not the kept puzzle's");
            else if (const std::optional<TPuzzleGame> shown = game.PuzzleGame();
                     !shown || !(*shown == *puzzle))
                faults_.push_back("start: the board's moves are not the kept puzzle's");
            if (!keptRemoved_)
                faults_.push_back("start: a resumed puzzle stayed kept for the next start");
            return;
        }
        if (!Plain(kept_) || kept_.bytes.size() / SavedGameRecordSize != 1) {
            faults_.push_back("start: a game on the board with no kept game");
            return;
        }
        const TSavedGame record = SavedGameFromBytes(kept_.bytes);
        if (record.Size != game.Size)
            faults_.push_back("start: the board's side is not the kept game's");
        const TSavedGame shown = game.SavedGame();
        const int side = std::min<int>(record.Size, SavedGameSide);
        for (int x = 0; x < side; ++x)
            for (int y = 0; y < side; ++y) {
                const std::size_t at = static_cast<std::size_t>(SavedGameSide * x + y);
                if (shown.Cells[at] != record.Cells[at]) {
                    faults_.push_back("start: the board is not the kept game's");
                    return;
                }
            }
        if (!keptRemoved_)
            faults_.push_back("start: a resumed game stayed kept for the next start");
    }

    // QUINDOR_FUZZ_TRACE=1 prints what an input run alone started with, and its boxes.
    const bool trace_ = FuzzTrace();
    TInputReader &input_;
    TFuzzFolders dir_;
    TFuzzBoxes boxes_; // before the window, which it outlives
    TPlaced settings_;
    TPlaced records_;
    TPlaced kept_;
    bool recordsAside_ = false;
    bool keptRemoved_ = false;
    std::unique_ptr<TMainForm> form_;
    std::vector<std::string> faults_;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    StartFuzzApplication((*argv)[0]);
    CloseRecordsWindows();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    return PlayFuzzInput<TStartPlayer>(data, size);
}
