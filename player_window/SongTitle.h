#pragma once

#include <QPixmap>
#include <QString>

// A song's title picture from folder, its white made transparent; a null
// picture when the file is missing or is no picture.
QPixmap songTitlePicture(const QString& folder, const QString& fileName);
