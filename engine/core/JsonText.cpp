/*
 * Parses JSON text through a SAX handler that counts open arrays and objects, so a document nested
 * too deep is stopped at the bracket that passes the limit. A handler callback ends the parse by
 * returning false and leaves its reason in DepthParser::error, which JsonText::parse hands on.
 */
#include "engine/core/JsonText.h"

#include "engine/core/internal/JsonDomBuilder.h"

#include <fmt/format.h>

namespace eng {

namespace {

using json = nlohmann::json;

// The document parser, refusing a level past the limit as it opens.
class DepthParser : public JsonDomBuilder {
    using Base = JsonDomBuilder;

public:
    explicit DepthParser(json& root) : Base(root) {}

    std::string error;

    // open() comes first, so a refused level never reaches the base builder.
    bool start_object(std::size_t n) { return open() && Base::start_object(n); }
    bool start_array(std::size_t n) { return open() && Base::start_array(n); }
    bool end_object()
    {
        --depth_;
        return Base::end_object();
    }
    bool end_array()
    {
        --depth_;
        return Base::end_array();
    }
    bool parse_error(std::size_t, const std::string&, const json::exception& e)
    {
        std::string what = e.what();
        // Drops the library's tag: "[json.exception.parse_error.101] parse error at ..." becomes
        // "parse error at ...".
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        error = "not valid JSON (" + what + ")";
        return false;
    }

private:
    bool open()
    {
        // With 256 levels open the next bracket is refused; end_object and end_array give a level
        // back.
        if (depth_ >= JsonText::maxDepth) {
            error = fmt::format("arrays and objects nest deeper than {} levels", JsonText::maxDepth);
            return false;
        }
        ++depth_;
        return true;
    }

    int depth_ = 0;
};

} // namespace

bool JsonText::parse(std::string_view text, json& out, std::string& error)
{
    json doc;
    DepthParser parser(doc);
    bool ok = false;
    try {
        ok = json::sax_parse(text, &parser);
    } catch (const json::exception& e) {
        parser.error = std::string("not valid JSON (") + e.what() + ")";
    }
    if (!ok) {
        error = parser.error.empty() ? "not valid JSON" : parser.error;
        return false;
    }
    // Reached only on success, so a failed parse leaves the caller's document as it was.
    out = std::move(doc);
    return true;
}

bool JsonText::read(const std::string& path, json& out, std::string& error, std::size_t maxBytes)
{
    std::string text;
    return FileText::read(path, text, error, maxBytes) && parse(text, out, error);
}

} // namespace eng
