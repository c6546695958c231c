// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

#include "model/savedgame.h"
#include "support/savedgamefixture.h"
#include "support/tours.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Base fixture for the tests of storing and loading. The reference is bound to the log inside the
// inherited board, which exists by then because base classes are constructed before members.
// Entries pile up over a test, so tests that load more than once clear the log between loads.
class SavedGame : public SavedGameFixture<TLoggedGame, RuntimeHooks> {
protected:
    TLoggedGame::TLog &log = board.Log;
};

// Builds the expected file by hand instead of through the converter, so a layout mistake made the
// same way in reading and writing still shows. Only the seven cells are given to the board; the
// knight's place and the move count must follow from them.
TEST_F(SavedGame, AFiveByFiveGameIsStoredByteForByte)
{
    board.SetSize(5);
    SetCells(board, {"1 . . . .", ". . 2 . .", ". 7 . . 3", ". 5 . . .", ". . 6 4 ."});
    board.State = psStopped;
    ASSERT_TRUE(board.SaveToFile(Path()));

    QByteArray expected(20016, '\0');
    expected[0] = 5;
    const std::vector<std::tuple<int, int, int>> cells{{0, 0, 1}, {2, 1, 2}, {4, 2, 3}, {3, 4, 4},
                                                       {1, 3, 5}, {2, 4, 6}, {1, 2, 7}};
    for (auto [x, y, v] : cells)
        PutU16(expected, 2 + 200 * x + 2 * y, static_cast<std::uint16_t>(v));
    PutU16(expected, 20002, 1); // the knight on 7 at (1, 2)
    PutU16(expected, 20004, 2);
    PutU16(expected, 20006, 7);
    expected[20010] = '\xFF';
    expected[20011] = '\xFF';
    expected[20012] = '\x7C';
    expected[20014] = psStopped;
    const QByteArray written = FileBytes(Path());
    ASSERT_EQ(written.size(), 20016);
    EXPECT_EQ(written, expected);
    // The spots that are easy to get wrong, spelt out.
    EXPECT_EQ(written.mid(20008, 8).toHex(' '), QByteArray("00 00 ff ff 7c 00 01 00"));
    EXPECT_EQ(written[1], '\0');
}

// The two-byte values have different high and low bytes, so swapped or dropped bytes show, and
// 0xABCD and 0xFEDC would also reveal a sign extension. They lie far outside a 7 x 7 board: the
// conversion carries values over and leaves judging them to others.
TEST_F(SavedGame, TheRecordsFieldsComeBackFromItsBytes)
{
    TSavedGame game = GameRecord(7, psStopped);
    game.Version = 0x1234;
    game.Position = {0xABCD, 0x0102};
    game.MoveCount = 0xFEDC;
    EXPECT_EQ(SavedGameFromBytes(SavedGameToBytes(game)), game);
    // Alignment bytes and the constants are not read back as stored.
    QByteArray bytes = SavedGameToBytes(game);
    bytes[1] = 'x';
    bytes[20009] = 'x';
    bytes[20015] = 'x';
    // Compares bytes after a second conversion, so junk taken in from a file cannot travel on into
    // the next one written.
    EXPECT_EQ(SavedGameToBytes(SavedGameFromBytes(bytes)), SavedGameToBytes(game));
}

// The earlier file is longer than a record on purpose: writing over it without cutting it off
// would leave 9984 old bytes at the end.
TEST_F(SavedGame, SavingReplacesAnEarlierFileWhole)
{
    WriteFileBytes(Path(), QByteArray(30000, 'x'));
    ASSERT_TRUE(board.SaveToFile(Path()));
    EXPECT_EQ(FileBytes(Path()).size(), 20016);
}

// A limit of 1000 bytes makes the write break off partway through the 20016. The old bytes can
// survive this only if the new ones do not go straight over them.
TEST_F(SavedGame, AFailedWriteKeepsTheEarlierFileAndSaysSo)
{
    const QByteArray earlier = SavedGameToBytes(GameRecord(8));
    WriteFileBytes(Path(), earlier);
    {
        // The inner block ends the limit's life before the checks that follow.
        FileSizeLimit limit(1000);
        EXPECT_FALSE(board.SaveToFile(Path()));
    }
    EXPECT_EQ(FileBytes(Path()), earlier);
    // Hidden files are listed too, so a leftover temporary file with a leading dot is found as
    // well.
    EXPECT_EQ(QDir(hooks.FilePath(QString())).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("game.sav")})
        << "nothing of the failed write is left behind";
}

