#pragma once

#include <QByteArray>
#include <QUrl>

#include <functional>

// What the update check asks of its HTTP client: one GET at a time, told in
// one of two events. The client is a module of its own (UpdateClient), loaded
// when a check first needs it, so that the network libraries are not loaded
// with the program; this header is all the program shares with it.
class PageClient {
  public:
    struct Limits {
        qint64 maxBytes = 32 * 1024;
        qint64 maxHeadBytes = 64 * 1024;
        int transferTimeoutMs = 20000;
        int maxRedirects = 5;
    };

    struct Events {
        std::function<void(const QUrl& url, qint32 status, const QByteArray& content)> pageReceived;
        std::function<void(qint32 number)> error;
    };

    // The numbers of the error event.
    static constexpr int kNotReachable = 103; // going online may help
    static constexpr int kCancelled = -3205;
    static constexpr int kPageNotAvailable = -1; // too large, or redirected badly
    static constexpr int kTransferFailed = 1000; // not HTTP, badly framed, or cut off

    virtual ~PageClient() = default;

    // Starts a GET of the address unless one is pending; an address that is
    // not http or https fails at once.
    virtual void get(const QUrl& address) = 0;
    virtual bool pending() const = 0;
    // Abandons a pending request: no event follows.
    virtual void close() = 0;
};

// The module's entry point, looked up by this name: a new client whose
// events go to the given functions, on the calling thread.
using NewPageClient = PageClient* (*)(const PageClient::Limits& limits,
                                      const PageClient::Events& events);
inline constexpr char kNewPageClientName[] = "cantivel_newPageClient";

// The version of the interface above, which the module answers before the
// program calls it: one more whenever the class, its Limits or its Events change.
inline constexpr int kPageClientInterface = 1;
using PageClientInterface = int (*)();
inline constexpr char kPageClientInterfaceName[] = "cantivel_pageClientInterface";
