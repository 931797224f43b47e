#include "MacFileCodes.h"

#include <QFile>

#include <sys/types.h>
#include <sys/xattr.h>

namespace maccodes {
namespace {

constexpr qsizetype kCodeLength = 4;

#ifdef __APPLE__
// Type and creator are the first eight bytes of the Finder information.
constexpr const char* kFinderInfo = "com.apple.FinderInfo";
constexpr qsizetype kFinderInfoLength = 32;

QByteArray finderInfo(const QByteArray& file) {
    QByteArray info(kFinderInfoLength, '\0');
    if (getxattr(file.constData(), kFinderInfo, info.data(), info.size(), 0, 0) < 0)
        info.fill('\0');
    return info;
}

QByteArray readCode(const QString& path, qsizetype offset) {
    const QByteArray code = finderInfo(QFile::encodeName(path)).mid(offset, kCodeLength);
    return code == QByteArray(kCodeLength, '\0') ? QByteArray() : code;
}

void writeCode(const QString& path, qsizetype offset, const QByteArray& code) {
    const QByteArray file = QFile::encodeName(path);
    QByteArray info = finderInfo(file);
    info.replace(offset, kCodeLength, code.leftJustified(kCodeLength, '\0', true));
    setxattr(file.constData(), kFinderInfo, info.constData(), info.size(), 0, 0);
}

constexpr qsizetype kType = 0;
constexpr qsizetype kCreator = 4;
#else
constexpr const char* kType = "user.mac.type";
constexpr const char* kCreator = "user.mac.creator";

QByteArray readCode(const QString& path, const char* attribute) {
    QByteArray code(kCodeLength, '\0');
    const ssize_t length =
        getxattr(QFile::encodeName(path).constData(), attribute, code.data(), code.size());
    return length == kCodeLength && code != QByteArray(kCodeLength, '\0') ? code : QByteArray();
}

void writeCode(const QString& path, const char* attribute, const QByteArray& code) {
    const QByteArray padded = code.leftJustified(kCodeLength, '\0', true);
    setxattr(QFile::encodeName(path).constData(), attribute, padded.constData(), padded.size(), 0);
}
#endif

} // namespace

void setCodes(const QString& path, const QByteArray& typeCode, const QByteArray& creatorCode) {
    if (!typeCode.isEmpty())
        writeCode(path, kType, typeCode);
    setCreator(path, creatorCode);
}

void setCreator(const QString& path, const QByteArray& creatorCode) {
    if (!creatorCode.isEmpty())
        writeCode(path, kCreator, creatorCode);
}

QByteArray type(const QString& path) {
    return readCode(path, kType);
}

QByteArray creator(const QString& path) {
    return readCode(path, kCreator);
}

} // namespace maccodes
