// Numbers on the command line: taken exactly, or refused with exit code 2 and a readable range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/Options.h"

namespace sg::app {
namespace {

// Feeds command lines to ParseOptions and checks it on both sides of its limits. Parse turns a
// list of arguments into a Parsed, which holds the exit code if there is one, the text written to
// stderr and the options read. No code means the line was accepted, and only then do the tests
// look at the options. The first test goes through a table of refusals, the second takes values
// that lie on the limits themselves.
struct Parsed {
    std::optional<int> code;
    std::string err;
    Options options;
};

// Puts a program name in front, where a real argv has it. The arguments are string literals, so
// the const_cast only suits the signature and the parser must not write through the pointers. Each
// call starts from fresh Options, so nothing carries over from one case to the next.
Parsed Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "sporeguard");
    Parsed p;
    testing::internal::CaptureStderr();
    p.code =
        ParseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()), p.options);
    p.err = testing::internal::GetCapturedStderr();
    return p;
}

TEST(Options, BadNumbersAreRefusedWithTheirRange) {
    struct Case {
        std::vector<const char*> args;
        const char* says;  // part of the one line that explains the refusal
    };
    // Several values lie just outside their range: 18446744073709551616 is 2^64, one more than 64
    // bits can hold. 4e7 seconds at 60 frames a second would be 2.4 billion frames, more than a
    // 32-bit int can count. "1e3" is refused although 1000 is in range, because a whole number
    // takes no exponent. In the two "needs --autoplay" cases the value itself is fine and only the
    // companion flag is absent.
    const Case cases[] = {
        {{"--seed", "-1"}, "--seed: \"-1\" is not a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"}, "from 0 to 18446744073709551615"},
        {{"--seed", "1.5"}, "--seed: \"1.5\" is not a whole number"},
        {{"--seed", " 7"}, "--seed: \" 7\" is not a whole number"},
        {{"--seconds", "nan"},
         "--seconds: \"nan\" is not a number of seconds above 0 and at most 1000000"},
        {{"--seconds", "inf"}, "above 0 and at most 1000000"},
        {{"--seconds", "-5"}, "above 0 and at most 1000000"},
        {{"--seconds", "0"}, "above 0 and at most 1000000"},
        {{"--headless", "--seconds", "4e7"}, "above 0 and at most 1000000"},
        {{"--seconds", "12abc"}, "--seconds: \"12abc\" is not a number"},
        {{"--frames", "0"}, "--frames: \"0\" is not a whole number from 1 to 60000000"},
        {{"--frames", "1e3"}, "--frames: \"1e3\" is not a whole number from 1 to 60000000"},
        {{"--frames", "99999999999"}, "from 1 to 60000000"},
        {{"--runs", "0"}, "--runs: \"0\" is not a whole number from 1 to 100000"},
        {{"--runs", "-3"}, "from 1 to 100000"},
        {{"--width", "10"}, "--width: \"10\" is not a whole number from 320 to 7680"},
        {{"--height", "5000"}, "--height: \"5000\" is not a whole number from 240 to 4320"},
        {{"--stress-mobs", "0"}, "--stress-mobs: \"0\" is not a whole number from 1 to 5000"},
        {{"--autoplay", "--days-between-runs", "-1"},
         "--days-between-runs: \"-1\" is not a whole number from 0 to 3650"},
        {{"--days-between-runs", "1"}, "--days-between-runs needs --autoplay"},
        {{"--autoplay", "--bot-skill", "pro"}, "--bot-skill: pro not in {novice,average,expert}"},
        {{"--bot-skill", "expert"}, "--bot-skill needs --autoplay"},
    };
    for (const Case& c : cases) {
        const Parsed p = Parse(c.args);
        // Names the case by its first and last argument, so the row with "--days-between-runs" and
        // "-1" is reported as "--autoplay -1".
        SCOPED_TRACE(std::string(c.args.front()) + " " + c.args.back());
        EXPECT_EQ(p.code, 2);
        EXPECT_NE(p.err.find(c.says), std::string::npos) << p.err;
        // Measures everything captured from stderr, so any text printed besides the refusal counts
        // against the limit as well.
        EXPECT_LT(p.err.size(), 200u) << "the refusal should be one readable line";
    }
}

TEST(Options, GoodNumbersAreTakenExactlyAndTheLongestRunKeepsItsFrames) {
    // Seed, seconds, runs and height are at their upper limits and width is at its lower one, so a
    // range check that leaves out its own end fails here.
    const Parsed p = Parse({"--headless", "--seed", "18446744073709551615", "--seconds", "1000000",
                            "--runs", "100000", "--width", "320", "--height", "4320"});
    ASSERT_FALSE(p.code) << p.err;
    EXPECT_EQ(p.options.seed, 18446744073709551615ull);
    EXPECT_TRUE(p.options.seedGiven);
    EXPECT_EQ(p.options.runs, 100000);
    EXPECT_EQ(p.options.width, 320);
    EXPECT_EQ(p.options.height, 4320);
    // 1000000 seconds at 60 frames each give 60000000, which is also the most that --frames
    // accepts.
    EXPECT_EQ(HeadlessFrames(p.options), 60000000);

    const Parsed days = Parse({"--autoplay", "--days-between-runs", "3650"});
    ASSERT_FALSE(days.code) << days.err;
    EXPECT_EQ(days.options.daysBetweenRuns, 3650);

    // Both lengths may be given together, and parsing keeps each as it was written without turning
    // one into the other.
    const Parsed fraction = Parse({"--seconds", "0.5", "--frames", "60000000"});
    ASSERT_FALSE(fraction.code) << fraction.err;
    EXPECT_DOUBLE_EQ(*fraction.options.seconds, 0.5);
    EXPECT_EQ(fraction.options.frames, 60000000);
}

}  // namespace
}  // namespace sg::app
