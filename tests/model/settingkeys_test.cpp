// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quindor project

// Every key of SettingKeys, whatever it is: the tests below go through the
// table, so a key added to it is read, refused and written back here too.

#include "model/settings.h"
#include "support/files.h"
#include "support/runtimehooks.h"

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <array>
#include <climits>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The key's field, a switch as 0 or 1.
int ValueOf(const TSettings &settings, const TSettingKey &key)
{
    return key.Switch != nullptr ? int{settings.*key.Switch} : settings.*key.Number;
}

TSettings With(TSettings settings, const TSettingKey &key, int value)
{
    if (key.Switch != nullptr)
        settings.*key.Switch = value != 0;
    else
        settings.*key.Number = value;
    return settings;
}

bool Listed(const TSettingKey &key, int value)
{
    return std::find(key.Values.begin(), key.Values.end(), value) != key.Values.end();
}

struct TTaken {
    QByteArray text;
    int value;
};

// Texts the key takes and what each reads as: every spelling of a switch,
// every value of a list, both ends and the middle of a range.
std::vector<TTaken> Taken(const TSettingKey &key)
{
    if (key.Switch != nullptr)
        return {{"true", 1}, {"false", 0}, {"1", 1}, {"0", 0}, {"TRUE", 1}, {"False", 0}};
    std::vector<int> values(key.Values.begin(), key.Values.end());
    if (values.empty())
        values = {key.Low, key.Low + (key.High - key.Low) / 2, key.High};
    std::vector<TTaken> taken;
    for (int value : values)
        taken.push_back({QByteArray::number(value), value});
    return taken;
}

// Texts the key does not take: of another type, and numbers out of range.
std::vector<QByteArray> NotTaken(const TSettingKey &key)
{
    std::vector<QByteArray> texts{"", "perhaps", "1.5", "0x1", "true, false", "99999999999999999999"};
    if (key.Switch != nullptr) {
        texts.insert(texts.end(), {"2", "-1", "10", "yes", "truth"});
        return texts;
    }
    texts.insert(texts.end(), {"true", "12abc", "2.5e1"});
    std::vector<long long> out;
    if (!key.Values.empty()) {
        const auto [low, high] = std::minmax_element(key.Values.begin(), key.Values.end());
        out = {*low - 1LL, *high + 1LL, -static_cast<long long>(*high)};
        // Every number between the listed ones that is not listed itself.
        for (int value = *low + 1; value < *high; ++value)
            if (!Listed(key, value))
                out.push_back(value);
    } else {
        out = {key.Low - 1LL, key.High + 1LL};
    }
    for (long long value : out)
        if (value >= INT_MIN && value <= INT_MAX && !Listed(key, static_cast<int>(value)))
            texts.push_back(QByteArray::number(value));
    return texts;
}

// A value other than the default, so that reading it shows.
int Changed(const TSettingKey &key)
{
    const int fallback = ValueOf(TSettings{}, key);
    for (const TTaken &taken : Taken(key))
        if (taken.value != fallback)
            return taken.value;
    ADD_FAILURE() << key.Name << " takes no value but its default";
    return fallback;
}

QByteArray Section(const TSettingKey &key)
{
    const QByteArray name(key.Name);
    return name.left(name.indexOf('/'));
}

QByteArray Entry(const TSettingKey &key)
{
    const QByteArray name(key.Name);
    return name.mid(name.indexOf('/') + 1);
}

// One line a key, each under its own section line, in the order given.
QByteArray FileOf(const std::vector<std::pair<const TSettingKey *, QByteArray>> &lines)
{
    QByteArray text;
    for (const auto &[key, value] : lines)
        text += '[' + Section(*key) + "]\n" + Entry(*key) + '=' + value + '\n';
    return text;
}

// Every key but `skipped` at a changed value, as a file and as the settings.
std::pair<std::vector<std::pair<const TSettingKey *, QByteArray>>, TSettings>
OthersChanged(const TSettingKey &skipped)
{
    std::vector<std::pair<const TSettingKey *, QByteArray>> lines;
    TSettings settings;
    for (const TSettingKey &key : SettingKeys) {
        if (&key == &skipped)
            continue;
        const int value = Changed(key);
        lines.emplace_back(&key, key.Switch != nullptr ? QByteArray(value ? "true" : "false")
                                                       : QByteArray::number(value));
        settings = With(settings, key, value);
    }
    return {lines, settings};
}

// The value of a key as the written file has it: its line in its section.
std::optional<QByteArray> WrittenValue(const QByteArray &file, const TSettingKey &key)
{
    QByteArray section;
    std::optional<QByteArray> value;
    for (const QByteArray &line : file.split('\n')) {
        if (line.startsWith('['))
            section = line.mid(1, line.size() - 2);
        else if (section == Section(key) && line.startsWith(Entry(key) + '='))
            value = line.mid(Entry(key).size() + 1);
    }
    return value;
}

TEST(SettingKeys, EachReadsEveryValueItTakesIntoItsOwnField)
{
    for (const TSettingKey &key : SettingKeys) {
        RuntimeHooks hooks;
        for (const TTaken &taken : Taken(key)) {
            WriteFileBytes(SettingsFilePath(), FileOf({{&key, taken.text}}));
            EXPECT_EQ(LoadSettingsFile(), With(TSettings{}, key, taken.value))
                << key.Name << '=' << taken.text.constData();
        }
    }
}

