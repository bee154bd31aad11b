/*
 * Turns scene and template JSON into objects with components. A parser that tracks its position
 * builds the document, then Builder does three passes in a fixed order: expand merges prefabs into
 * the entries, buildObject creates objects and notes their references, and resolve binds those
 * once all objects exist. Data errors are collected so that one load reports many of them, while a
 * cycle or an exceeded limit throws LoadStop and ends the load at once. A single error is enough
 * to discard the whole result, and the caller gets null.
 */
#include "engine/core/SceneLoader.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/FileText.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/internal/JsonDomBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>

namespace eng {

using nlohmann::json;

namespace {

// The text under `key` when j is an object holding text there, else `fallback`:
// scene data is outside input, so no lookup may assume its shape.
std::string textOf(const json& j, const char* key, const std::string& fallback = "")
{
    if (!j.is_object()) return fallback;
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The value under `key` when j is an object holding one, else null.
const json* member(const json& j, const char* key)
{
    // The result points into j, so it holds only while j is not changed.
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it != j.end() ? &*it : nullptr;
}

bool readText(const std::string& path, std::string& out, std::string& error)
{
    // Scenes, templates and prefabs all go through the engine's data path; a prefab's name is not
    // taken relative to the file that includes it.
    return FileText::read(Engine::current().dataPath(path), out, error);
}

// Far above any real scene; past them a file is refused rather than allowed to
// exhaust the stack, the memory or the time of the load.
constexpr int maxJsonDepth = JsonText::maxDepth;  // arrays and objects inside each other, per file
constexpr int maxObjectDepth = 128;      // levels of children, prefabs expanded
constexpr int maxPrefabChain = 32;       // prefabs whose roots are prefabs, in a row
constexpr size_t maxObjects = 50000;     // objects one load may create
constexpr size_t maxPrefabBytes = 64u << 20;  // template text one load may copy
constexpr size_t maxErrorLines = 50;

// A field's value as the file would write it: 0.34f is "0.34", not its double.
std::string numberText(double v)
{
    // Whole numbers print without decimals or exponent, so 3.0 gives "3". The 1e15 bound keeps the
    // cast within long long and sends infinity to the other format.
    if (v == std::floor(v) && std::abs(v) < 1e15) return fmt::format("{}", (long long)v);
    return fmt::format("{:.7g}", v);
}

// Ends a load at once (a cycle, a limit): nothing after it would be worth reading.
struct LoadStop {
    // The finished line, file and place included: the catch blocks add it to the errors unchanged.
    std::string message;
};

// A name as it appears in a message: long names are cut, so that messages and
// the object paths they carry stay small whatever the file holds.
std::string shown(const std::string& name)
{
    constexpr size_t most = 80;
    if (name.size() <= most) return name;
    // Steps back while the first byte to be cut is a UTF-8 continuation byte. If a three-byte
    // character fills bytes 79 to 81, the cut moves from 80 to 79 and the whole character is
    // dropped.
    size_t cut = most;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
    return name.substr(0, cut) + "...";
}

// Builds the document like json::parse, and also knows where in it the parser
// is, so that a nesting limit holds while parsing (nothing deeper is ever
// built) and an error names the field it met ("objects[0].components[1].speed").
class DepthLimitedParser : public JsonDomBuilder {
    using Base = JsonDomBuilder;

public:
    explicit DepthLimitedParser(json& root) : Base(root) {}

    std::string error;

    // As in the other value callbacks, the entry is counted before the base stores it, so an error
    // raised while storing already has the right index.
    bool null() { return value() && Base::null(); }
    bool boolean(bool v) { return value() && Base::boolean(v); }
    bool number_integer(json::number_integer_t v) { return value() && Base::number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return value() && Base::number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return value() && Base::number_float(v, s); }
    bool string(json::string_t& v) { return value() && Base::string(v); }
    bool binary(json::binary_t& v) { return value() && Base::binary(v); }
    bool start_object(std::size_t n) { return open(false) && Base::start_object(n); }
    bool start_array(std::size_t n) { return open(true) && Base::start_array(n); }
    bool end_object()
    {
        // With the inner frame gone, the enclosing frame's key or index tells the position again.
        frames_.pop_back();
        return Base::end_object();
    }
    bool end_array()
    {
        frames_.pop_back();
        return Base::end_array();
    }
    bool key(json::string_t& k)
    {
        // Keys arrive inside an open object, so there is a frame, and it is that object's. The key
        // stays until the next one replaces it and so names the value being read.
        frames_.back().key = k;
        return Base::key(k);
    }
    bool parse_error(std::size_t position, const std::string&, const json::exception& e)
    {
        // The broken entry never reached value(), so the path must count one further: in "[1, x"
        // the index is still 0 after the 1, and the message says [1].
        const std::string at = path(true);
        std::string what = e.what();
        if (auto close = what.find("] "); what.rfind("[json.exception", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        // A number such as 1e999 is well-formed JSON, so it gets advice of its own instead of "not
        // valid JSON".
        if (e.id == 406)  // number overflow
            error = fmt::format("{}: {} (byte {}): a number beyond the range of numbers; write a smaller one",
                                at.empty() ? "top level" : at, what, position);
        else
            error = fmt::format("not valid JSON ({}{}); fix the file", at.empty() ? "" : "at " + at + ": ", what);
        return false;
    }

private:
    struct Frame {
        bool array = false;
        // No entry counted yet; the first value makes it 0.
        long long index = -1;
        std::string key;
    };

    bool value()
    {
        // An object's values are told apart by key, so only arrays count. The result is true in
        // both cases, which lets the callbacks chain it with &&.
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return true;
    }
    bool open(bool array)
    {
        // A nested array or object is itself an entry of the array around it, so it is counted
        // there before its own frame goes on top.
        value();
        // With 256 frames open the next bracket is refused before a frame is pushed. The path is
        // asked for without the extra step, because value() has just counted this entry.
        if (int(frames_.size()) >= maxJsonDepth) {
            error = fmt::format("{}: arrays and objects nest deeper than {} levels; no scene needs that many",
                                path(false), maxJsonDepth);
            return false;
        }
        frames_.push_back({array, -1, {}});
        return true;
    }
    // Where the parser is; `next`: the array entry being read has not been counted yet.
    std::string path(bool next) const
    {
        // The first levels and the last one; a deep path is cut in the middle.
        constexpr size_t head = 12;
        std::string p;
        for (size_t i = 0; i < frames_.size(); ++i) {
            // With 20 frames, 0 to 11 are written, then "..." and frame 19. With 13 frames the
            // last one directly follows the head, so nothing is cut.
            if (i == head && frames_.size() > head + 1) {
                p += "...";
                i = frames_.size() - 1;
            }
            const Frame& f = frames_[i];
            // A top-level object whose first key has not been read adds nothing. The path is then
            // empty, and parse_error leaves out its "at" part.
            if (f.array) {
                // The extra step applies to the innermost frame alone: in the outer arrays the
                // current entry was counted when the inner bracket opened.
                const long long at = f.index + (i + 1 == frames_.size() && next ? 1 : 0);
                p += fmt::format("[{}]", at < 0 ? 0 : at);
            } else if (!f.key.empty() || i > 0) {
                if (!p.empty()) p += '.';
                p += shown(f.key);
            }
        }
        return p;
    }

    std::vector<Frame> frames_;
};

// The document of `text`, or false with the located reason in `error`.
bool parseLocated(const std::string& text, json& out, std::string& error)
{
    // The parser is given `out` itself, so after a failure it may hold part of a document. Both
    // callers, prefabRoot and parseJson, put an empty value in its place.
    DepthLimitedParser parser(out);
    bool ok = false;
    try {
        ok = json::sax_parse(text, &parser);
    } catch (const json::exception& e) {
        parser.error = fmt::format("not valid JSON ({}); fix the file", e.what());
    }
    if (!ok) error = parser.error;
    return ok;
}

// Serves one load. The object count, the copied bytes and the prefab cache run on across all roots
// of the file, so the limits hold for the load as a whole. The references in ctx_ carry raw
// pointers to anchors, so the built objects must stay alive until resolve() has run.
class Builder {
public:
    explicit Builder(std::string file) : file_(std::move(file)) {}

    std::vector<std::string> errors;

    void error(const std::string& where, const std::string& what)
    {
        errors.push_back(fmt::format("{}: {}: {}", file_, where, what));
    }

    // Replaces "prefab" entries by the template they name, with this entry's
    // keys over it, in place: no subtree is copied but the templates'.
    void expand(json& o, const std::string& where, int depth) { expandAt(o, Place{nullptr, nullptr, &where}, depth); }

    // Returns an object for a malformed entry too, so the entries after it are still checked and
    // their errors land in the same report. `anchor` is the object that "./" paths start from;
    // null means this object becomes it.
    std::unique_ptr<SceneObject> buildObject(const json& j, const std::string& parentPath, SceneObject* anchor)
    {
        const json* nameJ = member(j, "name");
        std::string name = nameJ && nameJ->is_string() ? nameJ->get_ref<const std::string&>() : std::string("Object");
        const std::string here = parentPath + "/" + shown(name);
        const std::string where = "object " + here;
        // The name is moved away here, so the texts that need it are made above.
        auto o = std::make_unique<SceneObject>(std::move(name));
        if (nameJ && !nameJ->is_string()) error(where, "\"name\" must be text");
        if (!j.is_object()) {
            error(where, "an object must be a JSON object");
            return o;
        }
        // One pass over the keys finds every known one.
        const json *tag = nullptr, *active = nullptr, *rect = nullptr, *components = nullptr, *children = nullptr;
        const json *position = nullptr, *rotation = nullptr, *scale = nullptr;
        // The mark that expandAt leaves on an entry made from a prefab.
        bool anchored = false;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string_view k = it.key();
            if (k == "tag") tag = &*it;
            else if (k == "active") active = &*it;
            else if (k == "rect") rect = &*it;
            else if (k == "components") components = &*it;
            else if (k == "children") children = &*it;
            else if (k == "position") position = &*it;
            else if (k == "rotation") rotation = &*it;
            else if (k == "scale") scale = &*it;
            else if (k == "__anchor") anchored = true;
            else if (k != "name" && k.substr(0, 2) != "//")
                error(where, fmt::format("unknown key \"{}\"", it.key()));
        }
        // Objects inside a prefab share its root as anchor, and a prefab nested in it starts a new
        // one. So "./Lid" finds the Lid of its own copy however often the prefab is used.
        if (anchored || !anchor) anchor = o.get();
        if (tag) {
            if (tag->is_string()) o->setTag(tag->get<std::string>());
            else error(where, "\"tag\" must be text");
        }
        if (active) {
            if (active->is_boolean()) o->setActive(active->get<bool>());
            else error(where, "\"active\" must be true or false");
        }
        if (rect) {
            ClassRegistry& reg = Engine::current().classes();
            const ClassInfo* rectInfo = reg.find("ScreenRect");
            if (!rectInfo) error(where, "\"rect\" needs the class ScreenRect, which is not registered");
            else {
                std::unique_ptr<Component> c = reg.create(*rectInfo);
                // The cast is unchecked: whatever is registered as ScreenRect must derive from
                // Transform. The swap comes before readPose, so the pose is set on the new
                // transform and not on the one it replaces.
                o->replaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(c.release())));
                readFields(o->transform(), *rect, where, "ScreenRect", anchor, true);
            }
        }
        readPose(*o, position, rotation, scale, where);
        if (components) {
            // Components are added in file order, and before any child is built.
            if (!components->is_array()) error(where, "\"components\" must be an array");
            else
                for (const json& cj : *components) buildComponent(*o, cj, where, anchor);
        }
        if (children) {
            if (!children->is_array()) error(where, "\"children\" must be an array");
            else
                for (const json& ch : *children) o->adoptChild(buildObject(ch, here, anchor));
        }
        return o;
    }

    // Second phase: every object exists, so paths can be resolved.
    void resolve(const std::function<SceneObject*(const std::string&)>& absolute)
    {
        // A path has one of three forms: "asset:" and a template's file, "." or "./" from the
        // anchor, or an absolute path looked up by the caller's function. A failure is noted and
        // the loop goes on, so one load lists all broken references.
        for (auto& p : ctx_.refs) {
            SceneObject* target = nullptr;
            if (p.path.rfind("asset:", 0) == 0) {
                target = Engine::current().scenes().templateObject(p.path.substr(6));
                if (!target) {
                    errors.push_back(fmt::format("{}: {}: the template \"{}\" could not be loaded", file_, p.where,
                                                 p.path.substr(6)));
                    continue;
                }
            } else if (p.path.rfind("./", 0) == 0 || p.path == ".") {
                // "./Lid/Knob" gives "Lid/Knob"; "." and "./" give an empty rest, which means the
                // anchor itself.
                const std::string rest = p.path.size() > 2 ? p.path.substr(2) : "";
                target = rest.empty() ? p.anchor : p.anchor->find(rest);
            } else {
                target = absolute(p.path);
            }
            if (!target) {
                errors.push_back(fmt::format("{}: {}: no object at path \"{}\"", file_, p.where, p.path));
                continue;
            }
            // The object was found, but bind() refuses it when it lacks what the field expects,
            // which p.expected names.
            if (!p.bind(target))
                errors.push_back(
                    fmt::format("{}: {}: the object at \"{}\" has no {}", file_, p.where, p.path, p.expected));
        }
    }

private:
    // Where an entry being expanded is ("object /A/B"), spelled out only for a
    // message: an entry's own name, read as it stands before a prefab merges into it.
    struct Place {
        // Places form a chain through the running expandAt calls, so no path text is built for
        // objects without a message. A link is valid only while the call that owns its parent
        // runs, and the chain must end in a Place with `text`, since that one has no parent.
        const Place* parent;
        const json* entry;
        const std::string* text;  // when known

        std::string str() const
        {
            if (text) return *text;
            std::string s = parent->str();
            s += '/';
            s += shown(textOf(*entry, "name", "?"));
            return s;
        }
    };

    void expandAt(json& o, const Place& at, int depth)
    {
        if (!o.is_object()) return;  // buildObject reports it
        // Counted for entries that come out of prefabs too: the 50000th object passes and the next
        // one ends the load.
        if (++objects_ > maxObjects)
            throw LoadStop{fmt::format("{}: {}: the scene makes more than {} objects (a prefab included too often?)",
                                       file_, at.str(), maxObjects)};
        // Roots have depth 0, so 128 levels of children may lie below one. As buildObject walks
        // the expanded entries, this bounds its recursion as well.
        if (depth > maxObjectDepth)
            throw LoadStop{fmt::format("{}: {}: objects nest deeper than {} levels (children and prefabs)", file_,
                                       at.str(), maxObjectDepth)};
        // Prefabs below this mark enclose the entry; those pushed above it are the entry's own.
        const size_t outer = prefabStack_.size();
        auto prefab = o.find("prefab");
        std::string whereText;  // fixed before the first merge changes the entry
        const Place here = prefab == o.end() ? at : Place{nullptr, nullptr, &(whereText = at.str())};
        // Goes round again while the merged template names a prefab itself. If the entry uses A
        // and A's root uses B, the result is B, with A's keys over it and the entry's keys over
        // both.
        while (prefab != o.end()) {
            const std::string& where = whereText;
            json ref = std::move(*prefab);
            // The key must go before the merge. Left in place it would override the template's own
            // "prefab", and the loop would meet the same file again.
            o.erase(prefab);
            if (!ref.is_string()) {
                error(where, "\"prefab\" must be a file name");
                break;
            }
            const std::string path = ref.get<std::string>();
            // The stack also holds the prefabs around this entry, so a cycle through children is
            // found as well as one through roots. Using the same prefab for two siblings is no
            // cycle, since the stack is cut back after each.
            if (std::find(prefabStack_.begin(), prefabStack_.end(), path) != prefabStack_.end()) {
                std::string chain;
                for (const auto& p : prefabStack_) chain += fmt::format("\"{}\" -> ", shown(p));
                throw LoadStop{fmt::format("{}: {}: the prefab \"{}\" includes itself ({}\"{}\"); remove the inclusion",
                                           file_, where, shown(path), chain, shown(path))};
            }
            // Counts just this entry's own chain: 32 prefabs pass and the 33rd stops the load.
            if (prefabStack_.size() - outer >= size_t(maxPrefabChain))
                throw LoadStop{fmt::format("{}: {}: more than {} prefabs in a row start from one another", file_,
                                           where, maxPrefabChain)};
            prefabStack_.push_back(path);
            // The merge replaces the whole entry, so iterators into the old one are void and
            // "prefab" is looked up afresh below.
            o = merge(prefabRoot(path, where), std::move(o));
            o["__anchor"] = true;
            prefab = o.find("prefab");
        }
        // Children are expanded after the merge, so the template's children are included. This
        // entry's prefabs are still on the stack, which is how a child naming one of them is
        // caught.
        auto children = o.find("children");
        if (children != o.end() && children->is_array())
            for (json& c : *children) expandAt(c, Place{&here, &c, nullptr}, depth + 1);
        // Takes this entry's prefabs off again, so the next sibling may use them.
        prefabStack_.resize(outer);
    }

    // A copy of the template's root object; each copy counts against the load's budget.
    json prefabRoot(const std::string& path, const std::string& where)
    {
        // A file is read and parsed once per load. A failed one is cached as an empty object, so
        // its error is reported once, and the entries that use it carry on with their own keys.
        auto it = prefabCache_.find(path);
        if (it == prefabCache_.end()) {
            std::string text, why;
            json root = json::object();
            size_t bytes = 0;
            if (!readText(path, text, why)) {
                error(where, fmt::format("cannot read the prefab \"{}\": {}", shown(path), why));
            } else {
                std::string bad;
                if (!parseLocated(text, root, bad)) {
                    error(where, fmt::format("the prefab \"{}\": {}", shown(path), bad));
                    // Drops whatever the failed parse had already built.
                    root = json::object();
                } else if (!root.is_object() || !root.contains("object") || !root["object"].is_object()) {
                    error(where, fmt::format("the prefab \"{}\" must be {{\"object\": {{...}}}}", shown(path)));
                    root = json::object();
                } else {
                    // The library's assignment takes its argument by value, so the inner object is
                    // moved out before the old root is freed.
                    root = std::move(root["object"]);
                    bytes = text.size();
                }
            }
            it = prefabCache_.emplace(path, Prefab{std::move(root), bytes}).first;
        }
        // Charged for each use and before the copy is made, cached or not. A template of 1 MiB can
        // be used 64 times; the 65th use ends the load.
        copiedBytes_ += it->second.bytes;
        if (copiedBytes_ > maxPrefabBytes)
            throw LoadStop{fmt::format("{}: {}: the prefabs of this scene copy more than {} MiB of templates "
                                       "(a prefab included too often?)",
                                       file_, where, maxPrefabBytes >> 20)};
        return it->second.root;
    }

    // Lays `over` on top of `out`. Components pair up by class and children by name when both
    // sides hold arrays; any other key replaces the template's value whole. Both are taken by
    // value, so their parts can be moved instead of copied.
    static json merge(json out, json over)
    {
        for (auto it = over.begin(); it != over.end(); ++it) {
            if (it.key() == "components" && out.contains("components") && out["components"].is_array() &&
                it->is_array()) {
                for (json& oc : *it) {
                    bool merged = false;
                    for (json& bc : out["components"])
                        if (bc.is_object() && oc.is_object() && textOf(bc, "class") == textOf(oc, "class")) {
                            // Fields are replaced one by one: {"class": "Mover", "speed": 2,
                            // "range": 5} under {"class": "Mover", "speed": 3} keeps range 5 and
                            // gets speed 3. The search stops at the first component of the class.
                            for (auto f = oc.begin(); f != oc.end(); ++f) bc[f.key()] = std::move(*f);
                            merged = true;
                            break;
                        }
                    if (!merged) out["components"].push_back(std::move(oc));
                }
            } else if (it.key() == "children" && out.contains("children") && out["children"].is_array() &&
                       it->is_array()) {
                // A child named like one of the prefab's merges into it; others are added.
                for (json& c : *it) {
                    bool merged = false;
                    // A child without a name cannot be matched, so it is added as a new one.
                    if (!textOf(c, "name").empty())
                        for (json& bc : out["children"])
                            if (bc.is_object() && textOf(bc, "name") == textOf(c, "name")) {
                                // The same rules apply inside the child, so an entry can reach a
                                // grandchild by nesting "children" to it.
                                bc = merge(std::move(bc), std::move(c));
                                merged = true;
                                break;
                            }
                    if (!merged) out["children"].push_back(std::move(c));
                }
            } else {
                // A list is replaced whole too: a "position" here takes over all three numbers.
                // When either side's "components" or "children" is no array, it also lands here,
                // and buildObject reports a wrong shape.
                out[it.key()] = std::move(*it);
            }
        }
        return out;
    }

    void readPose(SceneObject& o, const json* position, const json* rotation, const json* scale,
                  const std::string& where)
    {
        // A part that is absent or cannot be read is not set, and the other parts are still read.
        Transform& t = o.transform();
        std::string err;
        glm::vec3 v;
        if (position) {
            if (FieldCodec<glm::vec3>::read(*position, v, ctx_, err)) t.setLocalPosition(v);
            else error(where, "position: " + err);
        }
        if (rotation) {
            if (FieldCodec<glm::vec3>::read(*rotation, v, ctx_, err)) t.setLocalEulerAngles(v);
            else error(where, "rotation: " + err);
        }
        if (scale) {
            if (FieldCodec<glm::vec3>::read(*scale, v, ctx_, err)) t.setLocalScale(v);
            else error(where, "scale: " + err);
        }
    }

    // The class is checked in full before anything is created, so a rejected entry adds no
    // component to the object.
    void buildComponent(SceneObject& o, const json& cj, const std::string& where, SceneObject* anchor)
    {
        const json* clsJ = member(cj, "class");
        if (!clsJ || !clsJ->is_string()) {
            error(where, "each component needs \"class\": \"Name\"");
            return;
        }
        const std::string& cls = clsJ->get_ref<const std::string&>();
        ClassRegistry& reg = Engine::current().classes();
        const ClassInfo* info = reg.find(cls);
        if (!info) {
            error(where, fmt::format("class {}: unknown class; check the spelling (names are case-sensitive)", cls));
            return;
        }
        // An empty `create` is what marks a class as abstract.
        if (!info->create) {
            error(where, fmt::format("class {}: an abstract class; use one of its concrete classes", cls));
            return;
        }
        // An object has its transform already, and "rect" is the way to exchange it.
        if (info->isTransform) {
            error(where, fmt::format("class {}: a transform is given by the object's position/rotation/scale or \"rect\"", cls));
            return;
        }
        // The object owns the component from here on, so the reference stays usable while the
        // fields are read.
        Component& c = o.addComponent(reg.create(*info));
        if (const json* enabled = member(cj, "enabled")) {
            // On a component that is no Behaviour, "enabled" is checked for its type and otherwise
            // has no effect.
            if (!enabled->is_boolean()) error(where + ", class " + cls, "\"enabled\" must be true or false");
            else if (auto* b = dynamic_cast<Behaviour*>(&c)) b->setEnabled(enabled->get<bool>());
        }
        readFields(c, cj, where, cls, anchor, false);
    }

    // `where` and `cls` make the location of a message or a reference, when one needs it.
    void readFields(Component& c, const json& fields, const std::string& where, std::string_view cls,
                    SceneObject* anchor, bool isRect)
    {
        if (!fields.is_object()) {
            error(fmt::format("{}, class {}", where, cls), "fields must be a JSON object");
            return;
        }
        const ClassInfo& info = c.classInfo();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string& key = it.key();
            // buildComponent has dealt with these two keys. A "rect" has no such step, so there
            // they are looked up like any other field.
            if (!isRect && (key == "class" || key == "enabled")) continue;
            if (key.rfind("//", 0) == 0) continue;
            const FieldInfo* f = info.field(key);
            auto fieldWhere = [&] { return fmt::format("{}, class {}, field {}", where, cls, key); };
            if (!f) {
                std::string names;
                // The message lists the class's fields, so that a misspelt name can be corrected
                // from it.
                for (const auto& fi : info.fields) names += (names.empty() ? "" : ", ") + fi.name;
                error(fieldWhere(),
                      fmt::format("unknown field (fields of {}: {})", info.name, names.empty() ? "none" : names));
                continue;
            }
            // References from here on were added by this field's read, which may add several for
            // an array.
            const size_t before = ctx_.refs.size();
            std::string err;
            if (!f->read(c, *it, ctx_, err)) {
                error(fieldWhere(), err);
                // Drops references noted before the read failed, so resolve() does not go on to
                // bind them or report them.
                ctx_.refs.resize(before);
                continue;
            }
            if (f->label) f->label(c, f->qualified);  // array entries made by the read, too
            if (ctx_.refs.size() > before) {
                const std::string fwhere = fieldWhere();
                for (size_t i = before; i < ctx_.refs.size(); ++i) {
                    // The read knows neither the anchor nor the place, and resolve() needs both,
                    // so they are filled in here.
                    ctx_.refs[i].anchor = anchor;
                    ctx_.refs[i].where = fwhere;
                }
            }
            if (f->range && f->number) {
                const double v = *f->number(c);
                // Written as a negated "inside" test so that NaN, for which both comparisons are
                // false, counts as outside. The field has been set by now, but the error discards
                // the load.
                if (!(v >= f->range->first && v <= f->range->second))
                    error(fieldWhere(), fmt::format("{} is outside its range {} to {}", numberText(v),
                                                    numberText(f->range->first), numberText(f->range->second)));
            } else if (f->range && f->bounds) {
                const auto [lo, hi] = f->bounds(c);
                // Picks the entry to name. With a range of 0 to 1 and entries 0.5 and 3, the low
                // end is fine and the message shows 3; if both ends are outside, it shows the low
                // one.
                const double v = lo < f->range->first ? lo : hi;
                if (!(lo >= f->range->first && hi <= f->range->second))
                    error(fieldWhere(), fmt::format("an entry {} is outside the range {} to {} of every entry",
                                                    numberText(v), numberText(f->range->first),
                                                    numberText(f->range->second)));
            }
        }
    }

