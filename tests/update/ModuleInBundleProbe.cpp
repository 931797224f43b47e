#include "PageClientModule.h"

#include <QCoreApplication>
#include <QTextStream>

// Placed beside the program, it looks for the update client's module where
// the program does and loads it: prints the path, and succeeds when a client
// was made.
int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const QString module = pageClientModule::inBundle();
    QTextStream(stdout) << module << Qt::endl;
    return pageClientModule::newClient(module, {}, {}) ? 0 : 1;
}
