#pragma once

#include "Waiting.h"

#include <QObject>

// Whether Esc is held, learnt from every key event the application handles.
// Make it after the application object, on which it installs itself.
// Auto-repeated presses and releases are ignored; losing the focus to another
// program clears the state, since the release then goes elsewhere.
class EscKeyFilter : public QObject, public CancelKey {
    Q_OBJECT

  public:
    explicit EscKeyFilter(QObject* parent = nullptr);
    ~EscKeyFilter() override;

    bool isPressed() override { return mPressed; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool mPressed = false;
};