// The record has room for 100 x 100 cells. Side 101 must be refused before a file appears, and
// side 100, the largest that fits, must still save afterwards on the same board.
TEST_F(SavedGame, ABoardWiderThanTheRecordIsNotSaved)
{
    board.SetSize(101);
    EXPECT_FALSE(board.SaveToFile(Path()));
    EXPECT_FALSE(QFile::exists(Path()));
    board.SetSize(100);
    EXPECT_TRUE(board.SaveToFile(Path()));
}

TEST_F(SavedGame, SavingIntoAMissingFolderFails)
{
    EXPECT_FALSE(board.SaveToFile(hooks.FilePath(QStringLiteral("no/such/game.sav"))));
}

// A file length in bytes and whether a file of that length loads as a saved game.
struct LengthCase {
    int length;
    bool accepted;
};

// Takes the parameter interface alone, because SavedGame already brings the test base class and
// TestWithParam would add it a second time.
class SavedGameLength : public SavedGame, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(SavedGameLength, OnlyOneWholeRecordIsASavedGame)
{
    const TSavedGame game = GameRecord(8, psStopped);
    // What follows the first record is garbage that must not be read.
    WriteFileBytes(Path(), SavedGameToBytes(game).leftJustified(GetParam().length, '\x07', true));
    // The board gets a content unlike the record's, so a refused file that still changed something
    // shows in the snapshot.
    SetCells(board, {"1"});
    const GameSnapshot before = SnapshotOf(board);
    board.LoadFromFile(Path());
    if (GetParam().accepted) {
        EXPECT_EQ(log.Names, std::vector<std::string>{"OnStop"});
        EXPECT_EQ(board.State, psStopped);
        EXPECT_EQ(board.MoveCount, 5);
        ExpectCellsOf(board, game);
    } else {
        EXPECT_EQ(log.Names, std::vector<std::string>{"OnWrongFileType"});
        EXPECT_EQ(SnapshotOf(board), before);
    }
}

// Each limit is tested from both sides: 20015 is one byte short of a record, 40031 is one byte
// short of two, and 40032 is two whole records, which is no longer one saved game.
INSTANTIATE_TEST_SUITE_P(Lengths, SavedGameLength,
                         ::testing::Values(LengthCase{0, false}, LengthCase{20015, false},
                                           LengthCase{20016, true}, LengthCase{40031, true},
                                           LengthCase{40032, false}));

// A folder exists but cannot be read as a file, so a check for existence alone would not do. Both
// names must end in the same event and leave the board as it was.
TEST_F(SavedGame, AMissingFileOrAFolderIsNotASavedGame)
{
    ASSERT_TRUE(QDir(hooks.FilePath(QString())).mkdir(QStringLiteral("folder.sav")));
    for (const QString &name : {QStringLiteral("missing.sav"), QStringLiteral("folder.sav")}) {
        SCOPED_TRACE(name.toStdString());
        log.Names.clear();
        const GameSnapshot before = SnapshotOf(board);
        board.LoadFromFile(Path(name));
        EXPECT_EQ(log.Names, std::vector<std::string>{"OnWrongFileType"});
        EXPECT_EQ(SnapshotOf(board), before);
    }
}

