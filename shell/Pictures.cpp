#include "Pictures.h"

#include "Bundle.h"

#include <QDir>
#include <QImage>

BundlePicture::BundlePicture(const char* fileName, bool whiteTransparent)
    : fileName_(QLatin1String(fileName)), whiteTransparent_(whiteTransparent) {}

QPixmap BundlePicture::load(const QString& folder) {
    if (!cached_.isNull())
        return cached_;
    const QPixmap opened(QDir(folder).filePath(fileName_), "PNG");
    cached_ = whiteTransparent_ && !opened.isNull() ? whiteMadeTransparent(opened) : opened;
    return cached_;
}

QPixmap whiteMadeTransparent(const QPixmap& picture) {
    QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFFu) == 0xFFFFFFu)
                line[x] = qRgba(255, 255, 255, 0);
    }
    return QPixmap::fromImage(image);
}

#define BUNDLE_PICTURE(loader, whiteTransparent)                                                   \
    QPixmap loader() {                                                                             \
        static BundlePicture picture(#loader ".png", whiteTransparent);                            \
        return picture.load(bundle::resourcesFolder());                                            \
    }

BUNDLE_PICTURE(app60, true)
BUNDLE_PICTURE(keybrd, false)
BUNDLE_PICTURE(keybrdDisabled, false)
BUNDLE_PICTURE(metro, true)
BUNDLE_PICTURE(metroDisabled, true)
BUNDLE_PICTURE(questionBlack, true)
BUNDLE_PICTURE(QuestionDeep, true)
BUNDLE_PICTURE(questionGrey, true)
BUNDLE_PICTURE(speakerOn, true)
BUNDLE_PICTURE(speakerOnDisabled, true)

#undef BUNDLE_PICTURE
