/*
 * Finds the program's folders from the executable's own path and gives its Info.plist a bundle
 * identifier. setBundle reads the whole plist and gives up when a CFBundleIdentifier key is
 * already there or no CFBundleInfoDictionaryVersion key is found. Otherwise it splices the entry
 * from identifierEntry in front of that version key and writes the result back through QSaveFile.
 * setProjLang only adds language folders that are absent.
 */
#include "Bundle.h"

#include "Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace bundle {
namespace {

const QByteArray kIdentifierKey = QByteArrayLiteral("<key>CFBundleIdentifier</key>");
const QByteArray kVersionKey = QByteArrayLiteral("<key>CFBundleInfoDictionaryVersion</key>");
// The line ending of the entry, as in the rest of the program's texts.
const QByteArray kLineEnd = QByteArrayLiteral("\r");
// Any one of these bits in the file's mode is enough for setBundle to treat the plist as writable.
constexpr QFileDevice::Permissions kAnyWrite =
    QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;

// Makes longName only when neither name exists, so a folder already present under either name is
// never doubled.
void makeLanguageFolder(QDir& resources, const char* shortName, const char* longName) {
    if (!resources.exists(QLatin1String(shortName)) && !resources.exists(QLatin1String(longName)))
        resources.mkdir(QLatin1String(longName));
}

} // namespace

QString executableFile() {
    return QCoreApplication::applicationFilePath();
}

QString contentsFolder() {
    // For an executable /x/Prog/bin/prog this gives /x/Prog.
    return QDir::cleanPath(QFileInfo(executableFile()).absolutePath() + QStringLiteral("/.."));
}

QString resourcesFolder() {
    return QDir::cleanPath(contentsFolder() + QStringLiteral("/Resources"));
}

void setProjLang(const QString& resourcesFolder) {
    QDir resources(resourcesFolder);
    if (!resources.exists())
        return;
    makeLanguageFolder(resources, "it.lproj", "Italian.lproj");
    makeLanguageFolder(resources, "en.lproj", "English.lproj");
}

QByteArray identifierEntry(const QString& executableName, const QByteArray& prefix) {
    // Example: "My App & Co" becomes "myapp&amp;co": lower case, spaces dropped, and the ampersand
    // escaped for the XML text.
    QString name = executableName.toLower();
    name.remove(u' ');
    name.replace(u'&', QStringLiteral("&amp;"));
    // The closing line end and three spaces put the version key that follows back on its own
    // indented line.
    return kIdentifierKey + kLineEnd + "   <string>" + prefix + name.toUtf8() + "</string>" +
           kLineEnd + "   ";
}

void setBundle(const QString& plistPath, const QString& executableName, const QByteArray& prefix) {
    QFile plist(plistPath);
    // A file nobody may write by its mode stays as it is, also for root,
    // whom the system would let open it for writing.
    if (!plist.exists() || !(plist.permissions() & kAnyWrite) || !plist.open(QIODevice::ReadWrite))
        return;
    QByteArray content = plist.readAll();
    plist.close();
    if (text::inStrB(content, kIdentifierKey) != 0)
        return;
    // The search result is used as a 1-based position with 0 for absent, so at - 1 is the byte
    // index where the version key starts, and the entry goes in after that key's indentation.
    const int at = text::inStrB(content, kVersionKey);
    if (at == 0)
        return;
    content.insert(at - 1, identifierEntry(executableName, prefix));

    QSaveFile replacement(plistPath);
    // Only a complete write is committed; an uncommitted QSaveFile is discarded and the old plist
    // stays.
    if (replacement.open(QIODevice::WriteOnly) && replacement.write(content) == content.size())
        replacement.commit();
}

} // namespace bundle
