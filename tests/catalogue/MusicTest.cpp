// Measures of the composed music as properties of the built-in tables: refrains and
// canticles in whole bars of their rhythm, no two-note trills, the raga's vadi among the
// notes held longest, songs that bring a line back. The handed-down lines show each measure
// holding for music that was really sung.
#include "Fixtures.h"
#include "PitchReader.h"
#include "Printing.h"
#include "Tables.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <set>
#include <vector>

namespace {

constexpr int kBeat = 32; // a quarter note, in 128ths of a whole note

struct Sounding {
    int start;  // 128ths of a whole note from the line's start
    int length; // 128ths of a whole note
    int pitch;  // 0 for a pause
};

QString notesOf(const QString& line) {
    QString notes = line.section(u':', 2, 2);
    notes.remove(QRegularExpression("coda", QRegularExpression::CaseInsensitiveOption));
    return notes;
}

// Each token with its place in time; the empty token takes none.
std::vector<Sounding> timed(const QString& notes) {
    std::vector<Sounding> out;
    int at = 0;
    for (const QString& token : notes.split(u',')) {
        if (token.isEmpty())
            continue;
        const QString digits = token.left(
            int(std::find_if(token.begin(), token.end(), [](QChar c) { return !c.isDigit(); }) -
                token.begin()));
        const int plain = 128 / (digits.isEmpty() ? 4 : digits.toInt());
        const int length = token.contains(u'.') ? plain * 3 / 2 : plain;
        out.push_back({at, length, pitch::midiOf(token)});
        at += length;
    }
    return out;
}

// What keeps a line from whole bars of beatsPerBar beats with its rests ending and its long
// notes starting on a beat. A lone dotted sixteenth rest leaves a 32nd over that a line
// without 32nds cannot fill.
QStringList metreFaults(const QString& notes, int beatsPerBar) {
    QStringList faults;
    const auto events = timed(notes);
    int total = 0;
    for (const Sounding& e : events) {
        total += e.length;
        if (e.pitch == 0 && e.length % 8 == 0 && (e.start + e.length) % kBeat != 0)
            faults << QString("rest ending off the beat at %1").arg(e.start / double(kBeat));
        if (e.pitch != 0 && e.length >= kBeat && e.start % kBeat != 0)
            faults << QString("long note off the beat at %1").arg(e.start / double(kBeat));
    }
    const int bar = kBeat * beatsPerBar;
    const int loneDottedRest = notes.split(u',').count("16p.") % 2 ? 4 : 0;
    if (total % bar != 0 && total % bar != bar - loneDottedRest)
        faults << QString("%1 beats").arg(total / double(kBeat));
    return faults;
}

std::vector<int> pitchesOf(const QString& line) {
    std::vector<int> pitches;
    for (const Sounding& e : timed(notesOf(line)))
        if (e.pitch != 0)
            pitches.push_back(e.pitch);
    return pitches;
}

// Lengths of the maximal two-note alternations (x-y-x-y...) of four notes or more.
std::vector<int> alternations(const std::vector<int>& p) {
    std::vector<int> runs;
    int length = 1;
    for (std::size_t k = 1; k <= p.size(); ++k) {
        const bool goesOn = k < p.size() && (length == 1 ? p[k] != p[k - 1] : p[k] == p[k - 2]);
        if (goesOn) {
            ++length;
            continue;
        }
        if (length >= 4)
            runs.push_back(length);
        length = k < p.size() && p[k] != p[k - 1] ? 2 : 1;
    }
    return runs;
}

// The longest run of tokens that occurs twice in a notes section.
int longestRepeat(const QString& notes) {
    const QStringList tokens = notes.split(u',');
    int best = 0;
    for (int size = 1; size <= tokens.size() / 2; ++size) {
        std::set<QStringList> seen;
        bool again = false;
        for (int k = 0; k + size <= tokens.size() && !again; ++k)
            again = !seen.insert(tokens.mid(k, size)).second;
        if (!again)
            break;
        best = size;
    }
    return best;
}

QStringList linesOf(const QString& table) {
    return table.split(u'\r');
}

int beatsPerBar(const QString& refrainLabel) {
    static const std::map<QString, int> kOtherRhythms = {
        {"30", 5}, {"57", 5}, {"92", 5}, {"97", 5}, {"130", 3}}; // Jhaptal, Dadra
    const auto found = kOtherRhythms.find(refrainLabel);
    return found == kOtherRhythms.end() ? 4 : found->second;
}

struct ChantTable {
    const char* name;
    const QString& (*table)();
    int handedDown; // line number from 1
};

void PrintTo(const ChantTable& c, std::ostream* os) {
    *os << c.name;
}

class RefrainsAndCanticles : public ::testing::TestWithParam<ChantTable> {};

TEST_P(RefrainsAndCanticles, ComposedLinesFillWholeBarsOfTheirRhythm) {
    const ChantTable& c = GetParam();
    const QStringList lines = linesOf(c.table());
    for (int number = 1; number <= lines.size(); ++number) {
        if (number == c.handedDown)
            continue;
        const QString& line = lines[number - 1];
        const QString label = line.section(u'*', 0, 0);
        EXPECT_EQ(metreFaults(notesOf(line), beatsPerBar(label)), QStringList())
            << c.name << " " << label.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, RefrainsAndCanticles,
                         ::testing::Values(ChantTable{"refrain", catalogue::refrainTable, 1},
                                           ChantTable{"canticle", catalogue::canticleTable, 3}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Metre, TheHandedDownCanticleKeepsItsBars) {
    EXPECT_EQ(metreFaults(notesOf(fixtures::kCanticle3), 4), QStringList());
}

TEST(Metre, CountsWhatBreaksTheBar) {
    EXPECT_EQ(metreFaults("8c4,8d4,e4,d4,c4,8d4", 4), QStringList({"4.5 beats"}));
    EXPECT_EQ(metreFaults("8c4,e4,8d4,c4,p", 4), QStringList({"long note off the beat at 0.5"}));
    EXPECT_EQ(metreFaults("c4,8p,e4,8d4,c4,c4,p", 3),
              QStringList({"rest ending off the beat at 1", "long note off the beat at 1.5"}));
    EXPECT_EQ(metreFaults("c4,d4,e4,8c4,16p.", 4), QStringList()) << "a lone dotted rest";
    EXPECT_EQ(metreFaults("c4,d4,e4,16c4,16p.,16p.", 4), QStringList());
}

struct TableOfLines {
    const char* name;
    const QString& (*table)();
};

void PrintTo(const TableOfLines& t, std::ostream* os) {
    *os << t.name;
}

class EveryTableOfLines : public ::testing::TestWithParam<TableOfLines> {};

// A figure of four alternating notes is kept; a fifth makes a trill.
TEST_P(EveryTableOfLines, HoldsNoTrillsAndFewAlternations) {
    int inside = 0, notes = 0;
    for (const QString& line : linesOf(GetParam().table())) {
        const auto pitches = pitchesOf(line);
        for (const int run : alternations(pitches)) {
            EXPECT_LE(run, 4) << line.left(40).toStdString();
            inside += run;
        }
        notes += int(pitches.size());
    }
    std::cout << GetParam().name << ": " << inside << " of " << notes
              << " notes inside two-note alternations\n";
    EXPECT_LT(inside * 10, notes);
}

const TableOfLines kAllTables[] = {{"psalm_tunes", catalogue::psalmTuneTable},
                                   {"refrains", catalogue::refrainTable},
                                   {"canticles", catalogue::canticleTable},
                                   {"songs", catalogue::songTable}};

INSTANTIATE_TEST_SUITE_P(Tables, EveryTableOfLines, ::testing::ValuesIn(kAllTables),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Alternations, TheHandedDownLinesHoldNoTrill) {
    for (const QString& line :
         {fixtures::kBhairavTune, fixtures::kRefrain1, fixtures::kCanticle3, fixtures::kSong9}) {
        const auto runs = alternations(pitchesOf(line));
        EXPECT_TRUE(std::all_of(runs.begin(), runs.end(), [](int r) { return r <= 4; }))
            << line.toStdString();
    }
    EXPECT_EQ(alternations({60, 62, 60, 62, 60, 64, 62, 64, 62, 60}), (std::vector<int>{5, 4}));
    EXPECT_EQ(alternations({60, 60, 62, 62, 64, 62, 60}), std::vector<int>());
}

// The vadi of each raga family, as a pitch class (C is 0). Lalit's vadi is the natural Ma,
// which our Lalit scale does not hold: its sharp Ma carries the weight.
const std::map<QString, int> kVadi = {
    {"alhaiya bilaval", 9},
    {"asavari", 8},
    {"bhairav", 8},
    {"bhairavi", 5},
    {"bhimpalasi", 5},
    {"bhupali", 4},
    {"bibhas", 8},
    {"bilaval", 9},
    {"chayanat", 7},
    {"darbari kanada", 2},
    {"desh", 2},
    {"deshi", 7},
    {"deshkar", 9},
    {"durga", 5},
    {"gauda mollar", 5},
    {"gauda sarang", 4},
    {"hamir", 9},
    {"hindol", 9},
    {"iman", 4},
    {"jaunpuri", 8},
    {"jayajayanti", 2},
    {"kafi", 7},
    {"kalinda", 5},
    {"kamod", 7},
    {"kedar", 5},
    {"khamaj", 4},
    {"lalit", 6},
    {"malkaush", 5},
    {"marva", 1},
    {"miya mollar", 5},
    {"multani", 7},
    {"paraj", 0},
    {"patdeep", 7},
    {"puriya dhanashri", 7},
    {"purvi", 4},
    {"ramkali", 8},
    {"shankara", 4},
    {"shri", 1},
    {"sohni", 9},
    {"tilang", 4},
    {"todi", 8},
    {"vasant", 0},
    {"vrindavani sarang", 2},
    {"yogiya", 5},
    {"tilak kamod", 2},
};

QString familyOf(const QString& raga) {
    return raga.toLower().remove(QRegularExpression(" \\d$"));
}

// Where the vadi ranks among a family's pitch classes by the time they sound, from 1.
int vadiRank(const std::map<int, int>& heldTime, int vadi) {
    const int vadiTime = heldTime.count(vadi) ? heldTime.at(vadi) : 0;
    return 1 + int(std::count_if(heldTime.begin(), heldTime.end(),
                                 [&](const auto& held) { return held.second > vadiTime; }));
}

void addHeldTime(std::map<int, int>& heldTime, const QString& line) {
    for (const Sounding& e : timed(notesOf(line)))
        if (e.pitch != 0)
            heldTime[e.pitch % 12] += e.length;
}

TEST(KeyNotes, EveryRagasVadiIsAmongItsThreeLongestHeldNotes) {
    std::map<QString, std::map<int, int>> heldTime;
    for (const TableOfLines& t : kAllTables)
        for (const QString& line : linesOf(t.table())) {
            const int ragaField = t.table == catalogue::psalmTuneTable ? 0 : 1;
            addHeldTime(heldTime[familyOf(line.section(u'*', ragaField, ragaField))], line);
        }
    EXPECT_EQ(heldTime.size(), kVadi.size());
    for (const auto& [family, held] : heldTime) {
        ASSERT_TRUE(kVadi.count(family)) << family.toStdString();
        EXPECT_LE(vadiRank(held, kVadi.at(family)), 3) << family.toStdString();
    }
}

TEST(KeyNotes, TheHandedDownLinesDwellOnTheirVadi) {
    const struct {
        const QString& line;
        const char* family;
    } cases[] = {{fixtures::kRefrain1, "kafi"},
                 {fixtures::kCanticle3, "lalit"},
                 {fixtures::kSong9, "paraj"}};
    for (const auto& c : cases) {
        std::map<int, int> held;
        addHeldTime(held, c.line);
        EXPECT_LE(vadiRank(held, kVadi.at(c.family)), 3) << c.family;
    }
}

TEST(SongForm, EveryLongSongBringsALineBack) {
    int number = 0;
    for (const QString& line : linesOf(catalogue::songTable())) {
        ++number;
        const QString notes = line.section(u':', 2, 2);
        if (notes.split(u',').size() >= 60) {
            EXPECT_GE(longestRepeat(notes), 8) << "song " << number;
        }
    }
}

TEST(SongForm, ALineThatComesBackIsFoundAndAThroughComposedOneIsNot) {
    const QString line = "8c4,8d4,8e4,8f4,g4,8e4,8d4,c4,p";
    EXPECT_EQ(longestRepeat(line + ",8g4,8a,b,8c," + line), 9);
    EXPECT_LT(longestRepeat(fixtures::kSong9Body), 8);
}

} // namespace
