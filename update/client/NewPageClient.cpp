#include "UpdateClient.h"

// Asked first: the program calls nothing else of a module built for another
// interface.
extern "C" Q_DECL_EXPORT int cantivel_pageClientInterface() {
    return kPageClientInterface;
}

// The module's entry point: the client's signals handed on to the program's
// functions. The program owns the client and deletes it through PageClient.
extern "C" Q_DECL_EXPORT PageClient* cantivel_newPageClient(const PageClient::Limits& limits,
                                                            const PageClient::Events& events) {
    auto* client = new UpdateClient(limits);
    QObject::connect(client, &UpdateClient::PageReceived, client, events.pageReceived);
    QObject::connect(client, &UpdateClient::Error, client, events.error);
    return client;
}
