#pragma once

#include "Settings.h"

#include <QString>

class QWidget;

// The two File-menu helpers for making recordings: launching the outside
// audio editor, and marking an exported file for the music library.
namespace audioHelpers {

// The audio editor in the folder: its item "Audacity" (letter case ignored)
// or, when that is a folder, the item "Audacity.app" inside it. Empty when
// not found.
QString findAudioEditor(const QString& applicationsFolder);

// Launches the audio editor, or lets the user locate or download it; once it
// is launched, brings mainWindow to the front and shows how to record.
void launchAudioEditor(QWidget* mainWindow, const QString& applicationsFolder =
                                                QLatin1String(settings::kApplicationsFolder));

// Lets the user choose an .mp3 or .wav file and gives it the music library's
// creator code, so that opening it opens the music library. Any other file
// typed into the dialog is left alone, and the user is told why.
void matchFileToMusicLibrary(QWidget* mainWindow);

// The helpers' own messages, for a launch that failed and a file of another type.
QString kAudacityNotStarted();
QString kOnlyMp3Wav();
// The name of the locate dialog's filter for programs.
QString kApplications();

} // namespace audioHelpers
