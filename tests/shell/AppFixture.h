#pragma once

#include "App.h"
#include "LocalizedText.h"
#include "MenuBar1.h"
#include "tidbits.h"

#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

// A main window that only records what start-up asks of it, and what the
// shared flag and flat sign were when its controls opened.
class FakeMainWindow : public App::MainWindow {
  public:
    explicit FakeMainWindow(QStringList& calls) : calls_(calls) {}
    void make() override { calls_ << QStringLiteral("make"); }
    void open() override {
        calls_ << QStringLiteral("open italian=%1 flat=%2")
                      .arg(tidbits::gItalian ? "yes" : "no", tidbits::mFlat);
    }
    void readPref() override {
        calls_ << QStringLiteral("readPref quitOnLast=%1")
                      .arg(QApplication::quitOnLastWindowClosed() ? "yes" : "no");
    }

  private:
    QStringList& calls_;
};

// Answers one key with a given text, for languages the bundle does not carry.
class OneTextTranslator : public QTranslator {
  public:
    OneTextTranslator(const char* context, const char* name, QString text)
        : context_(context), name_(name), text_(std::move(text)) {}
    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override {
        return qstrcmp(context, context_) == 0 && qstrcmp(sourceText, name_) == 0 ? text_
                                                                                  : QString();
    }
    bool isEmpty() const override { return false; }

  private:
    const char* context_;
    const char* name_;
    QString text_;
};

// A running application object with a fake main window, English unless a
// test installs another language; the shared globals as at program start.
class AppFixture : public ::testing::Test {
  protected:
    AppFixture() : AppFixture(nullptr) {}
    // The application with the given main window, or with a fake one.
    explicit AppFixture(std::unique_ptr<App::MainWindow> mainWindow) {
        tidbits::gItalian = false;
        tidbits::mFlat.clear();
        if (!mainWindow)
            mainWindow = std::make_unique<FakeMainWindow>(calls_);
        app_ = std::make_unique<App>(argc_, argv_, std::move(mainWindow));
    }
    ~AppFixture() override {
        localized::installLanguage(QString(), QLocale(QLocale::English));
        app_.reset();
    }

    static void useItalian() {
        ASSERT_TRUE(localized::installLanguage(QStringLiteral(CANTIVEL_TEST_RESOURCES),
                                               QLocale(QLocale::Italian, QLocale::Italy)));
    }

    QStringList calls_;
    std::unique_ptr<App> app_;

  private:
    int argc_ = 1;
    char programName_[9] = "app_test";
    char* argv_[2] = {programName_, nullptr};
};
