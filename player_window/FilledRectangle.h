#pragma once

#include <QWidget>

// A rectangle with a fill colour and a one-pixel border; colours are 0xRRGGBB.
class FilledRectangle : public QWidget {
    Q_OBJECT

  public:
    explicit FilledRectangle(QWidget* parent = nullptr);

    quint32 fillColor() const { return mFill; }
    void setFillColor(quint32 rgb);
    quint32 borderColor() const { return mBorder; }
    void setBorderColor(quint32 rgb);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    quint32 mFill = 0xFFFFFF;
    quint32 mBorder = 0x000000;
};
