/*
 * Checks BundlePicture, which loads a PNG by file name from a folder, can make pure white
 * see-through, and keeps a loaded picture for later calls. Most tests write a small picture into a
 * temporary folder. The last test loads the ten pictures shipped with the program from the folder
 * the build names and checks their sizes and which of them have see-through white.
 */
#include "AppFixture.h"

#include "Pictures.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

class Pictures : public AppFixture {
  protected:
    // A 3 x 1 picture: white, black, light grey.
    void writePicture(const QString& name) const {
        // The third pixel differs from white by one in red, to show that only exact white becomes
        // see-through.
        QImage image(3, 1, QImage::Format_RGB32);
        image.setPixel(0, 0, qRgb(255, 255, 255));
        image.setPixel(1, 0, qRgb(0, 0, 0));
        image.setPixel(2, 0, qRgb(254, 255, 255));
        ASSERT_TRUE(image.save(folder_.filePath(name), "PNG"));
    }

    QTemporaryDir folder_;
};

// Only the pure white pixel loses its alpha; the black and the near-white stay fully opaque.
TEST_F(Pictures, WhiteBecomesTransparentAndNothingElse) {
    writePicture("speakerOn.png");
    BundlePicture picture("speakerOn.png", true);
    const QImage image = picture.load(folder_.path()).toImage();
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(image.pixel(1, 0), qRgba(0, 0, 0, 255));
    EXPECT_EQ(image.pixel(2, 0), qRgba(254, 255, 255, 255));
}

TEST_F(Pictures, PictureThatKeepsItsWhite) {
    writePicture("keybrd.png");
    BundlePicture picture("keybrd.png", false);
    EXPECT_EQ(picture.load(folder_.path()).toImage().pixel(0, 0), qRgba(255, 255, 255, 255));
}

// With the file removed, a second picture can only come from the kept one, and the equal cache key
// shows it is the same pixmap.
TEST_F(Pictures, SecondCallGivesTheSamePictureWithoutOpeningTheFileAgain) {
    writePicture("metro.png");
    BundlePicture picture("metro.png", true);
    const QPixmap first = picture.load(folder_.path());
    ASSERT_TRUE(QFile::remove(folder_.filePath("metro.png")));
    const QPixmap second = picture.load(folder_.path());
    EXPECT_FALSE(second.isNull());
    EXPECT_EQ(second.cacheKey(), first.cacheKey());
}

// A failed load is not kept: after a missing file and then a file that is no picture, a valid file
// written later loads.
TEST_F(Pictures, MissingOrDamagedPictureGivesNothingAndIsLookedForAgain) {
    BundlePicture picture("metroDisabled.png", true);
    EXPECT_TRUE(picture.load(folder_.path()).isNull());

    QFile damaged(folder_.filePath("metroDisabled.png"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a picture");
    damaged.close();
    EXPECT_TRUE(picture.load(folder_.path()).isNull());

    ASSERT_TRUE(QFile::remove(damaged.fileName()));
    writePicture("metroDisabled.png");
    EXPECT_FALSE(picture.load(folder_.path()).isNull());
}

TEST_F(Pictures, LoadersOutsideABundleGiveNothingAndDoNotCrash) {
    // These two loaders give null pixmaps when the program does not run from a bundle.
    EXPECT_TRUE(app60().isNull());
    EXPECT_TRUE(QuestionDeep().isNull());
}

// width and height are the canvas size in pixels, and whiteTransparent tells whether white should
// come out see-through.
struct BundledPicture {
    const char* file;
    int width;
    int height;
    bool whiteTransparent;
};

TEST_F(Pictures, TheBuiltBundleCarriesTheTenPicturesAtTheirCanvasSizes) {
    const BundledPicture pictures[] = {
        {"app60.png", 60, 60, true},           {"keybrd.png", 28, 18, false},
        {"keybrdDisabled.png", 28, 18, false}, {"metro.png", 13, 19, true},
        {"metroDisabled.png", 13, 19, true},   {"questionBlack.png", 14, 14, true},
        {"QuestionDeep.png", 14, 14, true},    {"questionGrey.png", 14, 14, true},
        {"speakerOn.png", 13, 13, true},       {"speakerOnDisabled.png", 13, 13, true},
    };
    for (const BundledPicture& bundled : pictures) {
        SCOPED_TRACE(bundled.file);
        BundlePicture picture(bundled.file, bundled.whiteTransparent);
        // CANTIVEL_TEST_RESOURCES is set by the build to the folder holding the shipped pictures.
        const QImage image = picture.load(QStringLiteral(CANTIVEL_TEST_RESOURCES)).toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(bundled.width, bundled.height));
        int opaqueWhite = 0;
        int seeThrough = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                // A pixel is opaque white when its alpha is 255 and its red, green and blue, the
                // low 24 bits, are all 255.
                opaqueWhite += qAlpha(pixel) == 255 && (pixel & 0xFFFFFFu) == 0xFFFFFFu;
                seeThrough += qAlpha(pixel) == 0;
            }
        // Each picture has white in it: see-through exactly where the table says.
        EXPECT_EQ(opaqueWhite == 0, bundled.whiteTransparent);
        EXPECT_EQ(seeThrough > 0, bundled.whiteTransparent);
    }
}

} // namespace
