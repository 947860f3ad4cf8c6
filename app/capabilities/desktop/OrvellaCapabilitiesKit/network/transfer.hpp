// One HTTP exchange as both network executors need it, on a connection of the pool: redirects
// followed by hand (the authorization header never goes to another origin), an idle timeout of
// our own that any byte sent or received restarts, and the final reply's head before its body
// bytes. A request that fails on a kept connection before any response byte (the server closed
// it meanwhile) is sent once more on a new one, where sending it twice does no harm: its method is
// idempotent or none of it went out. Main thread only; nothing is reported after abort() or after
// the transfer is destroyed.
#pragma once

#include <QByteArray>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/connection_pool.hpp"
#include "app/capabilities/desktop/OrvellaCapabilitiesKit/network/transfer_request.hpp"
#include "app/core/effects/http/http.hpp"

namespace orvella::capabilities::network {

struct TransferSettings {
    std::chrono::milliseconds idle_timeout = std::chrono::seconds(60);
    int max_redirects = 10;
    // What the socket reads ahead of the callbacks: a reply refused at its bound holds no more
    // than this beyond it, however fast the server sends.
    qint64 read_ahead_bytes = 256 * 1024;
};

// Hands the memory of a refused reply back to the system at once; freed, it would otherwise stay
// with the process.
void return_freed_memory();

struct TransferFailure {
    enum class Kind { timeout, io } kind;
    std::string message;
    // Qt's QNetworkReply::NetworkError for it, for the log; 0 where the failure is our own.
    int code = 0;
};

struct TransferCallbacks {
    // The final reply's status and headers, before any of its body.
    std::function<void(std::uint16_t status, std::vector<effects::http::HttpHeader> headers)> head;
    std::function<void(const QByteArray& bytes)> data;
    // None for a body that ended normally. Not called when the transfer was aborted.
    std::function<void(std::optional<TransferFailure> failure)> finished;
};

class Transfer {
  public:
    Transfer(ConnectionPool& pool, TransferRequest request, TransferCallbacks callbacks,
             TransferSettings settings);
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Stops at once and silently.
    void abort();
    // Ends the transfer with an io failure, as if the transport had failed.
    void fail(std::string message, int code = 0);

  private:
    void send(bool fresh);
    void on_head(ResponseHead head);
    void on_body(std::string_view bytes);
    void on_end();
    void on_failed(ConnectionFailure failure);
    void finish(std::optional<TransferFailure> failure);
    void follow_redirect(int status, const std::string& location);
    bool may_send_again() const;

    ConnectionPool& pool_;
    TransferRequest request_;
    TransferCallbacks callbacks_;
    TransferSettings settings_;
    std::shared_ptr<Connection> connection_;
    QTimer idle_;
    int redirects_ = 0;
    bool sent_again_ = false;
    bool head_delivered_ = false;
    bool done_ = false;
};

}  // namespace orvella::capabilities::network
