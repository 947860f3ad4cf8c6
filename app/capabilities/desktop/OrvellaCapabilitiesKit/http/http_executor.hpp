// Carries out the core's HTTP requests: each is sent as described and answered once, later, with
// the final reply whatever its status, or with a transport failure (url, io, timeout). It only
// transports; the core classifies every reply.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/executors.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/resolver.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/transfer.hpp"
#include "app/core/effects/http/reply_bounds.hpp"

namespace orvella::capabilities::http {

struct HttpSettings {
    network::TransferSettings transfer;
    // The longest body the reply to a request may have: a longer one, announced or arriving,
    // fails the request with an io error before more of it is read.
    std::function<std::size_t(const effects::http::HttpRequest&)> body_bound =
        effects::http::bounds::largest_reply_bytes;
};

class HttpExecutor final : public HttpExecutorPort {
  public:
    HttpExecutor(Resolver& resolver, network::ConnectionPool& connections,
                 HttpSettings settings = {});
    ~HttpExecutor() override;
    // Returns before the exchange has begun.
    void execute(std::uint32_t request_id, const effects::http::HttpEffect& effect) override;

  private:
    void start(std::uint32_t request_id, effects::http::HttpRequest request);
    void answer(std::uint32_t request_id, const effects::http::HttpResult& result);

    Resolver& resolver_;
    network::ConnectionPool& connections_;
    HttpSettings settings_;
    std::uint64_t next_exchange_ = 0;
    std::map<std::uint64_t, std::unique_ptr<network::Transfer>> exchanges_;
    std::shared_ptr<HttpExecutor*> lifetime_;
};

}  // namespace orvella::capabilities::http
