/*
 * Makes the built-in meshes from arithmetic alone. A requested name is reduced to its canonical
 * form and looked up in builderFor, whose entry calls the shape's function with default arguments;
 * exists uses the same lookup and so agrees with build. Faceted parts go through Mesh's flat
 * helpers, while smooth surfaces share vertices between neighbouring cells and test the winding
 * themselves against the direction they should face. The band and disc helpers around the x axis
 * are put together by the wheel.
 */
#include "engine/render/MeshGenerator.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace eng {

namespace {

constexpr float kPi = glm::pi<float>();

// Point i of a ring divided into equal steps; i == segments comes back to the start, up to
// rounding. With 4 segments and radius 1, i = 1 gives about (0, 1).
glm::vec2 ringPoint(int i, int segments, float radius)
{
    const float a = 2.0f * kPi * float(i) / float(segments);
    return {std::cos(a) * radius, std::sin(a) * radius};
}

// A smooth band between two rings around the x axis, normals radial (tilted by
// the band's slope). Ring points are (x, r cos a, r sin a).
void addBandX(Mesh& m, float x0, float r0, float x1, float r1, int segments, bool inward)
{
    const float dx = x1 - x0;
    const float dr = r1 - r0;
    // Normal of the profile line in the (x, r) plane, pointing away from the axis.
    glm::vec2 pn = glm::normalize(glm::vec2(-dr, dx));
    // pn.y is the radial part, so a negative one means the normal points at the axis. The wheel's
    // shoulder from (0.4, 0.5) to (0.5, 0.44) has dx 0.1 and dr -0.06, which gives about (0.51,
    // 0.86): outwards and leaning to +x.
    if (pn.y < 0.0f) pn = -pn;
    if (inward) pn = -pn;
    const auto base = std::uint32_t(m.vertices().size());
    // One column more than there are segments: the last repeats the first position, so the index
    // loop needs no wrap-around. Each column adds two vertices, hence the step of 2 below.
    for (int i = 0; i <= segments; ++i) {
        const glm::vec2 c = ringPoint(i, segments, 1.0f);
        const glm::vec3 radial(0.0f, c.x, c.y);
        const glm::vec3 n = glm::normalize(glm::vec3(pn.x, 0.0f, 0.0f) + radial * pn.y);
        m.addVertex(glm::vec3(x0, 0.0f, 0.0f) + radial * r0, n);
        m.addVertex(glm::vec3(x1, 0.0f, 0.0f) + radial * r1, n);
    }
    for (int i = 0; i < segments; ++i) {
        // a and c lie on the first ring, b and d on the second; both triangles share the edge b-c.
        const std::uint32_t a = base + std::uint32_t(2 * i), b = a + 1, c = a + 2, d = a + 3;
        // Pick the winding whose face normal agrees with the vertex normals.
        const glm::vec3 pa = m.vertices()[a].position, pb = m.vertices()[b].position,
                        pc = m.vertices()[c].position;
        // The sum stands for the normal in the middle of the cell. An inward band has its normals
        // already reversed, so it gets the opposite winding without a case of its own.
        const glm::vec3 n = m.vertices()[a].normal + m.vertices()[c].normal;
        if (glm::dot(glm::cross(pb - pa, pc - pa), n) >= 0.0f) {
            m.addTriangle(a, b, c);
            m.addTriangle(c, b, d);
        } else {
            m.addTriangle(a, c, b);
            m.addTriangle(c, d, b);
        }
    }
}

// A flat annulus (or disc when rInner is 0) at x facing +x or -x.
void addDiscX(Mesh& m, float x, float rInner, float rOuter, int segments, float facing)
{
    // This only settles the winding, since the flat helpers work out the normal from the corners.
    const glm::vec3 n(facing, 0.0f, 0.0f);
    for (int i = 0; i < segments; ++i) {
        const glm::vec2 a = ringPoint(i, segments, 1.0f), b = ringPoint(i + 1, segments, 1.0f);
        const glm::vec3 oa(x, a.x * rOuter, a.y * rOuter), ob(x, b.x * rOuter, b.y * rOuter);
        // With no inner radius the two inner corners would coincide at the centre, so one triangle
        // replaces the quad.
        if (rInner <= 0.0f) {
            m.addFlatTriangle(glm::vec3(x, 0.0f, 0.0f), oa, ob, n);
        } else {
            const glm::vec3 ia(x, a.x * rInner, a.y * rInner), ib(x, b.x * rInner, b.y * rInner);
            m.addFlatQuad(ia, oa, ob, ib, n);
        }
    }
}

} // namespace

