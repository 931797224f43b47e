#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What the windows and the application object share for the whole run.
namespace tidbits {

extern bool gItalian;               // Italian localisation active
extern QString mFlat;               // the flat sign, set once at start-up
extern QList<qint32> keyboardKey;   // key index per token of the parsed text
extern QStringList keyboardLiteral; // token text per token, without its marker letter

// The shared interface texts, looked up anew at every call.
QString kFile();
QString kWindow();
QString kHelp();
QString kQuit();
QString kAbout();
QString kDonate();
QString kQuitCmd();
QString kCheckUp();
QString kMinimize();
QString kClose();
QString kHelpApp();
QString kDefTempo();
QString kRepeat();
QString kPsTunes();
QString kRefr();
QString kStartScale();
QString kRefrTune();
QString kRefrTag();
QString kDescr();
QString kKeyB();
QString kShowNotes();
QString kNotesTag();
QString kEscStop();
QString kPressRet();
QString kPsTune();
QString kRefrAbs();
QString kCancel();
QString kAudacityExpl();
QString kAudacityFaildedExpl();
QString kAudacityFailed();
QString kAudacityMsg();
QString kDownload();
QString kSelAudacity();
QString kSet4iTunes();
QString kLocate();
QString kSaveAudacity();
QString kMakeiTunes();

} // namespace tidbits