    struct Prefab {
        json root;
        size_t bytes = 0;  // its file's size, what one copy costs
    };

    std::string file_;
    // Filled by buildObject through the field reads and used up by resolve().
    LoadContext ctx_;
    std::map<std::string, Prefab> prefabCache_;
    std::vector<std::string> prefabStack_;  // the prefabs the object being expanded is inside
    size_t objects_ = 0;
    size_t copiedBytes_ = 0;
};

// A file with thousands of errors gives the first few and a count.
void report(std::vector<std::string> errors, std::vector<std::string>* out)
{
    // 73 errors give the first 50 lines and then "... and 23 more errors". The same shortened list
    // goes to the log and, if given, is appended to `out`.
    if (errors.size() > maxErrorLines) {
        const size_t more = errors.size() - maxErrorLines;
        errors.resize(maxErrorLines);
        errors.push_back(fmt::format("... and {} more errors", more));
    }
    for (const auto& e : errors) Log::line(e);
    if (out) out->insert(out->end(), errors.begin(), errors.end());
}

// Frees a document leaves first. The library's own teardown moves every value
// onto a list before freeing it; the nesting limits bound this recursion.
void release(json& j)
{
    if (auto* a = j.get_ptr<json::array_t*>()) {
        for (json& e : *a) release(e);
        a->clear();  // nothing but leaves now
    } else if (auto* o = j.get_ptr<json::object_t*>()) {
        for (auto& [key, value] : *o) release(value);
        o->clear();
    } else {
        return;
    }
    // Leaves null behind, so when the parent clears its container there is no nested value left to
    // take apart.
    j = nullptr;
}

json parseJson(const std::string& file, const std::string& text, Builder& b)
{
    json j;
    std::string error;
    if (!parseLocated(text, j, error)) {
        b.errors.push_back(fmt::format("{}: {}", file, error));
        // The null document is never looked into: both callers test b.errors first.
        return json();
    }
    return j;
}

} // namespace

