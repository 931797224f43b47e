#include "SongTitle.h"

#include "Pictures.h"

#include <QDir>

QPixmap songTitlePicture(const QString& folder, const QString& fileName) {
    const QPixmap opened(QDir(folder).filePath(fileName), "PNG");
    return opened.isNull() ? opened : whiteMadeTransparent(opened);
}
