#include "engine/core/SceneLoader.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"

#include <fstream>
#include <map>
#include <sstream>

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

bool readText(const std::string& path, std::string& out)
{
    std::ifstream in(Engine::current().dataPath(path), std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

class Builder {
public:
    explicit Builder(std::string file) : file_(std::move(file)) {}

    std::vector<std::string> errors;

    void error(const std::string& where, const std::string& what)
    {
        errors.push_back(fmt::format("{}: {}: {}", file_, where, what));
    }

    // Replaces "prefab" entries by the template they name, with this entry's
    // keys over it.
    json expand(const json& entry, const std::string& where, int depth)
    {
        if (!entry.is_object()) return entry;
        json out = entry;
        if (entry.contains("prefab")) {
            if (depth > 16) {
                error(where, "prefabs nest too deep (a prefab includes itself?)");
                return json::object();
            }
            const json& ref = entry["prefab"];
            if (!ref.is_string()) {
                error(where, "\"prefab\" must be a file name");
                return json::object();
            }
            json base = prefabRoot(ref.get<std::string>(), where);
            base = expand(base, where, depth + 1);
            out = merge(base, entry);
            out.erase("prefab");
            out["__anchor"] = true;
        }
        if (out.contains("children") && out["children"].is_array())
            for (auto& c : out["children"]) c = expand(c, where + "/" + textOf(c, "name", "?"), depth);
        return out;
    }

    std::unique_ptr<SceneObject> buildObject(const json& j, const std::string& parentPath, SceneObject* anchor)
    {
        std::string name = "Object";
        name = textOf(j, "name", name);
        const std::string here = parentPath + "/" + name;
        const std::string where = "object " + here;
        auto o = std::make_unique<SceneObject>(name);
        if (j.is_object() && j.contains("name") && !j["name"].is_string()) error(where, "\"name\" must be text");
        if (!j.is_object()) {
            error(where, "an object must be a JSON object");
            return o;
        }
        if (j.contains("__anchor") || !anchor) anchor = o.get();
        static const char* known[] = {"name", "tag", "active", "position", "rotation", "scale", "rect",
                                      "components", "children", "__anchor"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool ok = it.key().rfind("//", 0) == 0;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) error(where, fmt::format("unknown key \"{}\"", it.key()));
        }
        if (j.contains("tag")) {
            if (j["tag"].is_string()) o->setTag(j["tag"].get<std::string>());
            else error(where, "\"tag\" must be text");
        }
        if (j.contains("active")) {
            if (j["active"].is_boolean()) o->setActive(j["active"].get<bool>());
            else error(where, "\"active\" must be true or false");
        }
        ClassRegistry& reg = Engine::current().classes();
        if (j.contains("rect")) {
            const ClassInfo* rect = reg.find("ScreenRect");
            if (!rect) error(where, "\"rect\" needs the class ScreenRect, which is not registered");
            else {
                std::unique_ptr<Component> c = reg.create(*rect);
                o->replaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(c.release())));
                readFields(o->transform(), j["rect"], where + ", class ScreenRect", anchor, true);
            }
        }
        readPose(*o, j, where);
        if (j.contains("components")) {
            if (!j["components"].is_array()) error(where, "\"components\" must be an array");
            else
                for (const json& cj : j["components"]) buildComponent(*o, cj, where, anchor);
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) error(where, "\"children\" must be an array");
            else
                for (const json& ch : j["children"]) o->adoptChild(buildObject(ch, here, anchor));
        }
        return o;
    }

    // Second phase: every object exists, so paths can be resolved.
    void resolve(const std::function<SceneObject*(const std::string&)>& absolute)
    {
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
                const std::string rest = p.path.size() > 2 ? p.path.substr(2) : "";
                target = rest.empty() ? p.anchor : p.anchor->find(rest);
            } else {
                target = absolute(p.path);
            }
            if (!target) {
                errors.push_back(fmt::format("{}: {}: no object at path \"{}\"", file_, p.where, p.path));
                continue;
            }
            if (!p.bind(target))
                errors.push_back(
                    fmt::format("{}: {}: the object at \"{}\" has no {}", file_, p.where, p.path, p.expected));
        }
    }

