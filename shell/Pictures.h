#pragma once

#include <QPixmap>
#include <QString>

// One picture of the bundle's resources folder: opened on first use and kept,
// so every caller gets the same picture. A picture that could not be opened is
// looked for again at the next call.
class BundlePicture {
  public:
    BundlePicture(const char* fileName, bool whiteTransparent);

    // The picture from folder (opened only when none is kept yet); a null
    // picture when the file is missing or is no picture.
    QPixmap load(const QString& folder);

  private:
    QString mFileName;
    bool mWhiteTransparent;
    QPixmap mCached;
};

// The interface pictures, from the bundle's resources folder; null when missing.
QPixmap app60();
QPixmap keybrd();
QPixmap keybrdDisabled();
QPixmap metro();
QPixmap metroDisabled();
QPixmap questionBlack();
QPixmap QuestionDeep();
QPixmap questionGrey();
QPixmap speakerOn();
QPixmap speakerOnDisabled();
