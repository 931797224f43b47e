#include "SongTitle.h"

#include "WhiteTransparent.h"

#include <QDir>

QPixmap songTitlePicture(const QString& folder, const QString& fileName) {
    const QPixmap opened(QDir(folder).filePath(fileName), "PNG");
    return opened.isNull() ? opened : whiteMadeTransparent(opened);
}
