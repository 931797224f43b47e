#pragma once

#include <QString>

// The main window's localisable texts, looked up anew at every call.
class WindowTexts {
  public:
    static QString kInstr();
    static QString kRefrCant();
    static QString kAll();
    static QString kNoRepeat();
    static QString kOnce();
    static QString kTimes();
    static QString kRefrPsalm();
    static QString kSelRaga();
    static QString kAllMasc();
    static QString kHymns();
    static QString kSelHymn();
    static QString kResetSlider();
    static QString kTitleHymn();
    static QString kTitleHymnTag();
    static QString kPartAll();
    static QString kPlayScale();
    static QString kNoScale();
    static QString kNoScaleExpl();
    static QString kNoSound();
    static QString kNoSoundExpl();
    static QString kPlayScaleTag();
    static QString kPlayScaleTagDisabled();
    static QString kDo();
    static QString kSi();
    static QString kLa();
    // Names for assistive technology.
    static QString kVolume();
    static QString kTempo();
    static QString kInstrument();
    static QString kNoteNames();
    static QString kLit();
    static QString kComingKey();
    static QString kTonicKey();
    static QString kLitKeys();
    static QString kNextKey();
};
