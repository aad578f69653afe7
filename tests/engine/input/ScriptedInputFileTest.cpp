/*
 * Checks how ScriptedInput reads a session from JSON lines, both from a file and from text. A good
 * file becomes a script that is handed to the runtime and played against a live world, with the
 * outcome read from Input and a button. A bad one gives a null script and fills the caller's list
 * of errors, one for each bad line, naming the line and, for a file, its path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

TEST(ScriptedInputFileTest, PlaysAFileAsWritten) {
    testing_support::TestWorld world;
    // The blank second line and the carriage return on the third belong to the test: six lines
    // must load as five entries.
    world.ownFolder.Write("session.jsonl",
                          "{\"t\":1.5,\"key\":\"R\",\"down\":true}\n"
                          "\n"
                          "{\"t\":2,\"axis\":0.6}\r\n"
                          "{\"t\":2.5,\"touch\":\"move\",\"dx\":40,\"dy\":0}\n"
                          "{\"t\":3,\"button\":\"RageButton\",\"action\":\"click\"}\n"
                          "{\"t\":3.5,\"touch\":\"end\",\"finger\":0}\n");
    int clicks = 0;
    GameObject::Create("RageButton")->AddComponent<Button>()->onClick.Bind([&] { ++clicks; });

    std::vector<std::string> errors;
    auto script = ScriptedInput::FromFile(world.ownFolder / "session.jsonl", errors);
    // The list may be empty even when loading fails, so it is checked before its first entry is
    // used in the message.
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(script->pending(), 5u);
    world.runtime.SetInputSource(std::move(script));

    // The runs add up to 1.5, 2.0, 2.5, 3.0 and 3.6 s, and the first four stop just where an entry
    // falls due.
    world.Run(1.5);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R)) << "due exactly at the frame that reaches 1.5 s";
    world.Run(0.5);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.6f);
    world.Run(0.5);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(40, 0));
    world.Run(0.5);
    EXPECT_EQ(clicks, 1);
    // Runs past 3.5 s rather than up to it, because a lifted finger is still reported for one
    // frame as Ended.
    world.Run(0.6);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetKey(KeyCode::R)) << "never released";
}

TEST(ScriptedInputFileTest, EachMalformedLineIsNamedWithWhatIsWrong) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The brackets balance, so only their depth of 100000 is wrong; it must come back as an error
    // and not exhaust the stack. The string is named because the table keeps just a pointer into
    // it, so it has to outlive the loop.
    const std::string tooDeep =
        R"({"t":1,"axis":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // Each line has to yield a single error, and the text given here need only be a part of the
    // message.
    const Case cases[] = {
        {R"({"t":1,"key":"R","down":true)", "not valid JSON"},
        {tooDeep.c_str(), "not valid JSON"},
        {R"([1,2])", "expected a JSON object"},
        {R"({"key":"R","down":true})", "'t' is missing"},
        {R"({"t":"soon","axis":0})", "'t' must be a number"},
        {R"({"t":-1,"axis":0})", "'t' must not be negative"},
        {R"({"t":1})", "needs exactly one of 'key', 'axis', 'touch', 'button'"},
        {R"({"t":1,"key":"R","down":true,"axis":0})", "needs exactly one of"},
        {R"({"t":1,"key":"R","down":true,"repeat":2})", "unknown field 'repeat'"},
        {R"({"t":1,"key":"Shift","down":true})", "unknown key code 'Shift'"},
        {R"({"t":1,"key":7,"down":true})", "'key' must be a non-empty string"},
        {R"({"t":1,"key":"R"})", "'down' is missing"},
        {R"({"t":1,"key":"R","down":1})", "'down' must be true or false"},
        {R"({"t":1,"axis":1.5})", "'axis' must be within -1..1"},
        {R"({"t":1,"axis":"left"})", "'axis' must be a number"},
        {R"({"t":1,"axis":0,"name":"Vertical"})", "unknown field 'name'"},
        {R"({"t":1,"touch":"swipe"})", "'touch' must be begin, move or end, not 'swipe'"},
        {R"({"t":1,"touch":"move","dx":"far"})", "'dx' must be a number"},
        {R"({"t":1,"touch":"end","dx":3})", "unknown field 'dx'"},
        {R"({"t":1,"touch":"begin","finger":1.5})", "'finger' must be a whole number 0..9"},
        {R"({"t":1,"touch":"begin","finger":12})", "'finger' must be a whole number 0..9"},
        {R"({"t":1,"button":"","action":"click"})", "'button' must be a non-empty string"},
        {R"({"t":1,"button":"RageButton"})", "'action' is missing"},
        {R"({"t":1,"button":"RageButton","action":"tap"})",
         "'action' must be click, press or release, not 'tap'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        const std::string text = std::string(R"({"t":0,"axis":0})") + "\n" + c.line + "\n";
        EXPECT_EQ(ScriptedInput::FromText(text, errors), nullptr) << c.line;
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_EQ(errors[0].rfind("line 2: ", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << c.line << " gave " << errors[0];
    }
}

TEST(ScriptedInputFileTest, EveryBadLineOfAFileIsReportedWithItsPath) {
    testing_support::TempFolder folder;
    folder.Write("bad.jsonl",
                 "{\"t\":0,\"key\":\"E\",\"down\":true}\n"
                 "\n"
                 "{\"t\":1,\"key\":\"E\"}\n"
                 "{\"t\":2,\"axis\":0}\n"
                 "nonsense\n");
    std::vector<std::string> errors;
    EXPECT_EQ(ScriptedInput::FromFile(folder / "bad.jsonl", errors), nullptr);
    const std::string path = (folder / "bad.jsonl").string();
    EXPECT_EQ(errors, (std::vector<std::string>{path + ": line 3: 'down' is missing",
                                                path + ": line 5: not valid JSON"}));

    // Emptied so that the comparison below sees only what the next call reports.
    errors.clear();
    EXPECT_EQ(ScriptedInput::FromFile(folder / "missing.jsonl", errors), nullptr);
    EXPECT_EQ(errors,
              (std::vector<std::string>{(folder / "missing.jsonl").string() + ": could not be read"}));
}

}  // namespace
}  // namespace engine
