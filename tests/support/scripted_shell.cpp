#include "tests/support/scripted_shell.hpp"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include "lib/wire/wire.hpp"

namespace orvella::testing::support {

namespace {

constexpr std::chrono::milliseconds quiet_period{300};

std::vector<std::uint8_t> framed(const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> bytes(4 + payload.size());
    const auto size = static_cast<std::uint32_t>(payload.size());
    for (std::size_t index = 0; index < 4; ++index) {
        bytes[index] = static_cast<std::uint8_t>(size >> (8 * index));
    }
    std::copy(payload.begin(), payload.end(), bytes.begin() + 4);
    return bytes;
}

// The payload of a returned buffer, which the core frames like its inputs.
std::vector<std::uint8_t> take(CoreBuffer buffer) {
    if (buffer.data == nullptr) {
        const char* reason = core_last_error_message();
        throw std::runtime_error(std::string("core call failed: ") + (reason ? reason : "?"));
    }
    std::vector<std::uint8_t> payload(buffer.data + 4, buffer.data + buffer.length);
    core_buffer_free(buffer);
    return payload;
}

void release(void*) {}
void* same(void* object) {
    return object;
}

view::ViewModel decode_view(const std::vector<std::uint8_t>& bytes) {
    auto decoded = wire::decode<view::ViewModel>(bytes, wire::Side::shell);
    if (!decoded) {
        throw std::runtime_error("undecodable view model: " + decoded.error().message);
    }
    return std::move(decoded).value();
}

}  // namespace

ScriptedShell::ScriptedShell(temporal::time::Instant now, DeviceFacts device)
    : now_(now), device_(std::move(device)) {
    static const CoreShellCallbacks table{release, same, &ScriptedShell::receive};
    core_shell_callback_register(&table);
    core_ = core_ffi_new(core_shell_callback_create(this));
}

ScriptedShell::~ScriptedShell() {
    core_ffi_release(core_);
}

void ScriptedShell::receive(void* object, const std::uint8_t* data, std::size_t length) {
    auto* shell = static_cast<ScriptedShell*>(object);
    auto requests = wire::decode<shared::ffi::Requests>({data + 4, length - 4}, wire::Side::shell);
    if (!requests) {
        throw std::runtime_error("undecodable requests: " + requests.error().message);
    }
    const std::lock_guard lock(shell->mutex_);
    for (auto& request : requests.value().value) {
        shell->queue_.push_back(std::move(request));
    }
    shell->arrived_.notify_all();
}

void ScriptedShell::send(const model::Event& event) {
    const auto bytes = framed(wire::encode(event).value());
    take(core_ffi_update(core_, bytes.data(), bytes.size()));
}

view::ViewModel ScriptedShell::view() {
    return decode_view(take(core_ffi_view(core_)));
}

template <class Response>
void ScriptedShell::resolve(std::uint32_t id, const Response& response) {
    const auto bytes = framed(wire::encode(response).value());
    take(core_ffi_resolve(core_, id, bytes.data(), bytes.size()));
}

void ScriptedShell::answer(const shared::ffi::Request& request) {
    std::visit(
        [this, &request](const auto& effect) {
            using Effect = std::remove_cvref_t<decltype(effect)>;
            if constexpr (std::is_same_v<Effect, effects::storage::StorageRequest>) {
                auto scripted = storage_script_ ? storage_script_(effect) : std::nullopt;
                resolve(request.id, scripted ? *scripted : disk.answer(effect));
            } else if constexpr (std::is_same_v<Effect, effects::secret::SecretRequest>) {
                resolve(request.id, keychain.answer(effect));
            } else if constexpr (std::is_same_v<Effect, effects::time::TimeRequest>) {
                using Time = effects::time::TimeRequest;
                using Answer = effects::time::TimeResponse;
                if (std::holds_alternative<Time::Now>(effect.value)) {
                    resolve(request.id, Answer{Answer::Now{now_}});
                } else if (const auto* clear = std::get_if<Time::Clear>(&effect.value)) {
                    resolve(request.id, Answer{Answer::Cleared{clear->id}});
                } else {
                    unanswered_.push_back(request);
                }
            } else if constexpr (std::is_same_v<Effect, effects::device::DeviceRequest>) {
                using Answer = effects::device::DeviceResponse;
                if (effect == effects::device::DeviceRequest::Identity) {
                    resolve(request.id, Answer{Answer::Identity{{device_.identity}}});
                } else {
                    resolve(request.id, Answer{Answer::Context{device_.context}});
                }
            } else if constexpr (!std::is_same_v<Effect, effects::RenderOperation>) {
                unanswered_.push_back(request);
            }
        },
        request.effect.value);
}

bool ScriptedShell::answer_next(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, wait, [this] { return !queue_.empty(); })) {
        return false;
    }
    auto request = std::move(queue_.front());
    queue_.pop_front();
    lock.unlock();
    answer(request);
    return true;
}

void ScriptedShell::settle() {
    while (answer_next(quiet_period)) {
    }
}

bool ScriptedShell::run_until(const std::function<bool(const view::ViewModel&)>& done,
                              std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        settle();
        if (done(view())) {
            return true;
        }
    }
    return false;
}

}  // namespace orvella::testing::support
