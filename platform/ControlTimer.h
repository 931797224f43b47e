#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// A timer control: off, fire once, or fire every interval. A repeat that came
// due while the action ran fires as soon as the action returns. (A plain
// repeating QTimer re-arms itself whenever an action pumps events, which would
// put a whole interval between the stepping player's notes.)
class ControlTimer : public QObject {
    Q_OBJECT
  public:
    explicit ControlTimer(QObject* parent = nullptr);

    void setInterval(int milliseconds) { mInterval = milliseconds; }
    int interval() const { return mInterval; }
    void setSingleShot(bool once) { mSingleShot = once; }
    bool isSingleShot() const { return mSingleShot; }
    bool isActive() const { return mActive; }

    void start();
    // The first firing comes after `milliseconds` instead, the rest as the
    // interval says.
    void startAfter(int milliseconds);
    void stop();
    // How long the pending firing was set to wait.
    int wait() const { return mNext.interval(); }

  signals:
    void timeout();

  private:
    void fire();

    QTimer mNext;
    QElapsedTimer mSinceFire;
    int mInterval = 0;
    bool mSingleShot = false;
    bool mActive = false;
};
