#pragma once
// What the fuzz targets share: a check that stops the run loudly (libFuzzer keeps the input
// as a crash; the replay driver fails its test), and a small deterministic random source for
// choices that should not eat the fuzzer's bytes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// xorshift32: enough to cut a stream into chunks the same way for the same input.
class FuzzRandom {
public:
    explicit FuzzRandom(std::uint32_t seed) : m_state(seed == 0 ? 0x9E3779B9u : seed) {}
    std::uint32_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // 1 .. limit
    std::size_t upTo(std::size_t limit) { return 1 + next() % limit; }

private:
    std::uint32_t m_state;
};
