#pragma once

#include <QString>
#include <QStringList>

// Finds the General MIDI sound font to play with.
namespace soundfont {

// The folders that hold sound fonts on this system, the user's own first.
QStringList standardFolders();

// The configured file when it exists; otherwise FluidR3Mono_GM.sf3, then
// TimGM6mb.sf2, then any .sf2 or .sf3 file (by folder, then by name) in
// folders. Empty when there is none.
QString locate(const QString& configuredPath, const QStringList& folders);

// locate() with the build-time setting and the standard folders.
QString locate();

} // namespace soundfont
