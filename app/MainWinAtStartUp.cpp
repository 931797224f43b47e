#include "MainWinAtStartUp.h"

#include "RealPlatform.h"
#include "ShellForWindow.h"

#include <QEvent>

#include <functional>

namespace {

// Runs its action once, after the window's first paint has been drawn.
class AfterFirstPaint : public QObject {
  public:
    AfterFirstPaint(QWidget* window, std::function<void()> action)
        : QObject(window), mAction(std::move(action)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    mAction();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    std::function<void()> mAction;
};

} // namespace

void MainWinAtStartUp::make() {
    if (mPlatform) {
        new mainWin(shellForWindow(), *mPlatform);
        return;
    }
    mRealPlatform = new RealPlatform;
    auto* window = new mainWin(shellForWindow(), mRealPlatform->parts());
    mRealPlatform->setParent(window);
}

void MainWinAtStartUp::open() {
    mainWin::instance()->openControls();
}

void MainWinAtStartUp::readPref() {
    mainWin* window = mainWin::instance();
    window->readPref();
    if (RealPlatform* platform = mRealPlatform)
        new AfterFirstPaint(window, [platform] { platform->startSound(); });
}