TEST_F(SavedGame, AWriteProtectedSavedGameIsAccepted)
{
    // Root may write anything, so for root the load runs as a user without
    // rights to the file; otherwise opening it for writing would go unnoticed.
    QTemporaryDir shared;
    ASSERT_TRUE(shared.isValid());
    // A temporary folder is open to its owner only. Others need the right to enter it, or the
    // unprivileged load would fail at the folder and never reach the file.
    QFile::setPermissions(shared.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther
                                             | QFile::ExeOther | QFile::WriteOwner);
    const QString path = shared.filePath(QStringLiteral("game.sav"));
    const TSavedGame game = GameRecord(8);
    WriteRecord(game, path);
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther));

    bool unprivileged = false;
    // The group is changed first, since after giving up the root user the process may no longer
    // change it. Only the effective ids change, so root can be taken back below.
    if (geteuid() == 0 && setegid(65534) == 0) {
        unprivileged = seteuid(65534) == 0;
        if (!unprivileged) {
            // The group was changed but the user was not, so the group goes back and the test runs
            // on as root.
            ASSERT_EQ(setegid(0), 0);
        }
    }
    // eaccess judges by the effective ids; plain access would use the real ones, which are still
    // root's.
    if (unprivileged && eaccess(path.toLocal8Bit().constData(), R_OK) != 0) {
        // A temporary folder closed to others: read as root after all.
        ASSERT_EQ(seteuid(0), 0);
        ASSERT_EQ(setegid(0), 0);
        unprivileged = false;
    }
    if (unprivileged) {
        EXPECT_NE(eaccess(path.toLocal8Bit().constData(), W_OK), 0);
    }
    board.LoadFromFile(path);
    // Rights return in reverse order, user before group, and before the checks, so that the rest
    // of the test and the removal of the folder run as root again.
    if (unprivileged) {
        ASSERT_EQ(seteuid(0), 0);
        ASSERT_EQ(setegid(0), 0);
    }

    EXPECT_EQ(log.Names, std::vector<std::string>{"OnStart"});
    EXPECT_EQ(board.MoveCount, 5);
    ExpectCellsOf(board, game);
}

// The file asks for side 10 and nothing here answers OnResize by resizing the board. The load then
// ends there: LoadedSize keeps the 10, while cells and state stay as they were.
TEST_F(SavedGame, ASizeTheOwnerDoesNotReachStopsTheLoad)
{
    SetCells(board, {"1 . .", ". . 2"});
    board.State = psPlaying;
    WriteRecord(GameRecord(10), Path());
    GameSnapshot expected = SnapshotOf(board);
    expected.LoadedSize = 10;
    board.LoadFromFile(Path());
    EXPECT_EQ(log.Names, std::vector<std::string>{"OnResize"});
    EXPECT_EQ(SnapshotOf(board), expected);
}

// 101 is the first side too wide, 255 the largest its byte can hold, and 0 a board without cells.
// Unlike a side of 10, these are refused before OnResize, so not even LoadedSize changes.
TEST_F(SavedGame, ASideTheRecordCannotHoldIsAWrongFile)
{
    for (int side : {101, 255, 0}) {
        SCOPED_TRACE(side);
        TSavedGame game = GameRecord(8);
        game.Size = static_cast<std::uint8_t>(side);
        WriteRecord(game, Path());
        log.Names.clear();
        const GameSnapshot before = SnapshotOf(board);
        board.LoadFromFile(Path());
        EXPECT_EQ(log.Names, std::vector<std::string>{"OnWrongFileType"});
        EXPECT_EQ(SnapshotOf(board), before) << "LoadedSize included";
    }
}

TEST_F(SavedGame, TheSolversDataAndTheOptionsAreNotTouched)
{
    board.Best.MoveCount = 17;
    board.Options.ShowLines = 1;
    board.Options.Version = 99;
    WriteRecord(GameRecord(8), Path());
    board.LoadFromFile(Path());
    EXPECT_EQ(board.Best.MoveCount, 17);
    EXPECT_EQ(board.Options.ShowLines, 1);
    EXPECT_EQ(board.Options.Version, 99);
    ASSERT_TRUE(board.SaveToFile(Path()));
    // 99 is 0x63, stored low byte first. The length is passed explicitly because the zero byte
    // would otherwise end the string.
    EXPECT_EQ(FileBytes(Path()).mid(20012, 2), QByteArray("\x63\x00", 2)) << "the version in force is stored";
}

} // namespace