std::string MeshGenerator::canonicalName(std::string_view name)
{
    std::string out;
    for (char ch : name) {
        if (ch == ' ' || ch == '-' || ch == '_') continue;
        // tolower is undefined for negative values other than EOF, which a signed char outside
        // ASCII would give, hence the cast.
        out.push_back(char(std::tolower(static_cast<unsigned char>(ch))));
    }
    return out;
}

// Lists one name per shape; the aliases cube, quad and ramp are left out. A new shape needs an
// entry both here and in builderFor.
const std::vector<std::string>& MeshGenerator::names()
{
    static const std::vector<std::string> list{"box", "plane", "cylinder", "sphere",
                                               "wedge", "roundedbox", "wheel"};
    return list;
}

namespace {

using Builder = Mesh (*)();

// Expects a canonical name. The lambdas are needed because a function pointer does not carry
// default arguments; having no captures, they convert to Builder.
Builder builderFor(const std::string& n)
{
    if (n == "box" || n == "cube") return [] { return MeshGenerator::box(); };
    if (n == "plane" || n == "quad") return [] { return MeshGenerator::plane(); };
    if (n == "cylinder") return [] { return MeshGenerator::cylinder(); };
    if (n == "sphere") return [] { return MeshGenerator::sphere(); };
    if (n == "wedge" || n == "ramp") return [] { return MeshGenerator::wedge(); };
    if (n == "roundedbox") return [] { return MeshGenerator::roundedBox(); };
    if (n == "wheel") return [] { return MeshGenerator::wheel(); };
    return nullptr;
}

} // namespace

bool MeshGenerator::exists(std::string_view name) { return builderFor(canonicalName(name)) != nullptr; }

std::optional<Mesh> MeshGenerator::build(std::string_view name)
{
    if (Builder b = builderFor(canonicalName(name))) return b();
    return std::nullopt;
}

Mesh MeshGenerator::box()
{
    Mesh m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = s;
            // The other two axes in cyclic order: for axis 1 (y), u is 2 (z) and v is 0 (x).
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            glm::vec3 c[4];
            // The corners go round the square, as addFlatQuad needs; it also corrects the winding,
            // so both signs of s can use the same order.
            const float us[4] = {-h, h, h, -h}, vs[4] = {-h, -h, h, h};
            for (int k = 0; k < 4; ++k) {
                c[k][axis] = s * h;
                c[k][u] = us[k];
                c[k][v] = vs[k];
            }
            m.addFlatQuad(c[0], c[1], c[2], c[3], n);
        }
    }
    return m;
}

Mesh MeshGenerator::plane()
{
    Mesh m;
    m.addFlatQuad({-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}, {-0.5f, 0.0f, 0.5f},
                  {0.0f, 1.0f, 0.0f});
    return m;
}

Mesh MeshGenerator::cylinder(int segments)
{
    segments = std::max(segments, 3);
    Mesh m;
    const auto base = std::uint32_t(m.vertices().size());
    // The seam column is doubled, as in addBandX. The unit ring point serves as the normal and,
    // halved, as the position.
    for (int i = 0; i <= segments; ++i) {
        const glm::vec2 c = ringPoint(i, segments, 1.0f);
        const glm::vec3 n(c.x, 0.0f, c.y);
        m.addVertex(glm::vec3(c.x * 0.5f, -0.5f, c.y * 0.5f), n);
        m.addVertex(glm::vec3(c.x * 0.5f, 0.5f, c.y * 0.5f), n);
    }
    for (int i = 0; i < segments; ++i) {
        const std::uint32_t a = base + std::uint32_t(2 * i), b = a + 1, c = a + 2, d = a + 3;
        const glm::vec3 pa = m.vertices()[a].position, pb = m.vertices()[b].position,
                        pc = m.vertices()[c].position;
        if (glm::dot(glm::cross(pb - pa, pc - pa), m.vertices()[a].normal) >= 0.0f) {
            m.addTriangle(a, b, c);
            m.addTriangle(c, b, d);
        } else {
            m.addTriangle(a, c, b);
            m.addTriangle(c, d, b);
        }
    }
    // The caps get vertices of their own, because their normals point along y and those of the
    // sides are radial.
    for (float y : {-0.5f, 0.5f}) {
        const glm::vec3 n(0.0f, y > 0.0f ? 1.0f : -1.0f, 0.0f);
        for (int i = 0; i < segments; ++i) {
            const glm::vec2 a = ringPoint(i, segments, 0.5f), b = ringPoint(i + 1, segments, 0.5f);
            m.addFlatTriangle({0.0f, y, 0.0f}, {a.x, y, a.y}, {b.x, y, b.y}, n);
        }
    }
    return m;
}