private:
    json prefabRoot(const std::string& path, const std::string& where)
    {
        auto it = prefabCache_.find(path);
        if (it != prefabCache_.end()) return it->second;
        std::string text;
        if (!readText(path, text)) {
            error(where, fmt::format("cannot read the prefab \"{}\"", path));
            return json::object();
        }
        json j = json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("object")) {
            error(where, fmt::format("the prefab \"{}\" must be {{\"object\": {{...}}}} in valid JSON", path));
            return json::object();
        }
        prefabCache_[path] = j["object"];
        return j["object"];
    }

    static json merge(const json& base, const json& over)
    {
        json out = base;
        for (auto it = over.begin(); it != over.end(); ++it) {
            if (it.key() == "components" && out.contains("components") && it->is_array()) {
                for (const json& oc : *it) {
                    bool merged = false;
                    for (json& bc : out["components"])
                        if (bc.is_object() && oc.is_object() && textOf(bc, "class") == textOf(oc, "class")) {
                            for (auto f = oc.begin(); f != oc.end(); ++f) bc[f.key()] = *f;
                            merged = true;
                            break;
                        }
                    if (!merged) out["components"].push_back(oc);
                }
            } else if (it.key() == "children" && out.contains("children") && it->is_array()) {
                // A child named like one of the prefab's merges into it; others are added.
                for (const json& c : *it) {
                    bool merged = false;
                    if (!textOf(c, "name").empty())
                        for (json& bc : out["children"])
                            if (bc.is_object() && textOf(bc, "name") == textOf(c, "name")) {
                                bc = merge(bc, c);
                                merged = true;
                                break;
                            }
                    if (!merged) out["children"].push_back(c);
                }
            } else {
                out[it.key()] = *it;
            }
        }
        return out;
    }

    void readPose(SceneObject& o, const json& j, const std::string& where)
    {
        Transform& t = o.transform();
        std::string err;
        glm::vec3 v;
        if (j.contains("position")) {
            if (FieldCodec<glm::vec3>::read(j["position"], v, ctx_, err)) t.setLocalPosition(v);
            else error(where, "position: " + err);
        }
        if (j.contains("rotation")) {
            if (FieldCodec<glm::vec3>::read(j["rotation"], v, ctx_, err)) t.setLocalEulerAngles(v);
            else error(where, "rotation: " + err);
        }
        if (j.contains("scale")) {
            if (FieldCodec<glm::vec3>::read(j["scale"], v, ctx_, err)) t.setLocalScale(v);
            else error(where, "scale: " + err);
        }
    }

    void buildComponent(SceneObject& o, const json& cj, const std::string& where, SceneObject* anchor)
    {
        if (!cj.is_object() || !cj.contains("class") || !cj["class"].is_string()) {
            error(where, "each component needs \"class\": \"Name\"");
            return;
        }
        const std::string cls = cj["class"].get<std::string>();
        ClassRegistry& reg = Engine::current().classes();
        const ClassInfo* info = reg.find(cls);
        if (!info) {
            error(where, fmt::format("class {}: unknown class; check the spelling (names are case-sensitive)", cls));
            return;
        }
        if (!info->create) {
            error(where, fmt::format("class {}: an abstract class; use one of its concrete classes", cls));
            return;
        }
        if (info->isTransform) {
            error(where, fmt::format("class {}: a transform is given by the object's position/rotation/scale or \"rect\"", cls));
            return;
        }
        Component& c = o.addComponent(reg.create(*info));
        if (cj.contains("enabled")) {
            if (!cj["enabled"].is_boolean()) error(where + ", class " + cls, "\"enabled\" must be true or false");
            else if (auto* b = dynamic_cast<Behaviour*>(&c)) b->setEnabled(cj["enabled"].get<bool>());
        }
        readFields(c, cj, where + ", class " + cls, anchor, false);
    }

    void readFields(Component& c, const json& fields, const std::string& where, SceneObject* anchor, bool isRect)
    {
        if (!fields.is_object()) {
            error(where, "fields must be a JSON object");
            return;
        }
        const ClassInfo& info = c.classInfo();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string& key = it.key();
            if (!isRect && (key == "class" || key == "enabled")) continue;
            if (key.rfind("//", 0) == 0) continue;
            const FieldInfo* f = info.field(key);
            const std::string fwhere = where + ", field " + key;
            if (!f) {
                std::string names;
                for (const auto& fi : info.fields) names += (names.empty() ? "" : ", ") + fi.name;
                error(fwhere, fmt::format("unknown field (fields of {}: {})", info.name, names.empty() ? "none" : names));
                continue;
            }
            const size_t before = ctx_.refs.size();
            std::string err;
            if (!f->read(c, *it, ctx_, err)) {
                error(fwhere, err);
                ctx_.refs.resize(before);
                continue;
            }
            if (f->label) f->label(c, f->qualified);  // array entries made by the read, too
            for (size_t i = before; i < ctx_.refs.size(); ++i) {
                ctx_.refs[i].anchor = anchor;
                ctx_.refs[i].where = fwhere.substr(0);
            }
            if (f->range && f->number) {
                const double v = *f->number(c);
                if (v < f->range->first || v > f->range->second)
                    error(fwhere, fmt::format("{} is outside its range {} to {}", v, f->range->first, f->range->second));
            }
        }
    }

    std::string file_;
    LoadContext ctx_;
    std::map<std::string, json> prefabCache_;
};

