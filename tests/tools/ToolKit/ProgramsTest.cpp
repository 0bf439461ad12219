#include <gtest/gtest.h>

#include "../ToolTestSupport.h"
#include "TestSupport.h"

// The three tools as the build runs them: programs that print their usage, and on a mistake one line that
// names the file and line, with a failing status so that the build stops there.

TEST(Programs, HelpPrintsTheUsageAndSucceeds)
{
    for (const char* program : {"FontBaker/fontbake", "ImageGen/imagegen", "SoundGen/soundgen"}) {
        ToolOutcome outcome = RunToolProgram(program, "--help");
        EXPECT_EQ(outcome.status, 0) << program;
        EXPECT_EQ(outcome.output.rfind("usage: ", 0), 0u) << program << ": " << outcome.output;
    }
}

TEST(Programs, WrongCallsShowTheUsageAndFail)
{
    ToolOutcome outcome = RunToolProgram("ImageGen/imagegen", "only-one.txt");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.output.find("imagegen: expected 2 arguments, got 1\nusage: imagegen "), std::string::npos) << outcome.output;
    outcome = RunToolProgram("FontBaker/fontbake", "--sise 12 out.fnt");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.output, "fontbake: error: unknown option --sise\n");
}

TEST(Programs, MistakesInASourceNameItsLineAndWriteNothing)
{
    TestSupport::WriteFile("pic.txt", "canvas 8 8\n# a comment\nrect 0 0 4 4 fill=red\n");
    ToolOutcome picture = RunToolProgram("ImageGen/imagegen", "pic.txt pic.png");
    EXPECT_EQ(picture.status, 1);
    EXPECT_EQ(picture.output, "imagegen: error: pic.txt:3: fill must be a colour #rrggbb or #rrggbbaa, not 'red'\n");
    EXPECT_EQ(TestSupport::ReadFile("pic.png"), "");

    TestSupport::WriteFile("beep.txt", "sound 0.1\ntone sine length=0.2\n");
    ToolOutcome sound = RunToolProgram("SoundGen/soundgen", "beep.txt beep.ogg");
    EXPECT_EQ(sound.status, 1);
    EXPECT_EQ(sound.output, "soundgen: error: beep.txt:2: this rings on to 0.25 s, past the sound's end at 0.1 s\n");
}
