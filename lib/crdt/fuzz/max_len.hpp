// libFuzzer caps inputs at 4 KiB unless told otherwise, and grows them slowly from the corpus;
// crafted saves that matter run to hundreds of kilobytes (one block may inflate to 1 MiB). The
// load targets raise the cap unless the command line sets one.
#pragma once

#include <string_view>
#include <vector>

namespace orvella::crdt::fuzz {

inline void raise_default_max_len(int* argc, char*** argv) {
    static char flag[] = "-max_len=1048576";
    static std::vector<char*> arguments;
    for (int index = 1; index < *argc; ++index) {
        if (std::string_view((*argv)[index]).starts_with("-max_len=")) {
            return;
        }
    }
    arguments.assign(*argv, *argv + *argc);
    arguments.push_back(flag);
    arguments.push_back(nullptr);
    *argc += 1;
    *argv = arguments.data();
}

}  // namespace orvella::crdt::fuzz
