// orvalo-demo-update-file <output>: writes the demo update file for the built-in demo beacon.
//
// The file has the layout of a real update file: a text preamble with the "SWver: " line,
// ended by CR LF CR LF, then the 32-byte image header and the image. Header and image are
// pseudo-random bytes from a fixed seed, so every build writes the same file; they are no
// firmware at all and only the simulated beacon takes them.
//
// The image is deliberately not a whole number of 1552-byte blocks: its last block is short,
// which tells the bootloader that the transfer is complete.

#include "demo/DemoFirmware.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr std::size_t HeaderBytes = 32;
constexpr std::size_t ImageBytes = 40 * 1024;
// std::mt19937 yields the same sequence on every standard library.
constexpr std::uint32_t Seed = 0x0BEAC0A5u;

std::string preamble()
{
    return std::string("Orvalo firmware update (demo)\r\n") + "SWver: " + DemoFirmwareVersion +
           "\r\n" +
           "For the built-in demo beacon only: the image is random data, not firmware.\r\n"
           "\r\n";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    out << preamble();
    std::mt19937 generator(Seed);
    for (std::size_t i = 0; i < HeaderBytes + ImageBytes; ++i)
        out.put(static_cast<char>(generator() & 0xFFu));
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
