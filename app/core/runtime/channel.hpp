// An unbounded first-in-first-out channel with many senders and one receiver. Either side closes
// it, by closing or by being dropped: a receiver then finds it closed, with whatever was still
// queued left unread, and a sender gets its value back.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace orvella::runtime {

template <class T>
class Channel {
    struct State {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<T> queue;
        bool closed = false;

        // Marks the channel closed and hands back what was still queued.
        std::deque<T> close() {
            const std::lock_guard lock(mutex);
            closed = true;
            ready.notify_all();
            return std::exchange(queue, {});
        }
    };

  public:
    class Sender {
      public:
        explicit Sender(std::shared_ptr<State> state) : state_(std::move(state)) {}
        Sender(Sender&&) noexcept = default;
        Sender& operator=(Sender&&) noexcept = default;
        ~Sender() {
            if (state_) {
                state_->close();
            }
        }

        // Queues the value; when the channel is closed the value comes back.
        std::optional<T> send(T value) {
            const std::lock_guard lock(state_->mutex);
            if (state_->closed) {
                return value;
            }
            state_->queue.push_back(std::move(value));
            state_->ready.notify_one();
            return std::nullopt;
        }

        // Closes the channel from this end; what was queued is dropped unread.
        void close() { state_->close(); }

      private:
        std::shared_ptr<State> state_;
    };

    class Receiver {
      public:
        explicit Receiver(std::shared_ptr<State> state) : state_(std::move(state)) {}
        Receiver(Receiver&&) noexcept = default;
        Receiver& operator=(Receiver&&) noexcept = default;
        ~Receiver() {
            if (state_) {
                state_->close();
            }
        }

        // Closes the channel from this end and hands back what was still queued.
        std::deque<T> close() { return state_->close(); }

        bool closed() const {
            const std::lock_guard lock(state_->mutex);
            return state_->closed;
        }

        // Blocks for the next value; nothing once the channel is closed.
        std::optional<T> receive() {
            std::unique_lock lock(state_->mutex);
            state_->ready.wait(lock, [&] { return !state_->queue.empty() || state_->closed; });
            if (state_->closed) {
                return std::nullopt;
            }
            T value = std::move(state_->queue.front());
            state_->queue.pop_front();
            return value;
        }

      private:
        std::shared_ptr<State> state_;
    };

    static std::pair<Sender, Receiver> open() {
        auto state = std::make_shared<State>();
        return {Sender(state), Receiver(state)};
    }
};

}  // namespace orvella::runtime