Mesh MeshGenerator::sphere(int segments, int rings)
{
    segments = std::max(segments, 3);
    // With a single ring the top row would also be the bottom row, and no cell would have any
    // area.
    rings = std::max(rings, 2);
    Mesh m;
    auto point = [&](int ring, int seg) {
        const float theta = kPi * float(ring) / float(rings);  // 0 at the top
        const float phi = 2.0f * kPi * float(seg) / float(segments);
        return glm::vec3(std::sin(theta) * std::cos(phi), std::cos(theta),
                         std::sin(theta) * std::sin(phi)) * 0.5f;
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1),
                            d = point(r + 1, s);
            // The sphere is centred on the origin, so the middle of a cell also gives its outward
            // direction.
            const glm::vec3 out = (a + b + c + d) * 0.25f;
            // In the top row a and b meet at the pole, and in the bottom row c and d do, so one
            // triangle is enough there. The defaults give 16 * (1 + 8 * 2 + 1) = 288 triangles.
            if (r == 0)
                m.addFlatTriangle(a, c, d, out);
            else if (r == rings - 1)
                m.addFlatTriangle(a, b, c, out);
            else
                m.addFlatQuad(a, b, c, d, out);
        }
    }
    return m;
}

Mesh MeshGenerator::wedge()
{
    Mesh m;
    const float h = 0.5f;
    // Cross-section in (z, y): low front edge (-h, -h), back bottom (h, -h), back top (h, h).
    const glm::vec3 lf(-h, -h, -h), rf(h, -h, -h);   // front edge, on the ground
    const glm::vec3 lb(-h, -h, h), rb(h, -h, h);     // back bottom
    const glm::vec3 lt(-h, h, h), rt(h, h, h);       // back top
    m.addFlatQuad(lf, rf, rb, lb, {0.0f, -1.0f, 0.0f});                       // base
    m.addFlatQuad(lb, rb, rt, lt, {0.0f, 0.0f, 1.0f});                        // back
    // The slope rises 1 over a depth of 1, so its normal leans equally up and towards -z.
    m.addFlatQuad(lf, rf, rt, lt, glm::normalize(glm::vec3(0.0f, 1.0f, -1.0f))); // slope
    m.addFlatTriangle(lf, lb, lt, {-1.0f, 0.0f, 0.0f});
    m.addFlatTriangle(rf, rb, rt, {1.0f, 0.0f, 0.0f});
    return m;
}