void report(const std::vector<std::string>& errors, std::vector<std::string>* out)
{
    for (const auto& e : errors) Log::line(e);
    if (out) out->insert(out->end(), errors.begin(), errors.end());
}

json parseJson(const std::string& file, const std::string& text, Builder& b)
{
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        b.errors.push_back(fmt::format("{}: not valid JSON ({}); fix the file", file, e.what()));
        return json();
    }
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
                for (const json& oj : j["objects"]) {
                    json expanded = b.expand(oj, "object /" + textOf(oj, "name", "?"), 0);
                    scene->addRoot(b.buildObject(expanded, "", nullptr));
                }
                Scene* s = scene.get();
                b.resolve([s](const std::string& p) { return s->find(p); });
            } catch (const std::exception& e) {
                // A shape no check above foresaw: still a load error, never a crash.
                b.errors.push_back(fmt::format("{}: malformed scene data ({})", file, e.what()));
            }
        }
    }
    if (!b.errors.empty()) {
        report(b.errors, errors);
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
                json expanded = b.expand(j["object"], "object /" + textOf(j["object"], "name", "?"), 0);
                root = b.buildObject(expanded, "", nullptr);
                SceneObject* r = root.get();
                b.resolve([r](const std::string& p) -> SceneObject* {
                    std::string q = !p.empty() && p[0] == '/' ? p.substr(1) : p;
                    if (q == r->name()) return r;
                    if (q.rfind(r->name() + "/", 0) == 0) return r->find(q.substr(r->name().size() + 1));
                    return nullptr;
                });
            } catch (const std::exception& e) {
                b.errors.push_back(fmt::format("{}: malformed template data ({})", file, e.what()));
            }
        }
    }
    if (!b.errors.empty()) {
        report(b.errors, errors);
        return nullptr;
    }
    return root;
}

std::unique_ptr<Scene> SceneLoader::loadScene(const std::string& path, int buildIndex)
{
    std::string text;
    if (!readText(path, text)) {
        Log::format("{}: cannot read the scene file; check --data and the build list", Engine::current().dataPath(path));
        return nullptr;
    }
    return parseScene(path, text, buildIndex);
}

std::unique_ptr<SceneObject> SceneLoader::loadTemplate(const std::string& path)
{
    std::string text;
    if (!readText(path, text)) {
        Log::format("{}: cannot read the template file", Engine::current().dataPath(path));
        return nullptr;
    }
    return parseTemplate(path, text);
}

} // namespace eng
