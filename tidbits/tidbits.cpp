#include "tidbits.h"

#include "LocalizedText.h"

namespace tidbits {

bool gItalian = false;
QString mFlat;
QList<qint32> keyboardKey;
QStringList keyboardLiteral;

#define TIDBITS_TEXT(name, english)                                                                \
    QString name() {                                                                               \
        return localized::text("tidbits", #name, english);                                         \
    }

TIDBITS_TEXT(kFile, QStringLiteral("&File"))
TIDBITS_TEXT(kWindow, QStringLiteral("&Window"))
TIDBITS_TEXT(kHelp, QStringLiteral("&Help"))
TIDBITS_TEXT(kQuit, QStringLiteral("Quit"))
TIDBITS_TEXT(kAbout, QStringLiteral("About Cantivel"))
TIDBITS_TEXT(kDonate, QStringLiteral("Make a &Donation"))
TIDBITS_TEXT(kQuitCmd, QStringLiteral("Q"))
TIDBITS_TEXT(kCheckUp, QStringLiteral("Check for &Updates"))
TIDBITS_TEXT(kMinimize, QStringLiteral("&Minimize"))
TIDBITS_TEXT(kClose, QStringLiteral("&Close"))
TIDBITS_TEXT(kHelpApp, QStringLiteral("Cantivel &Help"))
TIDBITS_TEXT(kDefTempo, QStringLiteral("Default Tempo"))
TIDBITS_TEXT(kRepeat, QStringLiteral("Repeat:"))
TIDBITS_TEXT(kPsTunes, QStringLiteral("Psalm-tunes:"))
TIDBITS_TEXT(kRefr, QStringLiteral("Refrains:"))
TIDBITS_TEXT(kStartScale, QStringLiteral("Start scale from"))
TIDBITS_TEXT(kRefrTune, QStringLiteral("Refrain and Psalm-tune"))
TIDBITS_TEXT(kRefrTag, QStringLiteral("This function works only when selecting the Refrain of a "
                                      "Psalm or of a Canticle."))
TIDBITS_TEXT(kDescr, QStringLiteral("Raga description"))
TIDBITS_TEXT(kKeyB, QStringLiteral("Keyboard"))
TIDBITS_TEXT(kShowNotes, QStringLiteral("Show notes being played"))
TIDBITS_TEXT(kNotesTag, QStringLiteral("When notes being played are highlighted, the "
                                       "audio-output will slightly suffer."))
TIDBITS_TEXT(kEscStop, QStringLiteral("To stop playback, hold down the Esc key"))
TIDBITS_TEXT(kPressRet, QStringLiteral("Press Return to replay selection"))
TIDBITS_TEXT(kPsTune, QStringLiteral("Psalm-tune"))
TIDBITS_TEXT(kRefrAbs, QStringLiteral("Refrain"))
TIDBITS_TEXT(kCancel, QStringLiteral("Cancel"))
TIDBITS_TEXT(kAudacityExpl,
             QStringLiteral("After exporting from Audacity, to have the new file open in iTunes, "
                            "select the \u2018Match to iTunes\u2019 menu in the File menu of "
                            "Cantivel."))
TIDBITS_TEXT(kAudacityFaildedExpl,
             QStringLiteral("I you don\u2019t have it, click the Download button, then --after "
                            "downloading Audacity and the relevant Lame MP3 library-- follow the "
                            "instructions to install them."))
TIDBITS_TEXT(kAudacityFailed,
             QStringLiteral("The application \u2018Audacity\u2019 could not be found.\rDo you want "
                            "to locate the application?"))
TIDBITS_TEXT(
    kAudacityMsg,
    QStringLiteral("The helper application \u2018Audacity\u2019 has been launched: after "
                   "clicking the \u2018Record\u2019 button in Audacity, start playing a "
                   "Cantivel tune.\rAt the end, after clicking the \u2018Stop\u2019 button "
                   "in Audacity and cutting the dead parts at the beginning and end of "
                   "the audio graphics, select an \u2018Export as...\u2019 menu in the "
                   "File menu of Audacity."))
TIDBITS_TEXT(kDownload, QStringLiteral("Download"))
TIDBITS_TEXT(kSelAudacity, QStringLiteral("Select \u2018Audacity\u2019 application"))
TIDBITS_TEXT(kSet4iTunes, QStringLiteral("Select the Audacity audio-file to be opened by iTunes."))
TIDBITS_TEXT(kLocate, QStringLiteral("Locate"))
TIDBITS_TEXT(kSaveAudacity, QStringLiteral("Create mp3/wav audio-file\u2026"))
TIDBITS_TEXT(kMakeiTunes, QStringLiteral("Match file to iTunes\u2026"))

#undef TIDBITS_TEXT

} // namespace tidbits
