// Scene and template files written to break the loader: each must give a load
// error that says what and where, never a crash, a hang or runaway memory.
#include "CoreFixture.h"

#include "engine/core/FileText.h"
#include "engine/core/ValueText.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

using namespace test;

namespace {

namespace fs = std::filesystem;

// A count of zero or less gives an empty string; chain(1) relies on that to build a single object
// without children.
std::string repeat(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// A chain of `levels` objects, each the only child of the one before.
std::string chain(int levels)
{
    // Each object but the last brings a brace and a bracket, so the JSON nests 2 * levels + 1
    // deep: 201 for chain(100), inside the limit of 256, and 10001 for chain(5000).
    return R"({"objects": [)" + repeat(R"({"name": "L", "children": [)", levels - 1) + R"({"name": "L"})" +
           repeat("]}", levels - 1) + "]}";
}

class HostileSceneTest : public EngineTest {
protected:
    // Returns the full path, ready to be put into a scene's "prefab" entry.
    std::string write(const std::string& name, const std::string& text)
    {
        const fs::path p = dir / name;
        // The unnamed stream is closed when the statement ends, so the file is complete before its
        // path is handed out.
        std::ofstream(p, std::ios::binary) << text;
        return p.string();
    }
    // The load's error lines; the load must fail.
    std::vector<std::string> sceneErrors(const std::string& text)
    {
        std::vector<std::string> errors;
        // "bad.json" is only the name the messages begin with; the text comes from the argument
        // and no such file is written. A load that succeeds fails the test here, but the lines
        // collected so far are still returned.
        EXPECT_EQ(eng::SceneLoader::parseScene("bad.json", text, 0, &errors), nullptr);
        return errors;
    }

    // Has to come before dir, which refers to the path held in here.
    testsupport::TempDir tmp{"clearance-hostile-scene"};
    const fs::path& dir = tmp.path();
};

// True when at least one line has the fragment anywhere in it; an empty list gives false.
bool contains(const std::vector<std::string>& lines, const std::string& fragment)
{
    for (const auto& l : lines)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace

TEST_F(HostileSceneTest, NumbersOutOfRangeAreErrorsNamingFileAndField)
{
    // The numbers fail at different stages. 1e400 is past a double (about 1.8e308), so parsing
    // stops and the message gives a JSON path. 1e39 fits a double but not a float (about 3.4e38),
    // so it is found when the value is applied, and the message names the object and the field.
    // 1e300 parses too, but an int field refuses it.
    struct Case {
        const char* what;
        std::string scene;
        const char* expected;
    } cases[] = {
        {"beyond a double, in a field", R"({"objects": [{"name": "A", "components": [{"class": "Probe", "speed": 1e400}]}]})",
         "bad.json: objects[0].components[0].speed: number overflow"},
        {"beyond a double, in an array", R"({"objects": [{"name": "A", "position": [0, -1e999, 0]}]})",
         "bad.json: objects[0].position[1]: number overflow"},
        {"beyond a float", R"({"objects": [{"name": "A", "components": [{"class": "Probe", "speed": 1e39}]}]})",
         "bad.json: object /A, class Probe, field speed: the number is beyond the range"},
        {"beyond a float, in a pose", R"({"objects": [{"name": "A", "position": [0, 1e39, 0]}]})",
         "bad.json: object /A: position: entry 1: the number is beyond the range"},
        {"beyond an int", R"({"objects": [{"name": "A", "components": [{"class": "Probe", "value": 1e300}]}]})",
         "field value: expected a whole number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto errors = sceneErrors(c.scene);
        // An ASSERT, not an EXPECT, because the next line reads errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
    // Templates go through parseTemplate, with a single "object" at the top, so the path starts
    // with object and not objects[0].
    std::vector<std::string> errors;
    EXPECT_EQ(eng::SceneLoader::parseTemplate("t.json", R"({"object": {"name": "T", "scale": [1e400, 1, 1]}})", &errors),
              nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("t.json: object.scale[0]: number overflow"), std::string::npos) << errors[0];
}

TEST_F(HostileSceneTest, NestingPastTheLimitIsAnErrorNotAStackOverflow)
{
    // The brackets of the first case and the braces of the third are never all closed. The answer
    // must still be the depth error and not a syntax error, so the limit has to stop parsing on
    // the way down.
    struct Case {
        const char* what;
        std::string scene;
        const char* expected;
    } cases[] = {
        {"a million nested arrays", R"({"objects": [{"name": "A", "components": [{"class": "Probe", "list": )" +
                                        std::string(1000000, '[') + "]}]}",
         "nest deeper than 256 levels"},
        {"5000 levels of children", chain(5000), "nest deeper than 256 levels"},
        {"a million nested objects", repeat(R"({"a": )", 1000000), "nest deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto errors = sceneErrors(c.scene);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
    // A syntax error at any depth names where it is, the middle of a deep path cut.
    for (int depth = 1; depth < 40; ++depth) {
        SCOPED_TRACE(depth);
        // The last brace comes where an array expects a value or its end, so the text is wrong at
        // its deepest point. Each round adds two levels, at most 78 here, which keeps the nesting
        // limit out of the way.
        const auto errors = sceneErrors(repeat(R"({"a": [)", depth) + "}");
        ASSERT_EQ(errors.size(), 1u);
        // A path through 39 levels would make a very long line; the bound holds only if the
        // message shortens it.
        EXPECT_LT(errors[0].size(), 600u) << errors[0];
    }
    // Real scenes stay far inside the limit.
    EXPECT_NE(eng::SceneLoader::parseScene("deep.json", chain(100), 0), nullptr);
}

TEST_F(HostileSceneTest, PrefabsNestingPastTheLimitAreAnError)
{
    // Each level is a file of its own, so the file's nesting stays small.
    for (int i = 0; i < 200; ++i)
        write(fmt::format("p{}.json", i),
              fmt::format(R"({{"object": {{"name": "P", "children": [{{"name": "C", "prefab": "{}/p{}.json"}}]}}}})",
                          dir.string(), i + 1));
    // The chain ends here, so there is no cycle to find: p0 to p200 are different files, and only
    // their depth, 201 objects below one another, is wrong.
    write("p200.json", R"({"object": {"name": "End"}})");
    // The loader has to carry its depth count across files, as the nesting limit of the JSON
    // parser sees one file at a time.
    const auto errors = sceneErrors(fmt::format(R"({{"objects": [{{"name": "A", "prefab": "{}/p0.json"}}]}})", dir.string()));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("objects nest deeper than 128 levels"), std::string::npos) << errors[0];
}

TEST_F(HostileSceneTest, TemplateBombsStopWithOneErrorLine)
{
    const std::string self = (dir / "self.json").string();
    // Includes itself twice per level: once exponential, now one line.
    write("self.json", fmt::format(R"({{"object": {{"name": "S", "children": [{{"name": "X", "prefab": "{0}"}},
                                   {{"name": "Y", "prefab": "{0}"}}]}}}})", self));
    // No cycle, but four inclusions per level over twelve files: 4^12 objects.
    for (int i = 0; i < 12; ++i) {
        // Files f0 to f11 each name the next one four times, and f12 ends the chain. Expanded in
        // full that is 4^12 = 16777216 leaves, far over the limit of 50000 objects.
        const std::string next = fmt::format("{}/f{}.json", dir.string(), i + 1);
        std::string kids;
        for (int k = 0; k < 4; ++k) kids += fmt::format(R"({}{{"name": "K{}", "prefab": "{}"}})", k ? ", " : "", k, next);
        write(fmt::format("f{}.json", i), fmt::format(R"({{"object": {{"name": "F", "children": [{}]}}}})", kids));
    }
    write("f12.json", R"({"object": {"name": "Leaf"}})");
    // A template whose root starts from itself.
    const std::string rootSelf = (dir / "root.json").string();
    // Here the "prefab" entry is on the template's root object itself and not on a child, so the
    // cycle closes before any child is made.
    write("root.json", R"({"object": {"name": "R", "prefab": ")" + rootSelf + R"("}})");

    struct Case {
        const char* what;
        std::string file;
        const char* expected;
    } cases[] = {
        {"includes itself twice", self, "includes itself"},
        {"no cycle, exponential", (dir / "f0.json").string(), "makes more than 50000 objects"},
        {"its root is itself", rootSelf, "includes itself"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto errors = sceneErrors(R"({"objects": [{"name": "A", "prefab": ")" + c.file + R"("}]})");
        // One line per scene is the point: the includes branch at every level, and reporting each
        // failed branch would flood the log.
        ASSERT_EQ(errors.size(), 1u) << errors[0];
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
    // A template may include another several times, and siblings may share one.
    const std::string leaf = write("leaf.json", R"({"object": {"name": "Leaf"}})");
    // The same file twice among siblings is no cycle. Only a file that is still being expanded
    // further up the chain may count as including itself.
    const std::string two = write("two.json", R"({"object": {"name": "Two", "children": [{"name": "A", "prefab": ")" +
                                                   leaf + R"("}, {"name": "B", "prefab": ")" + leaf + R"("}]}})");
    // The leaf is used four times in this scene, through two copies of two.json, and must load
    // each time.
    auto scene = eng::SceneLoader::parseScene(
        "ok.json", R"({"objects": [{"name": "M", "prefab": ")" + two + R"("}, {"name": "N", "prefab": ")" + two + R"("}]})", 0);
    ASSERT_NE(scene, nullptr);
    // N is the name given by the scene entry, which replaces the template's own root name "Two"; B
    // comes from inside the template.
    EXPECT_NE(scene->find("N/B"), nullptr);
}

