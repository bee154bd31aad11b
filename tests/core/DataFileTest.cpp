// Files the game writes (--log, --record) follow the rule of the files it
// reads: a regular file or a new one, never a FIFO or a device that would
// block or swallow the output; and a write that fails says so. Also the JSON
// nesting limit every data file shares, and the sizes messages give.
#include "tests/support/FileLimit.h"
#include "tests/support/TempDir.h"

#include "engine/core/Engine.h"
#include "engine/core/FileText.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/ValueText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Each test gets a temporary folder of its own, so fixed names such as "fifo" or "log.txt" cannot
// meet those of another test.
class DataFile : public ::testing::Test {
protected:
    // Only joins the name to the folder; nothing is created, so the result can name a file that
    // must not exist yet.
    std::string path(const std::string& name) const { return (dir / name).string(); }
    // A file that cannot be opened gives "", not an exception, so a missing file shows up as a
    // text mismatch in the caller's check.
    static std::string contents(const std::string& p)
    {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // Must stay declared above dir: members are initialised in declaration order, and dir is a
    // reference to the path this one owns.
    testsupport::TempDir tmp{"clearance-data-file"};
    const fs::path& dir = tmp.path();
};

} // namespace

TEST_F(DataFile, OnlyRegularOrNewFilesAreOpenedForWriting)
{
    const std::string fifo = path("fifo");
    // Nothing ever opens the reading end, so a plain blocking open for writing would hang the test
    // here instead of failing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link has to give the same message as the FIFO itself: what counts is the target, not the
    // kind of the link.
    fs::create_symlink(fifo, path("fifo-link"));
    struct Case {
        const char* what;
        std::string path;
        const char* expected;  // "" when it opens
    } cases[] = {
        {"a new file", path("new.txt"), ""},
        {"a FIFO (no reader: would block)", fifo, "it is not a regular file (a pipe)"},
        {"a link to a FIFO", path("fifo-link"), "it is not a regular file (a pipe)"},
        {"a device that swallows writes", "/dev/full", "it is not a regular file (a device)"},
        {"a folder", dir.string(), "it is not a regular file (a folder)"},
        {"in a missing folder", path("none/x.txt"), "it cannot be opened for writing (No such file or directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const int fd = eng::FileText::openForWriting(c.path, false, error);
        // An empty expected text marks the case that must open; the others must give both -1 and
        // the exact reason.
        if (*c.expected == 0) {
            // Zero is a valid descriptor, so success is "not negative". The path did not exist
            // before, so finding a regular file there shows that opening created it.
            EXPECT_GE(fd, 0) << error;
            EXPECT_TRUE(fs::is_regular_file(c.path));
        } else {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(error, c.expected);
        }
        // The caller owns the descriptor. This sits outside the branches because EXPECT does not
        // stop the test: a path that opened against expectation is closed too.
        if (fd >= 0) ::close(fd);
    }
}

TEST_F(DataFile, WriteReplacesAndAppendKeeps)
{
    const std::string p = path("f.txt");
    std::string error;
    // The first text is 18 bytes and the second 6. Without truncation, the last 12 bytes of the
    // first would still follow "short".
    ASSERT_TRUE(eng::FileText::write(p, "a long first text\n", error)) << error;
    ASSERT_TRUE(eng::FileText::write(p, "short\n", error)) << error;
    EXPECT_EQ(contents(p), "short\n") << "the old tail is gone";
    // The second argument chooses appending; with false, as in the test above, the file is opened
    // for a fresh text.
    const int fd = eng::FileText::openForWriting(p, true, error);
    ASSERT_GE(fd, 0) << error;
    EXPECT_TRUE(eng::FileText::writeAll(fd, "more\n", error)) << error;
    ::close(fd);
    EXPECT_EQ(contents(p), "short\nmore\n");
}

TEST_F(DataFile, AWriteThatFailsSaysWhy)
{
    // As on a full disk: the file may hold 8 bytes.
    const std::string p = path("full.txt");
    // The callback's return value arrives as r.code and what it prints to stderr as r.err. The
    // text is 22 bytes, so it cannot fit in the 8 allowed.
    const test::ChildRun r = test::runWithFileLimit(8, [&] {
        std::string error;
        const bool ok = eng::FileText::write(p, "more than eight bytes\n", error);
        // Printed without a newline, so r.err can be compared with the bare message.
        std::fprintf(stderr, "%s", error.c_str());
        return ok ? 0 : 1;
    });
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "writing it failed (File too large)");
}

