#pragma once

#include <QString>
#include <QStringList>

// Finds the General MIDI sound fonts to play with.
namespace soundfont {

// The folders that hold sound fonts on this system, the user's own first.
QStringList standardFolders();

// The fonts to try, best first: the configured file when it exists; then
// FluidR3Mono_GM.sf3, then TimGM6mb.sf2, wherever they are in folders; then
// every other .sf2 or .sf3 file (by folder, then by name). A file reached by
// two paths (a link) is given once. Empty when there is none.
QStringList candidates(const QString& configuredPath, const QStringList& folders);

// candidates() with the build-time setting and the standard folders.
QStringList candidates();

} // namespace soundfont
