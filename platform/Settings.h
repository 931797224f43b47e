#pragma once

// Values the program leaves to whoever builds it, kept in one place.
// Addresses use the reserved .example domain where no real one exists.
namespace settings {

// Empty: search the system's sound-font folders for a General MIDI font.
inline constexpr const char* kSoundFontPath = "";
// Where the audio editor is looked for.
inline constexpr const char* kApplicationsFolder = "/usr/bin";
// A reverse-domain name ending in ".", put before the executable's name.
inline constexpr const char* kBundleIdentifierPrefix = "org.cantivel.";
inline constexpr const char* kUpdateHost = "http://cantivel.example";
inline constexpr const char* kDonationUrl = "https://cantivel.example/donate";
inline constexpr const char* kMakerSoftwareUrl = "https://cantivel.example/software";
inline constexpr const char* kAudioEditorDownloadUrl = "https://www.audacityteam.org/download/";

} // namespace settings
