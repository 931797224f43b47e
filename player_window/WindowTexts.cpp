#include "WindowTexts.h"

#include "LocalizedText.h"

// Looked up under the main window's name, which the translations use.
#define WINDOW_TEXT(name, english)                                                                 \
    QString WindowTexts::name() {                                                                  \
        return localized::text("mainWin", #name, english);                                         \
    }

WINDOW_TEXT(kInstr,
            QStringLiteral("Grand Piano,Bright Piano,Electric Piano,Chorused Piano,Harpsichord,"
                           "Celesta,Church Organ,Reed Organ,Nylon Guitar,Steel Guitar,Jazz "
                           "Guitar,Violin,Viola,Cello,Contrabass,Tremolo Strings,Harp,String "
                           "Ensemble,Trumpet,Trombone,Tuba,French Horn,Soprano Sax,Alto "
                           "Sax,Tenor Sax,Baritone Sax,Oboe,English Horn,Bassoon,Clarinet,"
                           "Flute,Bambu Flute,Sitar"))
WINDOW_TEXT(kRefrCant, QStringLiteral("Refrain for Canticle..."))
WINDOW_TEXT(kAll, QStringLiteral("All"))
WINDOW_TEXT(kNoRepeat, QStringLiteral("no repeat"))
WINDOW_TEXT(kOnce, QStringLiteral("once"))
WINDOW_TEXT(kTimes, QStringLiteral(" times"))
WINDOW_TEXT(kRefrPsalm, QStringLiteral("Refrain for Psalm..."))
WINDOW_TEXT(kSelRaga, QStringLiteral("Select a Raga..."))
WINDOW_TEXT(kAllMasc, QStringLiteral("All"))
WINDOW_TEXT(kHymns, QStringLiteral("Songs:"))
WINDOW_TEXT(kSelHymn, QStringLiteral("Select a Song..."))
WINDOW_TEXT(kResetSlider, QStringLiteral("Hold down Option/Alt key while clicking the Slider to "
                                         "reset it to Default Value."))
WINDOW_TEXT(kTitleHymn, QStringLiteral("Title of songs in Bengali"))
WINDOW_TEXT(kTitleHymnTag, QStringLiteral("When the box is not checked, titles are given in "
                                          "their original Latin language."))
WINDOW_TEXT(kPartAll, QStringLiteral("To play all the items starting from a given row, hold "
                                     "down Ctrl key (or right-click the mouse) while selecting "
                                     "a row."))
WINDOW_TEXT(kPlayScale, QStringLiteral("Play scales"))
WINDOW_TEXT(kNoScale, QStringLiteral("Ascending and descending scales cannot be executed at "
                                     "this particular moment."))
WINDOW_TEXT(kNoScaleExpl,
            QStringLiteral("You have first to select a Psalm-tune, a Refrain or a song."))
WINDOW_TEXT(kNoSound, QStringLiteral("No sound font could be loaded: the melodies play without "
                                     "sound."))
WINDOW_TEXT(kNoSoundExpl, QStringLiteral("Install a General MIDI sound font (.sf2 or .sf3), such "
                                         "as FluidR3 Mono GM, then start the program again."))
WINDOW_TEXT(kPlayScaleTag,
            QStringLiteral("Plays the ascending and descending scales for this Raga."))
WINDOW_TEXT(kPlayScaleTagDisabled, QStringLiteral("Plays the ascending and descending scales "
                                                  "for a selected Raga/Refrain/Song."))
WINDOW_TEXT(kDo, QStringLiteral("C"))
WINDOW_TEXT(kSi, QStringLiteral("B"))
WINDOW_TEXT(kLa, QStringLiteral("A"))
WINDOW_TEXT(kVolume, QStringLiteral("Volume"))
WINDOW_TEXT(kTempo, QStringLiteral("Tempo"))
WINDOW_TEXT(kInstrument, QStringLiteral("Instrument"))
WINDOW_TEXT(kNoteNames, QStringLiteral("C,C\u266F,D,D\u266F,E,F,F\u266F,G,G\u266F,A,A\u266F,B"))
WINDOW_TEXT(kLit, QStringLiteral("lit"))
WINDOW_TEXT(kComingKey, QStringLiteral("next"))
WINDOW_TEXT(kTonicKey, QStringLiteral("tonic"))
WINDOW_TEXT(kLitKeys, QStringLiteral("Lit keys: "))
WINDOW_TEXT(kNextKey, QStringLiteral("Next key: "))

#undef WINDOW_TEXT
