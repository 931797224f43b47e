#include "PageClient.h"

// An update client's module as another build makes it: it answers another
// interface version, or none at all (ANSWERS_NO_INTERFACE). The program must
// never ask it for a client; it counts the times it is asked.

#ifndef ANSWERS_NO_INTERFACE
extern "C" Q_DECL_EXPORT int cantivel_pageClientInterface() {
    return kPageClientInterface + 1;
}
#endif

extern "C" {
Q_DECL_EXPORT int cantivel_clientsAsked = 0;
}

extern "C" Q_DECL_EXPORT PageClient* cantivel_newPageClient(const PageClient::Limits&,
                                                            const PageClient::Events&) {
    ++cantivel_clientsAsked;
    return nullptr;
}