Mesh MeshGenerator::roundedBox(float radius, int steps)
{
    // Above 0.5 `inner` would turn negative and the clamp bounds in `shape` would cross. At
    // exactly 0.5 the box becomes a sphere.
    radius = std::clamp(radius, 0.001f, 0.5f);
    steps = std::max(steps, 1);
    const float h = 0.5f;
    const float inner = h - radius;
    // Grid coordinates along each face axis: the rounded band at each end is
    // sampled by angle so the curve is even; the flat middle needs no samples.
    std::vector<float> coords;
    // The cosine falls from 1 to 0, so the values rise from -0.5 to -inner, and the second loop
    // goes on from inner to 0.5. With radius 0.12 and 3 steps they are about -0.5, -0.484, -0.44,
    // -0.38, 0.38, 0.44, 0.484 and 0.5.
    for (int k = 0; k <= steps; ++k) {
        const float a = 0.5f * kPi * float(k) / float(steps);
        coords.push_back(-inner - radius * std::cos(a));
    }
    for (int k = 0; k <= steps; ++k) {
        const float a = 0.5f * kPi * float(k) / float(steps);
        coords.push_back(inner + radius * std::sin(a));
    }
    // Map a point of the unit cube's surface onto the rounded box.
    auto shape = [&](glm::vec3 p, glm::vec3 faceNormal) {
        // The nearest point of the inner cube; moving out from it by the radius gives position and
        // normal together. For radius 0.12, p = (0.5, 0.44, 0) has core (0.38, 0.38, 0) and normal
        // about (0.89, 0.45, 0), and lands near (0.487, 0.434, 0).
        const glm::vec3 core = glm::clamp(p, glm::vec3(-inner), glm::vec3(inner));
        glm::vec3 d = p - core;
        const float len = glm::length(d);
        const glm::vec3 n = len > 1e-6f ? d / len : faceNormal;
        return Mesh::Vertex{core + n * radius, n};
    };
    Mesh m;
    const int count = int(coords.size());
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            glm::vec3 fn(0.0f);
            fn[axis] = s;
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            // Each face has its own grid. Vertices on a common edge are doubled, but `shape` gives
            // both copies the same position and normal up to rounding, so the shading runs on
            // across it.
            const auto base = std::uint32_t(m.vertices().size());
            for (int j = 0; j < count; ++j) {
                for (int i = 0; i < count; ++i) {
                    glm::vec3 p(0.0f);
                    p[axis] = s * h;
                    p[u] = coords[size_t(i)];
                    p[v] = coords[size_t(j)];
                    // The face only covers its flat part and half of each
                    // rounded band, so neighbouring faces meet on the diagonal.
                    const Mesh::Vertex vx = shape(p, fn);
                    m.addVertex(vx.position, vx.normal);
                }
            }
            for (int j = 0; j + 1 < count; ++j) {
                for (int i = 0; i + 1 < count; ++i) {
                    // The grid is stored row by row, so adding `count` moves one step along v; a
                    // and c are opposite corners of the cell.
                    const auto a = base + std::uint32_t(j * count + i);
                    const auto b = a + 1, c = a + std::uint32_t(count) + 1, d = a + std::uint32_t(count);
                    const glm::vec3 pa = m.vertices()[a].position, pb = m.vertices()[b].position,
                                    pc = m.vertices()[c].position;
                    // The surface normals lean at most about 55 degrees from fn, at the corners,
                    // so fn can decide the winding of every cell.
                    if (glm::dot(glm::cross(pb - pa, pc - pa), fn) >= 0.0f) {
                        m.addTriangle(a, b, c);
                        m.addTriangle(a, c, d);
                    } else {
                        m.addTriangle(a, c, b);
                        m.addTriangle(a, d, c);
                    }
                }
            }
        }
    }
    return m;
}

Mesh MeshGenerator::wheel(int segments)
{
    segments = std::max(segments, 6);
    Mesh m;
    const float r = 0.5f, hx = 0.5f;
    const float shoulder = 0.44f;   // radius where the tread rounds into the sidewall
    const float hubR = 0.3f;        // radius of the recessed hub
    const float hubX = 0.38f;       // |x| of the hub face
    // Each part starts at the x and radius where its neighbour ends, so these numbers must change
    // together or gaps open. Each call adds its own vertices, which keeps the joints as visible
    // creases.
    addBandX(m, -hx * 0.8f, r, hx * 0.8f, r, segments, false);     // tread
    addBandX(m, hx * 0.8f, r, hx, shoulder, segments, false);       // shoulders
    addBandX(m, -hx, shoulder, -hx * 0.8f, r, segments, false);
    addDiscX(m, hx, hubR, shoulder, segments, 1.0f);                // sidewalls
    addDiscX(m, -hx, hubR, shoulder, segments, -1.0f);
    // These walls are seen from inside the tube, so their normals point at the axis.
    addBandX(m, hubX, hubR, hx, hubR, segments, true);              // hub recess walls
    addBandX(m, -hx, hubR, -hubX, hubR, segments, true);
    addDiscX(m, hubX, 0.0f, hubR, segments, 1.0f);                  // hubs
    addDiscX(m, -hubX, 0.0f, hubR, segments, -1.0f);
    return m;
}

} // namespace eng
