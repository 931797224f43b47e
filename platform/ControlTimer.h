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

    void setInterval(int milliseconds) { interval_ = milliseconds; }
    int interval() const { return interval_; }
    void setSingleShot(bool once) { singleShot_ = once; }
    bool isSingleShot() const { return singleShot_; }
    bool isActive() const { return active_; }

    void start();
    void stop();

  signals:
    void timeout();

  private:
    void fire();

    QTimer next_;
    QElapsedTimer sinceFire_;
    int interval_ = 0;
    bool singleShot_ = false;
    bool active_ = false;
};
