#pragma once

#include <QPixmap>

// Makes every pure white pixel transparent.
QPixmap whiteMadeTransparent(const QPixmap& picture);