std::unique_ptr<Scene> SceneLoader::parseScene(const std::string& file, const std::string& text, int buildIndex,
                                               std::vector<std::string>* errors)
{
    Builder b(file);
    json j = parseJson(file, text, b);
    auto scene = std::make_unique<Scene>(file, buildIndex);
    scene->setPath(file);
    if (b.errors.empty()) {
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
            b.errors.push_back(file + ": a scene file must be {\"objects\": [...]}");
        } else {
            try {
                json& roots = j["objects"];
                // All roots are expanded before the first one is built. A limit or a prefab cycle
                // therefore ends the load before any object exists.
                for (json& oj : roots) b.expand(oj, "object /" + shown(textOf(oj, "name", "?")), 0);
                // The null anchor makes each root the anchor of its own tree.
                for (const json& oj : roots) scene->addRoot(b.buildObject(oj, "", nullptr));
                Scene* s = scene.get();
                // Runs after the last root is added, so a reference may point to a root that comes
                // later in the file.
                b.resolve([s](const std::string& p) { return s->find(p); });
            } catch (const LoadStop& stop) {
                // LoadStop does not derive from std::exception, so the handler below would not
                // catch it.
                b.errors.push_back(stop.message);
            } catch (const std::exception& e) {
                // A shape no check above foresaw: still a load error, never a crash.
                b.errors.push_back(fmt::format("{}: malformed scene data ({})", file, e.what()));
            }
        }
    }
    // Reached after a throw as well, since both handlers end above.
    release(j);
    // Objects built so far go with `scene` when this returns, so no caller sees a half-loaded
    // scene.
    if (!b.errors.empty()) {
        report(std::move(b.errors), errors);
        return nullptr;
    }
    return scene;
}

