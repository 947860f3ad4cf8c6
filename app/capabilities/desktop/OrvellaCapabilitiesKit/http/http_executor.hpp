// Carries out the core's HTTP requests: each is sent as described and answered once, later, with
// the final reply whatever its status, or with a transport failure (url, io, timeout). It only
// transports; the core classifies every reply.
#pragma once

#include <QNetworkAccessManager>
#include <cstdint>
#include <map>
#include <memory>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/executors.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/core/resolver.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/transfer.hpp"

namespace orvella::capabilities::http {

struct HttpSettings {
    network::TransferSettings transfer;
    // A longer body fails the request with an io error rather than filling memory.
    std::size_t max_body_bytes = 64u << 20;
};

class HttpExecutor final : public HttpExecutorPort {
  public:
    HttpExecutor(Resolver& resolver, QNetworkAccessManager& manager, HttpSettings settings = {});
    ~HttpExecutor() override;
    // Returns before the exchange has begun.
    void execute(std::uint32_t request_id, const effects::http::HttpEffect& effect) override;

  private:
    void start(std::uint32_t request_id, effects::http::HttpRequest request);
    void answer(std::uint32_t request_id, const effects::http::HttpResult& result);

    Resolver& resolver_;
    QNetworkAccessManager& manager_;
    HttpSettings settings_;
    std::uint64_t next_exchange_ = 0;
    std::map<std::uint64_t, std::unique_ptr<network::Transfer>> exchanges_;
    std::shared_ptr<HttpExecutor*> lifetime_;
};

}  // namespace orvella::capabilities::http
