// An unbounded first-in-first-out channel with many senders and one receiver. It closes when
// either side is dropped: a receiver then finds it empty and closed, a sender gets its value back.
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
        bool senders_gone = false;
        bool receiver_gone = false;
    };

  public:
    class Receiver;

    class Sender {
      public:
        explicit Sender(std::shared_ptr<State> state) : state_(std::move(state)) {}
        Sender(Sender&&) noexcept = default;
        Sender& operator=(Sender&&) noexcept = default;
        ~Sender() {
            if (state_) {
                const std::lock_guard lock(state_->mutex);
                state_->senders_gone = true;
                state_->ready.notify_all();
            }
        }

        // Queues the value; when the receiver is gone the value comes back.
        std::optional<T> send(T value) {
            const std::lock_guard lock(state_->mutex);
            if (state_->receiver_gone) {
                return value;
            }
            state_->queue.push_back(std::move(value));
            state_->ready.notify_one();
            return std::nullopt;
        }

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
                const std::lock_guard lock(state_->mutex);
                state_->receiver_gone = true;
                state_->queue.clear();
            }
        }

        // Closes the channel from this end and hands back what was still queued.
        std::deque<T> close() {
            const std::lock_guard lock(state_->mutex);
            state_->receiver_gone = true;
            return std::exchange(state_->queue, {});
        }

        // Blocks for the next value; nothing once the senders are gone and the queue is drained.
        std::optional<T> receive() {
            std::unique_lock lock(state_->mutex);
            state_->ready.wait(lock,
                               [&] { return !state_->queue.empty() || state_->senders_gone; });
            if (state_->queue.empty()) {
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
