#pragma once

#include <QGuiApplication>

// One application object for the whole test binary, made on first use and
// kept to the end: event filters, translators and queued calls need one.
inline QGuiApplication& testApplication() {
    static int argc = 1;
    static char name[] = "platform_tests";
    static char* argv[] = {name, nullptr};
    static auto* app = new QGuiApplication(argc, argv);
    return *app;
}
