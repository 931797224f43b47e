#pragma once

#include <QObject>

// Whether one key is held, learnt from every key event the application
// handles, whichever control it goes to. Make it after the application
// object, on which it installs itself. Auto-repeated presses and releases are
// ignored; losing the focus to another program clears the state, since the
// release then goes elsewhere.
class HeldKeyFilter : public QObject {
    Q_OBJECT

  public:
    explicit HeldKeyFilter(int key, QObject* parent = nullptr);
    ~HeldKeyFilter() override;

    bool isHeld() const { return mHeld; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int mKey;
    bool mHeld = false;
};
