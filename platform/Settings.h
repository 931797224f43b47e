#pragma once

// Values the program leaves to whoever builds it, kept in one place. Each is a
// CMake cache option (CANTIVEL_UPDATE_HOST and so on, defaults in the top-level
// CMakeLists.txt) that lands in the generated SettingsValues.h.
// Addresses use the reserved .example domain where no real one exists.
#include "SettingsValues.h"

namespace settings {

// Empty: search the system's sound-font folders for a General MIDI font.
inline constexpr const char* kSoundFontPath = CANTIVEL_SOUND_FONT_PATH;
// Where the audio editor is looked for.
inline constexpr const char* kApplicationsFolder = CANTIVEL_APPLICATIONS_FOLDER;
// A reverse-domain name ending in ".", put before the executable's name.
inline constexpr const char* kBundleIdentifierPrefix = CANTIVEL_BUNDLE_IDENTIFIER_PREFIX;
inline constexpr const char* kUpdateHost = CANTIVEL_UPDATE_HOST;
inline constexpr const char* kDonationUrl = CANTIVEL_DONATION_URL;
inline constexpr const char* kMakerSoftwareUrl = CANTIVEL_MAKER_SOFTWARE_URL;
inline constexpr const char* kAudioEditorDownloadUrl = CANTIVEL_AUDIO_EDITOR_DOWNLOAD_URL;
// The name the desktop knows the program by: its desktop entry, icon and metadata.
inline constexpr const char* kApplicationId = CANTIVEL_APPLICATION_ID;

} // namespace settings