namespace {

// A 6 x 6 game in play with its knight on move 3.
TSavedGame GameInPlay()
{
    // The cell index is column times SavedGameSide plus row, so the moves lie at (0, 0), (2, 1)
    // and (4, 2), a knight's step apart. Position and MoveCount agree with the 3; each damaging
    // case below breaks one field of this record.
    TSavedGame game = EmptySavedGame();
    game.Size = 6;
    game.Cells[0] = 1;
    game.Cells[SavedGameSide * 2 + 1] = 2;
    game.Cells[SavedGameSide * 4 + 2] = 3;
    game.Position = {4, 2};
    game.MoveCount = 3;
    game.State = psPlaying;
    return game;
}

// The damage is a plain function pointer, which lambdas without captures convert to; null leaves
// the record whole.
struct InPlayCase {
    const char *name;
    void (*damage)(TSavedGame &);
    bool inPlay;
};

class KeptGameRecord : public ::testing::TestWithParam<InPlayCase> {};

// The 5 passed along is the smallest side allowed, so the record's 6 passes and the case with side
// 4 does not.
TEST_P(KeptGameRecord, GoesOnOnlyInPlayWithItsKnightOnItsLastNumber)
{
    TSavedGame game = GameInPlay();
    if (GetParam().damage)
        GetParam().damage(game);
    EXPECT_EQ(IsGameInPlay(game, 5), GetParam().inPlay);
}

// The limits follow from the 6 x 6 board: 37 moves is one more than its 36 cells. The closing
// lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeptGameRecord,
    ::testing::Values(InPlayCase{"InPlay", nullptr, true},
                      InPlayCase{"Stopped", [](TSavedGame &g) { g.State = psStopped; }, false},
                      InPlayCase{"SmallerThanTheSelector", [](TSavedGame &g) { g.Size = 4; }, false},
                      InPlayCase{"WiderThanTheRecord", [](TSavedGame &g) { g.Size = 101; }, false},
                      InPlayCase{"NoMove", [](TSavedGame &g) { g.MoveCount = 0; }, false},
                      InPlayCase{"MoreMovesThanCells", [](TSavedGame &g) { g.MoveCount = 37; }, false},
                      InPlayCase{"KnightOffTheBoard",
                                 [](TSavedGame &g) {
                                     // Columns run from 0 to 5, so 6 is the first one off the
                                     // board, though the record's 100 columns still have a cell
                                     // there.
                                     g.Position = {6, 2};
                                 },
                                 false},
                      InPlayCase{"KnightNotOnItsLastNumber",
                                 [](TSavedGame &g) {
                                     // This cell holds 2 while MoveCount is 3, so the knight is on
                                     // the board but not on its last move.
                                     g.Position = {2, 1};
                                 },
                                 false}),
    [](const auto &info) { return std::string(info.param.name); });