// A prefab error names the entry as written: an entry without a name is "?",
// even after its prefab gives it one.
TEST_F(HostileSceneTest, PrefabErrorsNameTheEntryAsWritten)
{
    // The bad entry is a number where a file name belongs, and it sits inside the prefab file. Its
    // path must still start at the scene's root.
    const std::string leaf =
        write("named.json", R"({"object": {"name": "Leaf", "children": [{"name": "Inner", "prefab": 7}]}})");
    struct Case {
        const char* what;
        std::string scene;
        const char* expected;
    } cases[] = {
        {"a child", R"({"objects": [{"name": "A", "children": [{"name": "B", "prefab": 5}]}]})",
         "bad.json: object /A/B: \"prefab\" must be a file name"},
        {"inside a prefab", R"({"objects": [{"name": "A", "children": [{"prefab": ")" + leaf + R"("}]}]})",
         "bad.json: object /A/?/Inner: \"prefab\" must be a file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto errors = sceneErrors(c.scene);
        ASSERT_EQ(errors.size(), 1u);
        // The whole line is compared, so the path cannot carry the name "Leaf" that the prefab
        // gives to the nameless entry.
        EXPECT_EQ(errors[0], c.expected);
    }
}

TEST_F(HostileSceneTest, ATemplateReferringToItselfIsAnError)
{
    const std::string self = (dir / "ref.json").string();
    // The cycle runs through a component's field and not a "prefab" entry: filling in target needs
    // the very template that is being loaded.
    write("ref.json", R"({"object": {"name": "T", "components": [{"class": "Probe", "target": "asset:)" + self + R"("}]}})");
    EXPECT_EQ(engine->scenes().templateObject(self), nullptr);
    EXPECT_TRUE(eng::Log::capturedContains("the template refers to itself")) << "no stack overflow";
}

TEST_F(HostileSceneTest, OnlyRegularFilesOfBoundedSizeAreRead)
{
    const std::string fifo = (dir / "fifo.json").string();
    // With no writer, a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string big = (dir / "big.json").string();
    {
        // The file has to exist first, since resize_file changes only existing files.
        std::ofstream(big) << "{}";
        fs::resize_file(big, (16u << 20) + 1);  // sparse: costs no disk
    }
    // /dev/zero never reaches an end, so reading until the end would not finish. The large file is
    // one byte over 16 MiB, the smallest size that must be refused.
    struct Case {
        const char* what;
        std::string path;
        const char* expected;
    } cases[] = {
        {"a FIFO", fifo, "it is not a regular file (a pipe)"},
        {"an endless device", "/dev/zero", "it is not a regular file (a device)"},
        {"a folder", dir.string(), "it is not a regular file (a folder)"},
        {"too large", big, "it is larger than 16 MiB"},
        {"missing", (dir / "none.json").string(), "it does not exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Log::startCapture();
        // A build index of -1 is used for a scene that is loaded by its path.
        EXPECT_EQ(eng::SceneLoader::loadScene(c.path, -1), nullptr);
        EXPECT_EQ(eng::SceneLoader::loadTemplate(c.path), nullptr);
        EXPECT_TRUE(eng::Log::capturedContains(c.expected));
        // As a prefab, too.
        const auto errors = sceneErrors(R"({"objects": [{"name": "A", "prefab": ")" + c.path + R"("}]})");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    }
}

TEST_F(HostileSceneTest, ErrorLinesShowInvalidUtf8Escaped)
{
    eng::Log::startCapture();
    // The bytes FF and FE occur nowhere in valid UTF-8, and unquoted they are not JSON either, so
    // this is a parse error whose message quotes raw bytes.
    sceneErrors("{\"objects\": [\xff\xfe]}");
    sceneErrors("{\"objects\": [{\"name\": \"A\", \"k\xc3\xa9y\": 1, \"\\u0001\": 2}]}");
    const auto lines = eng::Log::captured();
    // Without any lines the loop below would pass with nothing checked.
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines) {
        SCOPED_TRACE(l);
        // Escaping a line that is already printable changes nothing, so equality shows that no raw
        // control or invalid byte is left in it.
        EXPECT_EQ(eng::printableText(l), l) << "every byte is printable UTF-8";
    }
    EXPECT_TRUE(contains(lines, "\\xFF")) << "the invalid bytes are shown";
    EXPECT_TRUE(contains(lines, "unknown key \"\\x01\"")) << "control bytes too";
    EXPECT_TRUE(contains(lines, "unknown key \"k\xc3\xa9y\"")) << "valid UTF-8 stays as it is";
    // The euro sign (E2 82 AC) stays. ED A0 80 would be a surrogate and C0 AF an overlong slash,
    // both invalid in UTF-8, so their bytes are escaped one by one. A tab is kept, but a newline
    // becomes \x0A, as it would split the line.
    EXPECT_EQ(eng::printableText("a\xe2\x82\xac\xed\xa0\x80\xc0\xaf\tb\n"), "a\xe2\x82\xac\\xED\\xA0\\x80\\xC0\\xAF\tb\\x0A");
}

TEST_F(HostileSceneTest, ManyErrorsAreCutToAFewLines)
{
    std::string scene = R"({"objects": [)";
    // Each entry has one unknown key, which makes 1000 errors in all.
    for (int i = 0; i < 1000; ++i) scene += std::string(i ? "," : "") + R"({"name": "A", "bad": 1})";
    scene += "]}";
    const auto errors = sceneErrors(scene);
    // 50 errors are kept and one line counts the rest: 1000 - 50 = 950.
    ASSERT_EQ(errors.size(), 51u);
    EXPECT_EQ(errors.back(), "... and 950 more errors");
}
