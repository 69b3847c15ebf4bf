#pragma once

#include "core/serve/AccessKey.h"
#include "core/serve/WrongKeyLimit.h"

struct HttpRequest;
struct HttpResponse;
struct ServeWords;

// Lets through the requests that carry the household's key, in the address or in the cookie the
// first visit sets, and answers every other one itself. Any number of threads may ask at once.
class KeyCheck {
public:
    explicit KeyCheck(AccessKey &key) : m_key(key) {}

    bool admit(const HttpRequest &request, HttpResponse &response, const ServeWords &words);
    // A form sent from another site's page is refused, even though the cookie would not go along.
    static bool sameOrigin(const HttpRequest &request);

private:
    AccessKey &m_key;
    WrongKeyLimit m_wrongKeys;
};
