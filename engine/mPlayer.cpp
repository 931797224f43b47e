#include "mPlayer.h"

#include "EndOfMelody.h"
#include "KeyboardMarks.h"
#include "ScoreTimeLine.h"
#include "Text.h"
#include "tidbits.h"

#include <array>
#include <utility>

namespace {

// Quarter notes per minute added while keys are shown, for the drawing between ticks.
constexpr int kTempoCompensation = 7;

// Note letter groups (lower case, no flats) and their semitone values; octave
// numbers step up at "a".
constexpr std::array<std::pair<const char16_t*, int>, 12> kSemitones{{
    {u"a", 9},
    {u"a#", 10},
    {u"b", 11},
    {u"c", 12},
    {u"c#", 13},
    {u"d", 14},
    {u"d#", 15},
    {u"e", 16},
    {u"f", 17},
    {u"f#", 18},
    {u"g", 19},
    {u"g#", 20},
}};

int semitone(const QString& letters) {
    const QString key = text::lower(letters);
    for (const auto& [group, value] : kSemitones)
        if (key == QStringView(group))
            return value;
    return -1;
}

// A header field sets its value only when it is not empty and holds "=".
void readHeaderField(const QString& header, int n, qint32& target) {
    const QString field = text::field(header, QStringLiteral(","), n);
    if (field.isEmpty() || text::inStr(field, QStringLiteral("=")) == 0)
        return;
    target = text::toInt32(text::val(text::field(field, QStringLiteral("="), 2)));
}

// A token read around its letter group: every character that is no digit.
struct TokenParts {
    QString divisor; // the text before the letter group
    QString letters;
    QString octave; // the text after the letter group
};

// Found by position, so a parse stays linear in the token's length. Letters
// that are not one run occur nowhere in the token as a whole: then the token
// is all divisor text, as splitting it at its letters would leave it.
TokenParts splitAtLetterGroup(const QString& u) {
    TokenParts parts;
    qsizetype first = -1;
    qsizetype last = -1;
    for (qsizetype i = 0; i < u.size(); ++i) {
        if (u[i] >= u'0' && u[i] <= u'9')
            continue;
        if (first < 0)
            first = i;
        last = i;
        parts.letters += u[i];
    }
    if (first >= 0 && last - first + 1 == parts.letters.size()) {
        parts.divisor = u.left(first);
        parts.octave = u.mid(last + 1);
    } else {
        parts.divisor = u;
    }
    return parts;
}

// Microseconds of a note of divisor d at tempo t. A product below one is no
// playable note (only a zero, negative or malformed tempo or duration gives
// one): it takes no time instead of dividing by zero or lasting for ever.
QString durationText(double t, double d) {
    if (!(t * d >= 1))
        return QStringLiteral("0");
    return text::formatWhole(60 / (t / 4) / d * 1000000);
}

// Esc as the synchronous player reads it: only the check made last before a
// note's end decides whether the play stops there. While the key is held the
// rows after the sounding one are not sent, and what went ahead for them is
// taken back at once, while a live output has not rendered it yet; released
// before the end, they go out again on their line.
class HeldEsc {
  public:
    HeldEsc(CancelKey& key, ScoreTimeLine& line) : mKey(key), mLine(line) {}

    void check() {
        const bool held = mKey.isPressed();
        if (held && !mHeld)
            mLine.withdrawUnheard();
        mHeld = held;
    }
    bool held() const { return mHeld; }

  private:
    CancelKey& mKey;
    ScoreTimeLine& mLine;
    bool mHeld = false;
};

} // namespace

mPlayer::mPlayer(NoteOutput& output, const PlayerContext& context)
    : mOutput(output), mContext(context) {}

