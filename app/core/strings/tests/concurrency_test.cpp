/*
 * Checks that the first lookups in a Backend may come from several threads at once. Each round
 * builds an unused Backend, holds eight threads at a latch until all have arrived, and compares
 * their texts once every thread is joined.
 */
#include <gtest/gtest.h>

#include <latch>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "app/core/strings/catalog/backend.hpp"
#include "app/core/strings/fixture_strings/modules.hpp"

namespace orvella::strings::catalog {
namespace {

TEST(CatalogConcurrency, ThreadsLookingUpAFreshModuleAtOnceAllGetTheirTexts) {
    constexpr int threads = 8;
    for (int round = 0; round < 20; ++round) {
        // A fresh backend over the same constant data is a module before its first use.
        const Backend backend(fixture_strings::texts::source());
        std::latch start(threads);
        // Sized before any thread starts, so each thread writes only its own element and no
        // reallocation moves the results meanwhile.
        std::vector<std::optional<std::string_view>> found(threads);
        std::vector<std::thread> workers;
        for (int thread = 0; thread < threads; ++thread) {
            workers.emplace_back([&, thread] {
                start.arrive_and_wait();
                found[static_cast<std::size_t>(thread)] =
                    backend.translate(thread % 2 == 0 ? "de" : "zh-Hant", "fixture.save");
            });
        }
        // Joining first makes every write to the results visible to the comparisons below.
        for (std::thread& worker : workers) {
            worker.join();
        }
        for (int thread = 0; thread < threads; ++thread) {
            EXPECT_EQ(found[static_cast<std::size_t>(thread)],
                      thread % 2 == 0 ? "Speichern" : "儲存");
        }
    }
}

}  // namespace
}  // namespace orvella::strings::catalog
