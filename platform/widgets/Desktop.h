#pragma once

#include <QString>
#include <QUrl>

// What the program asks of the desktop: opening a document or web address in
// the user's default application, and launching another program. Tests put a
// recording desktop in place.
namespace desktop {

class Desktop {
  public:
    virtual ~Desktop() = default;
    // Opens the address with the system's default application for it.
    virtual bool openUrl(const QUrl& address) = 0;
    // Starts the program (an executable, or an application bundle on macOS)
    // as a process of its own, without a shell.
    virtual bool launch(const QString& program) = 0;
};

Desktop& current();
// Puts a desktop in place of the real one; null gives the real one back.
void use(Desktop* replacement);

// Opens a web address only when it is http or https; false otherwise.
bool openWebAddress(const QString& address);

class SystemDesktop : public Desktop {
  public:
    bool openUrl(const QUrl& address) override;
    bool launch(const QString& program) override;
};

} // namespace desktop
