#pragma once
// The built-in meshes that scene data names in a renderer's "mesh" field. All
// are centred on the origin and fit the unit cube [-0.5, 0.5]^3 so a transform's
// scale gives their size in scene units:
//   box          unit cube, flat faces
//   plane        1 x 1 in x and z, facing +y (one-sided)
//   cylinder     axis y, radius 0.5, height 1; smooth sides, flat caps
//   sphere       radius 0.5, faceted (low-poly look)
//   wedge        ramp: full base at y = -0.5, rising from the edge at z = -0.5
//                to a vertical face of height 1 at z = +0.5
//   roundedbox   unit cube with rounded edges (radius 0.12), for car bodies
//   wheel        tyre along x: radius 0.5, width 1, with recessed hubs
// Names ignore letter case, blanks, '-' and '_' ("Rounded Box" = "roundedbox").
#include "engine/render/Mesh.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class MeshGenerator {
public:
    // The named mesh, or nullopt for a name that is not built in.
    static std::optional<Mesh> build(std::string_view name);
    // Whether build(name) makes a mesh, without making it.
    static bool exists(std::string_view name);
    // The canonical names build() accepts, for error messages.
    static const std::vector<std::string>& names();
    static std::string canonicalName(std::string_view name);

    static Mesh box();
    static Mesh plane();
    static Mesh cylinder(int segments = 20);
    static Mesh sphere(int segments = 16, int rings = 10);
    static Mesh wedge();
    static Mesh roundedBox(float radius = 0.12f, int steps = 3);
    static Mesh wheel(int segments = 24);
};

} // namespace eng
