#include "EscKeyFilter.h"
#include "TestApplication.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

namespace {

class EscKeyFilterTest : public ::testing::Test {
  protected:
    void send(QEvent::Type type, int key, bool autoRepeat = false) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&mReceiver, &event);
    }
    void press(int key = Qt::Key_Escape) { send(QEvent::KeyPress, key); }
    void release(int key = Qt::Key_Escape) { send(QEvent::KeyRelease, key); }

    QGuiApplication& mApp = testApplication(); // before the filter, which installs on it
    QObject mReceiver;
    EscKeyFilter mEsc;
};

TEST_F(EscKeyFilterTest, HeldFromPressToRelease) {
    EXPECT_FALSE(mEsc.isPressed());
    press();
    EXPECT_TRUE(mEsc.isPressed());
    EXPECT_TRUE(mEsc.isPressed()) << "reading the state must not change it";
    release();
    EXPECT_FALSE(mEsc.isPressed());
}

TEST_F(EscKeyFilterTest, OtherKeysDoNotCount) {
    press(Qt::Key_Return);
    EXPECT_FALSE(mEsc.isPressed());
    press();
    release(Qt::Key_Space);
    EXPECT_TRUE(mEsc.isPressed());
}

TEST_F(EscKeyFilterTest, AutoRepeatIsIgnored) {
    // While a key is held the system repeats release-press pairs.
    press();
    send(QEvent::KeyRelease, Qt::Key_Escape, true);
    EXPECT_TRUE(mEsc.isPressed());
    send(QEvent::KeyPress, Qt::Key_Escape, true);
    release();
    send(QEvent::KeyPress, Qt::Key_Escape, true);
    EXPECT_FALSE(mEsc.isPressed());
}

TEST_F(EscKeyFilterTest, LosingTheApplicationFocusClears) {
    press();
    QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
    QCoreApplication::sendEvent(&mApp, &inactive);
    EXPECT_FALSE(mEsc.isPressed());

    press();
    QApplicationStateChangeEvent active(Qt::ApplicationActive);
    QCoreApplication::sendEvent(&mApp, &active);
    EXPECT_TRUE(mEsc.isPressed());
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(&mApp, &deactivate);
    EXPECT_FALSE(mEsc.isPressed());
}

TEST_F(EscKeyFilterTest, LeavesEventsToTheirReceivers) {
    struct KeyCounter : QObject {
        int keys = 0;
        bool event(QEvent* e) override {
            keys += e->type() == QEvent::KeyPress;
            return QObject::event(e);
        }
    } counter;
    QKeyEvent event(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&counter, &event);
    EXPECT_EQ(counter.keys, 1);
    EXPECT_TRUE(mEsc.isPressed());
}

TEST_F(EscKeyFilterTest, StopsListeningWhenDestroyed) {
    {
        EscKeyFilter second;
        press();
        EXPECT_TRUE(second.isPressed());
    }
    release();
    EXPECT_FALSE(mEsc.isPressed());
}

} // namespace
