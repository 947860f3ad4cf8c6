// The generator and word list every benchmark workload draws from; bench/compare/workload.mjs
// has the same ones, so both sides generate identical data.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvella::bench::workload {

// pick takes a draw modulo the array size, so adding, removing or reordering words changes the
// generated texts.
inline constexpr std::array<std::string_view, 80> words{
    "meeting",   "project", "call",       "coffee",   "review",   "plan",     "follow",
    "up",        "about",   "the",        "new",      "role",     "team",     "budget",
    "quarter",   "goals",   "shared",     "notes",    "from",     "our",      "last",
    "talk",      "we",      "agreed",     "to",       "send",     "draft",    "before",
    "friday",    "asked",   "for",        "feedback", "on",       "proposal", "discussed",
    "hiring",    "mentor",  "advice",     "career",   "next",     "steps",    "launch",
    "customer",  "story",   "introduce",  "partner",  "research", "idea",     "writing",
    "book",      "travel",  "conference", "panel",    "dinner",   "family",   "health",
    "weekly",    "check",   "in",         "long",     "walk",     "product",  "design",
    "sprint",    "retro",   "offsite",    "strategy", "memo",     "contract", "renewal",
    "invoice",   "thanks",  "birthday",   "gift",     "reading",  "list",     "podcast",
    "interview", "with",    "and"};
inline constexpr std::array<std::string_view, 12> first_names{
    "Ada",      "Grace",  "Alan",    "Linus",  "Barbara", "Ken",
    "Margaret", "Dennis", "Frances", "Edsger", "Radia",   "John"};
// Drawn separately from the first names, so 12 by 12 gives 144 possible pairs.
inline constexpr std::array<std::string_view, 12> last_names{
    "Lovelace", "Hopper",  "Turing", "Torvalds", "Liskov",  "Thompson",
    "Hamilton", "Ritchie", "Allen",  "Dijkstra", "Perlman", "Backus"};

// mulberry32: tiny, and written identically in the Node script.
class Random {
  public:
    explicit Random(std::uint32_t seed) : state_(seed) {}

    std::uint32_t next() {
        // The step is odd, so the state passes through all 2^32 values before it repeats; unsigned
        // wraparound is part of the algorithm.
        state_ += 0x6d2b79f5U;
        std::uint32_t t = state_;
        t = (t ^ (t >> 15)) * (t | 1U);
        t = (t + (t ^ (t >> 7)) * (t | 61U)) ^ t;
        return t ^ (t >> 14);
    }

    // Both ends are included: between(1, 12) is 1 plus a remainder of 0 to 11. Needs low <= high
    // and less than the full 32-bit range, for which high - low + 1 wraps to 0 and leaves no
    // divisor.
    std::uint32_t between(std::uint32_t low, std::uint32_t high) {
        return low + next() % (high - low + 1);
    }

    // Spends exactly one draw and returns the item as an owned string; N is deduced from the array
    // and must not be 0.
    template <std::size_t N>
    std::string pick(const std::array<std::string_view, N>& items) {
        return std::string(items[next() % N]);
    }

    std::string uuid();
    std::string words_text(std::uint32_t low, std::uint32_t high, bool sentence);
    std::string date();

  private:
    // The generator's whole state: two instances with equal values give equal sequences from there
    // on.
    std::uint32_t state_;
};

}  // namespace orvella::bench::workload