TEST_F(DataFile, ALogFileThatStopsTakingLinesIsSaidOnceAndReported)
{
    const std::string p = path("log.txt");
    const test::ChildRun r = test::runWithFileLimit(40, [&] {
        eng::Engine engine;
        eng::Log::setStdout(false);
        std::string error;
        // A code of its own, so that a log which never opened is not taken for the expected 1 of
        // lost lines.
        if (!eng::Log::openFile(p, error)) return 9;
        // With its newline this line takes 23 of the 40 bytes. The next is 34 bytes long and only
        // 17 are left, so the first pass of the loop already hits the limit and the other nine
        // come after the failure.
        eng::Log::line("a first line that fits");
        for (int i = 0; i < 10; ++i) eng::Log::line("a line past the limit of the file");
        return eng::Log::closeFile() ? 0 : 1;
    });
    EXPECT_EQ(r.code, 1) << "closeFile reports the lost lines";
    EXPECT_EQ(r.err, "cannot write the log file " + p +
                         ": writing it failed (File too large); later lines are not in it\n")
        << "one line, not one per lost line";
    // A starts-with test: rfind from position 0 can match only there. What follows the first line
    // is left open, since part of the line that failed may have been written.
    EXPECT_EQ(contents(p).rfind("a first line that fits\n", 0), 0u);
}

TEST_F(DataFile, ALogFileIsAppendedToAndRefusedWhenNotAFile)
{
    eng::Engine engine;
    const std::string p = path("log.txt");
    // The unnamed stream closes at the end of this statement, so the earlier text is in the file
    // before the log opens it.
    std::ofstream(p) << "earlier run\n";
    std::string error;
    ASSERT_TRUE(eng::Log::openFile(p, error)) << error;
    eng::Log::setStdout(false);
    eng::Log::line("this run");
    eng::Log::setStdout(true);
    EXPECT_TRUE(eng::Log::closeFile());
    EXPECT_EQ(contents(p), "earlier run\nthis run\n");
    const std::string fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The previous log was closed above, so this failed open leaves no file behind, and the
    // closeFile below has nothing to report.
    EXPECT_FALSE(eng::Log::openFile(fifo, error));
    EXPECT_EQ(error, "it is not a regular file (a pipe)");
    EXPECT_TRUE(eng::Log::closeFile()) << "nothing open, nothing lost";
}

