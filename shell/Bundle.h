#pragma once

#include <QByteArray>
#include <QString>

// The program is a folder laid out like a bundle's contents: the executable
// lies one folder down (bin/ here, MacOS/ in a Mac bundle), beside it the
// folder Resources/ and the file Info.plist.
namespace bundle {

QString executableFile();
// The folder two levels above the executable.
QString contentsFolder();
QString resourcesFolder();

// Gives resourcesFolder an Italian and an English language folder when it has
// neither name of one; does nothing when the folder is missing.
void setProjLang(const QString& resourcesFolder);

// The entry that names the bundle, before the first CFBundleInfoDictionaryVersion
// key, for an executable of that file name.
QByteArray identifierEntry(const QString& executableName, const QByteArray& prefix);

// Adds the identifier entry to the Info.plist at plistPath when it has no
// CFBundleIdentifier key; byte-wise and case-sensitive. Nothing happens when the
// file is missing, read-only by its mode or cannot be opened for reading and
// writing; it is replaced whole, so an interrupted write never leaves it cut short.
void setBundle(const QString& plistPath, const QString& executableName, const QByteArray& prefix);

} // namespace bundle
