/*
 * Each loader function keeps a function-local BundlePicture for "<name>.png" and asks it for the
 * picture from the bundle's resources folder on every call. The file is opened again only while no
 * picture has been kept.
 */
#include "Pictures.h"

#include "Bundle.h"
#include "WhiteTransparent.h"

#include <QDir>

BundlePicture::BundlePicture(const char* fileName, bool whiteTransparent)
    : mFileName(QLatin1String(fileName)), mWhiteTransparent(whiteTransparent) {}

QPixmap BundlePicture::load(const QString& folder) {
    if (!mCached.isNull())
        return mCached;
    const QPixmap opened(QDir(folder).filePath(mFileName), "PNG");
    // Whitening runs once, on the picture as opened, and never on a null one.
    mCached = mWhiteTransparent && !opened.isNull() ? whiteMadeTransparent(opened) : opened;
    return mCached;
}

// #loader ".png" turns the function name into the file name, so app60 reads "app60.png".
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
