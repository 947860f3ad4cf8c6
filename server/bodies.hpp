// Request bodies read strictly and reply bodies written by the server API's own codecs
// (app/core/api), so the server and the client cannot disagree on a shape. Instantiated for every
// body in server/request_bodies.cpp and server/reply_bodies.cpp alone.
#pragma once

#include <string>

#include "server/exchange.hpp"

namespace orvella::devserver::bodies {

// Reads the body of a request for a route that takes one, before any lock is taken: a content
// type other than JSON, text that is not UTF-8, JSON that does not parse, nests deeper than the
// reader allows, repeats a key or holds more than 100,000 values is a 400. Linear in the body's
// size whatever its shape.
void prepare(Request& request);

// The body as T, kept in the request; a missing or other content type, or any key the type
// refuses, is a 400 carrying the reader's message. Decoding may copy and check every byte of a
// large body, so a route decodes before the server's lock is taken and its handler reads what
// was kept.
template <class T>
void decode(Request& request);
template <class T>
const T& read(const Request& request);

// A body that must be the empty JSON object, with its content type.
void require_empty_object(const Request& request);

template <class T>
std::string write(const T& value);

// A value kept in the store in its JSON form; a stored text that no longer reads is a fault of
// the store.
template <class T>
T read_stored(const std::string& text);

}  // namespace orvella::devserver::bodies
