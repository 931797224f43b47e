#include "FilledRectangle.h"

#include <QPainter>

FilledRectangle::FilledRectangle(QWidget* parent) : QWidget(parent) {}

void FilledRectangle::setFillColor(quint32 rgb) {
    mFill = rgb & 0xFFFFFF;
    update();
}

void FilledRectangle::setBorderColor(quint32 rgb) {
    mBorder = rgb & 0xFFFFFF;
    update();
}

void FilledRectangle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(mFill));
    painter.setPen(QColor::fromRgb(mBorder));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