// Notes are tied to the bytes of the record they were written for. One more cell in the other
// record, with the same size and move count, is enough for them to be refused.
TEST(KeptGameNotes, ComeBackForTheirOwnRecordOnly)
{
    const QByteArray record = SavedGameToBytes(GameInPlay());
    const TKeptGameNotes notes{83'412, true, false, true};
    const QByteArray text = KeptGameNotesToText(notes, record);
    EXPECT_EQ(KeptGameNotesFromText(text, record), notes);
    TSavedGame other = GameInPlay();
    other.Cells[SavedGameSide * 5 + 5] = 4;
    EXPECT_EQ(KeptGameNotesFromText(text, SavedGameToBytes(other)), std::nullopt) << "another game's";

    RuntimeHooks hooks;
    const QString path = hooks.FilePath(QStringLiteral("Kept game.notes"));
    ASSERT_TRUE(WriteKeptGameNotes(path, notes, record));
    EXPECT_EQ(ReadKeptGameNotes(path, record), notes);
    WriteFileBytes(path, text + QByteArray(600, ' '));
    EXPECT_EQ(ReadKeptGameNotes(path, record), std::nullopt) << "too long";
}

// A piece of the intact text and what replaces it.
struct NotesTextCase {
    const char *name;
    QByteArray from, to;
};

class DamagedKeptGameNotes : public ::testing::TestWithParam<NotesTextCase> {};

TEST_P(DamagedKeptGameNotes, AreNoNotes)
{
    const QByteArray record = SavedGameToBytes(GameInPlay());
    QByteArray text = KeptGameNotesToText({5'000, false, true, false}, record);
    // The undamaged text has to read back first; otherwise each case could pass for a reason other
    // than its own damage.
    ASSERT_TRUE(KeptGameNotesFromText(text, record).has_value());
    // If the piece is not found, the text stays whole and the check below fails, so a case that no
    // longer matches the format cannot pass unnoticed.
    text.replace(GetParam().from, GetParam().to);
    EXPECT_EQ(KeptGameNotesFromText(text, record), std::nullopt);
}

// The form is strict: number parsers often take "+5000", yet it is refused here, as are swapped
// keys, an extra line and a missing final line end. The last case alters every line end at once.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedKeptGameNotes,
    ::testing::Values(NotesTextCase{"Header", "kept game 1", "kept game 2"},
                      NotesTextCase{"NoHeader", "Quindor kept game 1\n", ""},
                      NotesTextCase{"NegativeTime", "elapsed=5000", "elapsed=-5000"},
                      NotesTextCase{"SignedTime", "elapsed=5000", "elapsed=+5000"},
                      NotesTextCase{"TimeNoNumber", "elapsed=5000", "elapsed=5s"},
                      NotesTextCase{"TimeBeyondAYear", "elapsed=5000", "elapsed=99999999999"},
                      NotesTextCase{"NoTime", "elapsed=5000", "elapsed="},
                      NotesTextCase{"FlagNotABit", "helped=0", "helped=2"},
                      NotesTextCase{"GoalNotABit", "closed=0", "closed=yes"},
                      NotesTextCase{"NoGoal", "closed=0\n", ""},
                      NotesTextCase{"KeysSwapped", "helped=0\ncounted=1", "counted=1\nhelped=0"},
                      NotesTextCase{"ExtraLine", "counted=1\n", "counted=1\nmore=1\n"},
                      NotesTextCase{"NoLastLineEnd", "counted=1\n", "counted=1"},
                      NotesTextCase{"CarriageReturns", "\n", "\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// The closed tour's goal goes with a saved game after its record, which a
// reader of the record alone reads as it always did.
TEST_F(SavedGame, AClosedGoalIsNotedAfterTheRecordAndComesBack)
{
    // An even side is needed here, since a closed goal does not take effect on an odd board.
    board.SetSize(6);
    SetCells(board,
             {"1 . . . . .", ". . 2 . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
    board.State = psStopped;
    ASSERT_TRUE(board.SaveToFile(Path()));
    const QByteArray open = FileBytes(Path());
    ASSERT_TRUE(board.SetGoal(TGoal::Closed));
    ASSERT_TRUE(board.SaveToFile(Path()));
    const QByteArray closed = FileBytes(Path());
    EXPECT_EQ(closed.left(SavedGameRecordSize), open) << "the record as it always was";
    EXPECT_GT(closed.size(), open.size());
    ASSERT_TRUE(ReadSavedGameFile(Path()).has_value()) << "still one saved game";

    // The goal is set back to open first, so the closed one seen after loading can only come from
    // the file.
    ASSERT_TRUE(board.SetGoal(TGoal::Open));
    board.LoadFromFile(Path());
    EXPECT_EQ(board.ChosenGoal(), TGoal::Closed);
    EXPECT_EQ(board.Goal(), TGoal::Closed);
    WriteFileBytes(Path(), open);
    board.LoadFromFile(Path());
    EXPECT_EQ(board.Goal(), TGoal::Open) << "a game saved without the note is an open tour's";
    WriteFileBytes(Path(), open + "Quindor goal closer\n");
    board.LoadFromFile(Path());
    EXPECT_EQ(board.Goal(), TGoal::Open) << "only the note itself counts";
}

// A knight changes colour with each move, so returning to its start takes an even number of moves.
// A 5 x 5 tour would need 25, so the chosen goal is kept but the goal in force is the open one.
TEST_F(SavedGame, AClosedGoalOnAnOddBoardLoadsAsTheOpenOne)
{
    board.SetSize(5);
    SetCells(board, {"1 . . . .", ". . 2 . .", ". . . . .", ". . . . .", ". . . . ."});
    board.State = psStopped;
    TSavedGame odd = board.SavedGame();
    // Writes the record directly, with the last argument asking for the closed note, instead of
    // going through the board's own goal.
    ASSERT_TRUE(WriteSavedGameFile(Path(), odd, true));
    board.LoadFromFile(Path());
    EXPECT_EQ(board.ChosenGoal(), TGoal::Closed) << "as the file asks";
    EXPECT_EQ(board.Goal(), TGoal::Open) << "no odd board closes";
}

} // namespace