TEST(JsonText, NestingPastTheLimitIsRefusedWhileParsing)
{
    // Builds n nested objects around a single number: objects(2) gives {"a": {"a": 1}}.
    const auto objects = [](int n) {
        std::string t;
        for (int i = 0; i < n; ++i) t += "{\"a\": ";
        return t + "1" + std::string(std::size_t(n), '}');
    };
    // 256 levels parse and 257 do not. The 16777216 brackets are never closed, yet the answer must
    // be the depth message, so the limit has to act before the end of the text is reached. The cut
    // text is 11 characters long, which puts its error at column 12, just past the end.
    struct Case {
        const char* what;
        std::string text;
        const char* expected;  // "" when it parses
    } cases[] = {
        {"at the limit", std::string(256, '[') + std::string(256, ']'), ""},
        {"one past", std::string(257, '[') + std::string(257, ']'), "arrays and objects nest deeper than 256 levels"},
        {"a file of brackets", std::string(16u << 20, '['), "arrays and objects nest deeper than 256 levels"},
        {"objects count too", objects(300), "arrays and objects nest deeper than 256 levels"},
        {"cut short", "{\"a\": [1, 2", "not valid JSON (parse error at line 1, column 12"},
        {"not JSON", "x", "not valid JSON (parse error at line 1, column 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json doc;
        std::string error;
        const bool ok = eng::JsonText::parse(c.text, doc, error);
        EXPECT_EQ(ok, *c.expected == 0) << error;
        if (!ok) {
            // Compares the start only, because the syntax messages go on after the column with the
            // parser's own wording.
            EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
        }
    }
}

TEST(JsonText, BuildsTheSameDocumentAsTheLibraryParser)
{
    // The shapes cover a bare value at the top, empty containers, and returning to an outer
    // container after a nested one closes. 18446744073709551615 is the largest unsigned 64-bit
    // value; a signed integer could not hold it.
    const char* texts[] = {
        "7",
        "\"a lone string\"",
        "null",
        "[]",
        "{}",
        "[[1, [2, [3, []]], 4], [5], {\"a\": [6, {\"b\": []}]}]",
        "{\"k\": 1, \"k\": [2, 3]}",  // a repeated key: the last value
        "{\"i\": -3, \"u\": 18446744073709551615, \"f\": 2.5e-3, \"t\": true, \"n\": null, \"s\": \"\\u00e9\"}",
        "[{\"a\": {\"b\": {\"c\": [1, 2, 3]}}, \"d\": 4}, {\"a\": 5}]",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        nlohmann::json doc;
        std::string error;
        ASSERT_TRUE(eng::JsonText::parse(text, doc, error)) << error;
        EXPECT_EQ(doc, nlohmann::json::parse(text));
        // Equality alone is not enough: the library treats 1 and 1.0 as equal. The dumped text
        // tells an integer from a floating-point number.
        EXPECT_EQ(doc.dump(), nlohmann::json::parse(text).dump());
    }
}

TEST(ByteSizeText, AFractionRoundsUpSoASizeOverALimitNeverReadsAsTheLimit)
{
    // Exact multiples show no decimals. Otherwise the tenth is rounded up: one byte over 16 MiB
    // reads 16.1, one byte under 64 MiB reads 64.0, and 1610612780, which is 44 bytes over 1.5
    // GiB, reads 1.6.
    struct Case {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {0, "0 bytes"},
        {1023, "1023 bytes"},
        {1024, "1 KiB"},
        {16u << 20, "16 MiB"},
        {(16u << 20) + 1, "16.1 MiB"},
        {(64u << 20) - 1, "64.0 MiB"},
        {1610612780, "1.6 GiB"},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::byteSizeText(c.bytes), c.text) << c.bytes;
}

TEST(PrintableText, ControlCharactersOfBothRangesAreEscaped)
{
    // U+0080 to U+009F are control characters that UTF-8 writes as C2 80 to C2 9F, so C2 9B is
    // escaped while C2 A0 stays. The literal before "31mb" is split because a hex escape takes
    // every hex digit that follows, and 3 and 1 would join it.
    struct Case {
        const char* what;
        std::string text, shown;
    } cases[] = {
        {"ESC [ (C0)", "a\x1b[2Jb", "a\\x1B[2Jb"},
        {"BEL and DEL", "\x07\x7f", "\\x07\\x7F"},
        {"U+009B, the one-byte ESC [", "a\xc2\x9b" "31mb", "a\\xC2\\x9B31mb"},
        {"U+0085 (next line)", "\xc2\x85", "\\xC2\\x85"},
        {"U+00A0 and on are text", "\xc2\xa0\xc3\xa9", "\xc2\xa0\xc3\xa9"},
        {"a lone C2 at the end", "a\xc2", "a\\xC2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(eng::printableText(c.text), c.shown);
    }
}

TEST(PrintableText, TheLogEscapesU009BToo)
{
    eng::Engine engine;
    eng::Log::setStdout(false);
    eng::Log::startCapture();
    eng::Log::line("name \xc2\x9b" "2J");
    const auto lines = eng::Log::stopCapture();
    // Switched back before the ASSERT, which leaves the test at once when it fails and would skip
    // this line.
    eng::Log::setStdout(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "name \\xC2\\x9B2J");
}
