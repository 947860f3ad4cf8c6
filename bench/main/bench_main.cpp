// Every benchmark program's entry: the process serves memory as the application does, so what a
// benchmark times is what a person waits for.
#include <benchmark/benchmark.h>

#include "lib/heap/large_blocks.hpp"

int main(int argc, char** argv) {
    orvella::heap::keep_large_blocks_for_reuse();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
