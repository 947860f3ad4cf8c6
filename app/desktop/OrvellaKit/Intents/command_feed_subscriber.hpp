// What becomes of a command the person ran in the windows: the intent that makes the same change
// from outside is donated, its items looked up in the running core after the change (one request
// after another) and the donation kept in the store; a deleting command removes the donations
// involving what it deleted. The store is written off the main thread, in the order the donations
// are ready; a failure costs that one command's donation and one line in the log.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "app/core/commands/request/command_request.hpp"
#include "app/core/localization/locale.hpp"

namespace orvella::kit::intents {

class DonationStore;
class IntegrationClient;

class CommandFeedSubscriber {
  public:
    // Runs work off the main thread, in the order it is given.
    using Background = std::function<void(std::function<void()>)>;

    // The client, the store and what `in_background` uses outlive the subscriber; the client
    // ends the lookups still waiting when it goes.
    CommandFeedSubscriber(IntegrationClient& client, DonationStore& store,
                          localization::Locale locale, Background in_background)
        : client_(client),
          store_(store),
          locale_(locale),
          in_background_(std::move(in_background)) {}
    CommandFeedSubscriber(const CommandFeedSubscriber&) = delete;
    CommandFeedSubscriber& operator=(const CommandFeedSubscriber&) = delete;

    // Main thread; returns before any lookup is answered.
    void receive(const commands::request::CommandRequest& command) const;

  private:
    IntegrationClient& client_;
    DonationStore& store_;
    localization::Locale locale_;
    Background in_background_;
    // Lookups not yet started when the subscriber goes are dropped.
    std::shared_ptr<const CommandFeedSubscriber*> lifetime_ =
        std::make_shared<const CommandFeedSubscriber*>(this);
};

}  // namespace orvella::kit::intents