void mPlayer::setRingToneText(const QString& text) {
    PlayerWindow& window = mContext.window;
    baseDuration = 4;
    baseOctave = 5;
    window.refreshLabel();

    const QStringList sections = text::split(text, QStringLiteral(":"));
    const QString header = sections.value(1);
    readHeaderField(header, 1, baseDuration);
    readHeaderField(header, 2, baseOctave);
    readHeaderField(header, 3, tempo);

    const bool keyFlag = window.showNotesTicked() || window.playingScale();
    const double effectiveTempo =
        double(tempo) + window.tempoSliderValue() + (keyFlag ? kTempoCompensation : 0);

    // A text without a notes section has no tokens at all.
    const QStringList tokens =
        sections.size() < 3 ? QStringList() : text::split(sections.at(2), QStringLiteral(","));
    const qsizetype n = tokens.size();
    toneData = ToneTable(n + 1);
    tidbits::keyboardLiteral = QStringList(n + 1);
    tidbits::keyboardKey = QList<qint32>(n + 1, 0);

    const qint64 transposition = 2 * qint64(window.lowerOctave());
    for (qsizetype i = 1; i <= n; ++i) {
        if (mContext.cancelKey.isPressed())
            break;
        const QString token = text::trim(tokens.at(i - 1));
        const QString u = text::replaceFirst(text::replaceFirst(token, QStringLiteral("t"), {}),
                                             QStringLiteral("r"), {});
        tidbits::keyboardLiteral[i] = u;
        auto [divisorText, letters, octaveText] = splitAtLetterGroup(u);
        if (octaveText.isEmpty())
            octaveText = text::str(baseOctave);
        if (divisorText.isEmpty())
            divisorText = text::str(baseDuration);

        ToneRow& row = toneData[i];
        row.duration = durationText(effectiveTempo, text::val(divisorText));
        if (text::inStr(letters, QStringLiteral(".")) > 0) {
            letters = text::replaceFirst(letters, QStringLiteral("."), {});
            const double d = text::val(row.duration);
            row.duration = text::str(d + d / 2);
        }

        const QString first = token.left(1);
        if (text::equal(first, QStringLiteral("t")) || text::equal(first, QStringLiteral("r"))) {
            row.pitch = first;
            tidbits::keyboardKey[i] = -1;
            continue;
        }
        if (text::equal(letters, QStringLiteral("p"))) {
            row.pitch = QStringLiteral("0");
            tidbits::keyboardKey[i] = -1;
            continue;
        }
        const QChar last = u.isEmpty() ? QChar() : u.back();
        const qint64 keyOctave =
            (last >= u'1' && last <= u'9') ? qint64(last.digitValue()) : qint64(baseOctave);
        if (const int v = semitone(letters); v >= 0) {
            row.pitch = text::str(double(v - transposition));
            if (keyFlag)
                tidbits::keyboardKey[i] =
                    text::toInt32(double(12 * keyOctave - (36 - v) - transposition));
        }
        row.pitch = text::str(text::val(row.pitch) + 12 * text::val(octaveText));
    }
}

qint32 notePlayed(const QString& pitch) {
    return text::toInt32(text::val(pitch));
}

void mPlayer::playTone() {
    const PlayerContext& c = mContext;
    // Nothing to play still ends the pass, so the interface never stays locked.
    if (lastRow() < 1) {
        endOfMelody(c);
        return;
    }
    ScoreTimeLine line(*this);
    HeldEsc esc(c.cancelKey, line);
    const auto check = [&] { esc.check(); };
    const auto goesOn = [&] { return !esc.held(); };
    for (qint32 i = 1; i <= lastRow(); ++i) {
        QString note = toneData.at(i).pitch;
        if (showPartCaption(c.window, note)) {
            note = QStringLiteral("0");
            c.loop.pumpEvents();
        }
        if (i == 1) {
            // Esc held as the lead-in ran out: nothing is heard.
            line.startAfterLeadIn(check, goesOn);
            if (esc.held()) {
                line.withdrawUnheard();
                dehighlighAll(c);
                return;
            }
        }
        line.beginRow(i, notePlayed(note));
        esc.check();
        line.waitForRowEnd(check, goesOn);
        if (esc.held()) {
            // Esc held as this note ran out: nothing after it is heard.
            line.withdrawUnheard();
            dehighlighAll(c);
            return;
        }
        if (i == lastRow())
            endOfMelody(c);
        c.yieldNow();
    }
}
