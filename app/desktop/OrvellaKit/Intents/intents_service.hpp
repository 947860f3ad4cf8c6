// The intents facility on the session bus: the object of the application identifier with one
// interface for the intents (a method per intent, its parameters as arguments, answering with its
// result or a keyed error) and one for the entity queries and what the window shows, each
// described in its introspection with its titles. Calls from a process of another user are
// refused, whatever bus carried them. Main thread only.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/core/localization/locale.hpp"
#include "app/desktop/OrvellaKit/Intents/integration_failure.hpp"

namespace orvella::kit::intents {

// Answers one call once: with its results, or with the error a remote caller receives.
class CallReply {
  public:
    CallReply(QDBusConnection connection, QDBusMessage call, localization::Locale locale);
    void answer(const QVariantList& results) const;
    // A refusal of one value names it by the title of the method's parameter in the service's
    // language, and carries after its text the parameter's name and what the text says after
    // the title, so a caller can name the value as its own caller gave it.
    void fail(const IntentError& error) const;
    // The caller's unique bus name.
    QString caller() const { return call_.service(); }

  private:
    QDBusConnection connection_;
    QDBusMessage call_;
    localization::Locale locale_;
};

class IntentsService {
  public:
    // Runs a call: its arguments are in the order of the method's parameters, already checked
    // against the method's signature.
    using Handler = std::function<void(const QVariantList& arguments, const CallReply& reply)>;

    IntentsService(QDBusConnection connection, localization::Locale locale);
    ~IntentsService();
    IntentsService(const IntentsService&) = delete;
    IntentsService& operator=(const IntentsService&) = delete;

    // Puts the object on the bus and takes the application identifier's name; false when either
    // is refused (another instance holds the name).
    bool publish();
    // `interface` is the intents' or the entities' interface of the catalog; a method without a
    // handler answers that it is not supported.
    void handle(std::string interface, std::string method, Handler handler);

    // The interfaces' description, as the bus's introspection gives it.
    static QString introspection(localization::Locale locale);

  private:
    class BusObject;
    friend class BusObject;
    // Takes a call of the service's interfaces, to run once the bus has named its caller's user.
    bool dispatch(const QDBusMessage& message, const QDBusConnection& connection);
    // Runs a call of this user: checks its method and signature, then hands it to its handler.
    void run(const QDBusMessage& message, const QDBusConnection& connection);

    QDBusConnection connection_;
    localization::Locale locale_;
    std::unique_ptr<BusObject> object_;
    // Parent of the bus's answers calls still wait for: they go with the service, unheard.
    std::unique_ptr<QObject> pending_;
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
    bool published_ = false;
};

}  // namespace orvella::kit::intents
