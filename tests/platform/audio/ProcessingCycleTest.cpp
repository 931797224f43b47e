#include "ProcessingCycle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct CycleCase {
    const char* name;
    // Where the server said it reads next, answer after answer.
    std::vector<double> reads;
    double frames;
};

void PrintTo(const CycleCase& c, std::ostream* os) {
    *os << c.name;
}

class ProcessingCycleTest : public ::testing::TestWithParam<CycleCase> {};

TEST_P(ProcessingCycleTest, IsTheLeastRecentMoveOfWhereTheServerReads) {
    ProcessingCycle cycle;
    for (double read : GetParam().reads)
        cycle.read(read);
    EXPECT_EQ(cycle.frames(), GetParam().frames);
}

const CycleCase kCases[] = {
    {"NothingReadYet", {0, 0}, 0},
    {"TheFirstCycle", {0, 4096}, 4096},
    // Several answers within a cycle, and answers a cycle or two apart.
    {"AnswersInAndAcrossCycles", {1024, 1024, 3072, 4096, 4096, 5120}, 1024},
    // Another stream shortened the graph's cycle, then left.
    {"ACycleThatShortens", {4096, 8192, 9216, 10240}, 1024},
    {"ACycleThatLengthens",
     {1024, 2048, 3072, 7168, 11264, 15360, 19456, 23552, 27648, 31744, 35840},
     4096},
};

INSTANTIATE_TEST_SUITE_P(Reads, ProcessingCycleTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
