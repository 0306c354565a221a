// Runs a fuzz target without libFuzzer: every file in the folders named on the command line
// is handed to the target once, so inputs that once failed (regressions/) and the seeds
// (corpus/) stay part of the ordinary test suite. A failing check aborts the program.
//
//   replay_fuzz_codec <folder>...    a folder that does not exist counts as empty;
//                                    at least one input must be found in all of them

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char* argv[])
{
    namespace fs = std::filesystem;
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const fs::path folder(argv[i]);
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            std::printf("%s: no such folder, nothing to replay\n", argv[i]);
            continue;
        }
        // A fixed order, so that a failure names the same input on every machine.
        std::vector<fs::path> inputs;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && !name.empty() && name.front() != '.')
                inputs.push_back(entry.path());
        }
        std::sort(inputs.begin(), inputs.end());
        for (const fs::path& input : inputs) {
            std::ifstream stream(input, std::ios::binary);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(stream),
                                          std::istreambuf_iterator<char>()};
            std::printf("replaying %s (%zu bytes)\n", input.string().c_str(), bytes.size());
            std::fflush(stdout);
            // A target may read its first byte unconditionally: never hand it a null pointer.
            static const std::uint8_t nothing = 0;
            LLVMFuzzerTestOneInput(
                bytes.empty() ? &nothing : reinterpret_cast<const std::uint8_t*>(bytes.data()),
                bytes.size());
            ++replayed;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    if (replayed == 0) {
        std::fprintf(stderr, "no input found: check the folders given\n");
        return 1;
    }
    return 0;
}
