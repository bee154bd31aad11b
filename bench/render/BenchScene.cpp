/*
 * Builds the two inputs the render benchmarks draw: a scene and a widget list. The scene is
 * assembled as JSON text, written to a temporary file and loaded by the current engine's scene
 * manager, so a caller must have constructed an engine first. Positions, meshes and colours come
 * from loop indices alone, so repeated runs get the same content.
 */
#include "BenchScene.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderClasses.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>

namespace benchscene {

bool load()
{
    eng::Engine& e = eng::Engine::current();
    eng::registerRenderClasses(e.classes());
    std::string objects = R"({"name": "Cam", "tag": "MainCamera", "position": [0, 6, -20], "rotation": [15, 0, 0],
        "components": [{"class": "Camera"}]},
        {"name": "Sun", "rotation": [50, 30, 0], "components": [{"class": "Light", "type": "directional"}]},
        {"name": "Floor", "position": [0, -0.1, 40], "scale": [200, 0.2, 200],
         "components": [{"class": "Renderer", "mesh": "box", "color": [0.6, 0.6, 0.6, 1]}]})";
    // Counts renderers, not objects: 1 is the floor, and the rear lights add nothing. After the
    // cars it is 1 + 20 * 5 = 101, so the obstacle loop adds 199 to reach kRenderers.
    int count = 1;
    // 20 cars: body + 4 wheels = 100 renderers, 4 of them with rear lights.
    for (int c = 0; c < 20; ++c) {
        // Rows of five: car 7 is column 2 of row 1, so x = 2 * 6 - 12 = 0 and z = 8.
        const float x = float(c % 5) * 6.0f - 12.0f, z = float(c / 5) * 8.0f;
        objects += fmt::format(R"(,{{"name": "Body{0}", "position": [{1}, 0.8, {2}], "scale": [1.8, 0.9, 4],
            "components": [{{"class": "Renderer", "mesh": "roundedbox", "color": [0.1, 0.3, 0.8, 1]}}]}})",
                               c, x, z);
        for (int w = 0; w < 4; ++w)
            objects += fmt::format(R"(,{{"name": "Wheel{0}_{1}", "position": [{2}, 0.4, {3}], "scale": [0.3, 0.8, 0.8],
                "components": [{{"class": "Renderer", "mesh": "wheel", "color": [0.1, 0.1, 0.1, 1]}}]}})",
                                   c, w, x + (w % 2 ? 0.9f : -0.9f), z + (w < 2 ? 1.4f : -1.4f));
        if (c < 4)
            objects += fmt::format(R"(,{{"name": "Rear{0}", "position": [{1}, 0.8, {2}], "rotation": [0, 180, 0],
                "components": [{{"class": "Light", "type": "spot", "color": [1, 0, 0, 1], "intensity": 1.5,
                                 "range": 6, "spotAngle": 70}}]}})",
                                   c, x, z - 2.1f);
        count += 5;
    }
    const char* meshes[] = {"box", "wedge", "cylinder", "sphere"};
    for (int i = 0; count < kRenderers; ++i, ++count) {
        // Obstacle 25 is column 5 of row 1: x -10, z 38, a wedge. The leading comma joins it to
        // the objects already in the text.
        objects += fmt::format(R"(,{{"name": "Obstacle{0}", "position": [{1}, 0.5, {2}],
            "components": [{{"class": "Renderer", "mesh": "{3}", "color": [0.9, {4}, 0.1, 1]}}]}})",
                               i, float(i % 20) * 2.0f - 20.0f, 35.0f + float(i / 20) * 3.0f, meshes[i % 4],
                               float(i % 7) / 7.0f);
    }
    const std::string path = "/tmp/clearance_bench_render_scene.json";
    // The stream is a temporary, so it is flushed and closed when this statement ends, before the
    // loader opens the file.
    std::ofstream(path) << "{\"objects\": [" << objects << "]}";
    const bool ok = e.scenes().loadFileNow(path);
    std::remove(path.c_str());
    return ok;
}

eng::UiDrawList widgets()
{
    eng::UiDrawList list;
    for (int i = 0; i < kWidgets; ++i) {
        eng::UiDrawItem item;
        item.center = glm::vec2(40.0f + float(i % 10) * 120.0f, 60.0f + float(i / 10) * 100.0f);
        item.size = glm::vec2(100, 60);
        item.color = glm::vec4(0.2f, 0.6f, 0.3f, 1.0f);
        // Ten rounds of six: 10 rectangles, 20 rounded rectangles, 10 sprites and 20 texts
        // (remainders 4 and 5).
        switch (i % 6) {
        case 0: item.kind = eng::UiDrawItem::Kind::Rect; break;
        case 1:
        case 2:
            item.kind = eng::UiDrawItem::Kind::RoundedRect;
            item.cornerRadius = 12;
            break;
        case 3:
            item.kind = eng::UiDrawItem::Kind::Sprite;
            item.sprite = i % 2 ? "wheel" : "pedal";
            item.rotationDeg = float(i) * 7.0f;
            break;
        default:
            item.kind = eng::UiDrawItem::Kind::Text;
            item.text = fmt::format("Label {}", i);
            item.fontSize = 24;
            item.color = glm::vec4(1.0f);
            break;
        }
        list.items.push_back(item);
    }
    return list;
}

} // namespace benchscene