std::unique_ptr<SceneObject> SceneLoader::parseTemplate(const std::string& file, const std::string& text,
                                                        std::vector<std::string>* errors)
{
    Builder b(file);
    json j = parseJson(file, text, b);
    std::unique_ptr<SceneObject> root;
    if (b.errors.empty()) {
        if (!j.is_object() || !j.contains("object")) {
            b.errors.push_back(file + ": a template file must be {\"object\": {...}}");
        } else {
            try {
                json& top = j["object"];
                b.expand(top, "object /" + shown(textOf(top, "name", "?")), 0);
                root = b.buildObject(top, "", nullptr);
                SceneObject* r = root.get();
                // A template has no scene to search, so absolute paths start at its own root. With
                // a root named Door, "/Door" is the root and "/Door/Lid" looks for "Lid" below it;
                // other paths are reported as not found.
                b.resolve([r](const std::string& p) -> SceneObject* {
                    std::string q = !p.empty() && p[0] == '/' ? p.substr(1) : p;
                    if (q == r->name()) return r;
                    // The added slash keeps "Doorway/Lid" from matching a root named Door.
                    if (q.rfind(r->name() + "/", 0) == 0) return r->find(q.substr(r->name().size() + 1));
                    return nullptr;
                });
            } catch (const LoadStop& stop) {
                b.errors.push_back(stop.message);
                root.reset();
            } catch (const std::exception& e) {
                b.errors.push_back(fmt::format("{}: malformed template data ({})", file, e.what()));
            }
        }
    }
    release(j);
    if (!b.errors.empty()) {
        report(std::move(b.errors), errors);
        return nullptr;
    }
    return root;
}

std::unique_ptr<Scene> SceneLoader::loadScene(const std::string& path, int buildIndex)
{
    std::string text, why;
    if (!readText(path, text, why)) {
        // Shows the resolved path, so the user sees where the file was looked for; errors from
        // parseScene name the path as it was given.
        Log::format("{}: cannot read the scene file: {}; check --data and the build list",
                    Engine::current().dataPath(path), why);
        return nullptr;
    }
    return parseScene(path, text, buildIndex);
}

std::unique_ptr<SceneObject> SceneLoader::loadTemplate(const std::string& path)
{
    std::string text, why;
    if (!readText(path, text, why)) {
        Log::format("{}: cannot read the template file: {}", Engine::current().dataPath(path), why);
        return nullptr;
    }
    // Errors in the contents are logged by parseTemplate, so null from here has a line in the log
    // in either case.
    return parseTemplate(path, text);
}

} // namespace eng
