// The entry of a test program on Windows. The test's own main (QTEST_MAIN's, renamed
// orvaloTestMain by the build) runs to its end, and its result then ends the process at once,
// as orvalo-cli ends: under Wine, the libraries' teardown after main can wait for ever (MinGW's
// C++ runtime was seen waiting in its own for a lock held by a thread of the system's timer
// service that ended at the same moment), and a test that passed would be reported as timed out.
#undef main

#include <cstdio>

#include <windows.h>

int orvaloTestMain(int argc, char* argv[]);

int main(int argc, char* argv[])
{
    const int code = orvaloTestMain(argc, argv);
    std::fflush(stdout);
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), UINT(code));
    return code;
}
