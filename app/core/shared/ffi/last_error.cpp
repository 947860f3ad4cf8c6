/*
 * Keeps one optional text per thread; callers get a pointer into it, which the next recorded
 * failure makes invalid.
 */
#include "app/core/shared/ffi/last_error.hpp"

#include <optional>
#include <utility>

namespace orvella::shared::ffi {
namespace {

thread_local std::optional<std::string> last_error_text;

}  // namespace

void set_last_error(std::string message) {
    last_error_text = std::move(message);
}

const char* last_error() {
    return last_error_text ? last_error_text->c_str() : nullptr;
}

}  // namespace orvella::shared::ffi