// Beside the other keys, each at a value of its own, and after a line of
// the same key that it takes: the last line counts, and gives the default.
TEST(SettingKeys, EachReadsAValueItDoesNotTakeAsItsDefault)
{
    for (const TSettingKey &key : SettingKeys) {
        RuntimeHooks hooks;
        auto [lines, expected] = OthersChanged(key);
        lines.emplace_back(&key, QByteArray::number(Changed(key)));
        lines.emplace_back(&key, QByteArray());
        for (const QByteArray &text : NotTaken(key)) {
            lines.back().second = text;
            WriteFileBytes(SettingsFilePath(), FileOf(lines));
            EXPECT_EQ(LoadSettingsFile(), expected) << key.Name << '=' << text.constData();
        }
    }
}

TEST(SettingKeys, EachMissingReadsAsItsDefault)
{
    for (const TSettingKey &key : SettingKeys) {
        RuntimeHooks hooks;
        const auto [lines, expected] = OthersChanged(key);
        WriteFileBytes(SettingsFilePath(), FileOf(lines));
        EXPECT_EQ(LoadSettingsFile(), expected) << "no " << key.Name;
    }
}

TEST(SettingKeys, EachValueItTakesIsWrittenAsItsLineAndReadBack)
{
    for (const TSettingKey &key : SettingKeys) {
        RuntimeHooks hooks;
        for (const TTaken &taken : Taken(key)) {
            const TSettings saved = With(TSettings{}, key, taken.value);
            ASSERT_TRUE(SaveSettingsFile(saved));
            const QByteArray written = key.Switch != nullptr ? QByteArray(taken.value ? "true" : "false")
                                                             : QByteArray::number(taken.value);
            const QByteArray file = FileBytes(SettingsFilePath());
            EXPECT_EQ(WrittenValue(file, key), written) << key.Name << " in\n" << file.constData();
            EXPECT_EQ(LoadSettingsFile(), saved) << key.Name << '=' << taken.text.constData();
        }
    }
}

// The layout the program has always written, byte for byte, and the line
// each field goes to, so that what an earlier copy wrote and a later one
// reads stay the same file. A new key adds its line here.
TEST(SettingKeys, TheFileIsWrittenAsItAlwaysWas)
{
    const QByteArray defaults("[Assists]\nShowMoves=false\nWarnDeadEnds=false\n\n"
                              "[Board]\nCellSize=25\nShowPath=false\n\n"
                              "[Clock]\nShow=true\n\n"
                              "[Game]\nClosedTour=false\nResume=false\n\n"
                              "[Look]\nTheme=0\n\n"
                              "[Replay]\nInterval=500\n");
    struct TCase {
        TSettings settings;
        const char *from; // the default's line
        const char *to;
    };
    for (const TCase &c : {
             TCase{TSettings{}, "", ""},
             TCase{TSettings{true, false, 25, false, false}, "ShowMoves=false", "ShowMoves=true"},
             TCase{TSettings{false, true, 25, false, false}, "WarnDeadEnds=false", "WarnDeadEnds=true"},
             TCase{TSettings{false, false, 12, false, false}, "CellSize=25", "CellSize=12"},
             TCase{TSettings{false, false, 50, false, false}, "CellSize=25", "CellSize=50"},
             TCase{TSettings{false, false, 25, true, false}, "ShowPath=false", "ShowPath=true"},
             TCase{TSettings{false, false, 25, false, true}, "Resume=false", "Resume=true"},
             TCase{TSettings{false, false, 25, false, false, false}, "Show=true", "Show=false"},
             TCase{TSettings{false, false, 25, false, false, true, 20}, "Interval=500", "Interval=20"},
             TCase{TSettings{false, false, 25, false, false, true, 500, 2}, "Theme=0", "Theme=2"},
             TCase{TSettings{false, false, 25, false, false, true, 500, 0, true}, "ClosedTour=false",
                   "ClosedTour=true"},
         }) {
        RuntimeHooks hooks;
        ASSERT_TRUE(SaveSettingsFile(c.settings));
        QByteArray expected = defaults;
        expected.replace(QByteArray("\n") + c.from + '\n', QByteArray("\n") + c.to + '\n');
        EXPECT_EQ(FileBytes(SettingsFilePath()), expected) << c.to;
    }
    RuntimeHooks hooks;
    ASSERT_TRUE(SaveSettingsFile(TSettings{true, true, 12, true, true, false, 100, 1, true}));
    EXPECT_EQ(FileBytes(SettingsFilePath()), "[Assists]\nShowMoves=true\nWarnDeadEnds=true\n\n"
                                             "[Board]\nCellSize=12\nShowPath=true\n\n"
                                             "[Clock]\nShow=false\n\n"
                                             "[Game]\nClosedTour=true\nResume=true\n\n"
                                             "[Look]\nTheme=1\n\n"
                                             "[Replay]\nInterval=100\n");
}

// For the kinds no key of today uses: a range takes its ends and nothing
// beyond them.
TEST(SettingKeys, AKeyTakesItsValuesAndNoOthers)
{
    static constexpr std::array<int, 3> odd{1, 3, 5};
    const TSettingKey range{.Name = "A/B", .Number = &TSettings::CellSize, .Low = -2, .High = 7};
    const TSettingKey list{.Name = "A/B", .Number = &TSettings::CellSize, .Values = odd};
    const TSettingKey flag{.Name = "A/B", .Switch = &TSettings::ShowPath};
    struct TCase {
        const TSettingKey &key;
        int value;
        bool taken;
    };
    for (const TCase &c :
         {TCase{range, -3, false}, TCase{range, -2, true}, TCase{range, 7, true}, TCase{range, 8, false},
          TCase{list, 1, true}, TCase{list, 2, false}, TCase{list, 5, true}, TCase{list, 7, false},
          TCase{flag, 0, true}, TCase{flag, 1, true}, TCase{flag, 2, false}, TCase{flag, -1, false}})
        EXPECT_EQ(SettingTakes(c.key, c.value), c.taken) << c.value;
}

} // namespace
