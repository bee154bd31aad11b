/*
 * Intersects one ray with one convex shape or plane. rayShape turns the ray into the shape's own
 * frame, hands it to the test for that kind and turns the normal back to world space; distances
 * carry over unchanged because the transform only rotates and moves. The tests assume a unit
 * direction. buildHullPlanes prepares, ahead of time, the face planes that the hull test clips
 * against.
 */
#include "engine/physics/internal/RayShapes.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Clips the ray against the three pairs of faces, keeping the latest entry and the earliest exit.
// Half extents 1, origin (-3, 0, 0) and direction (1, 0, 0) give entry 2 and exit 4 on x, so the
// hit is at 2 with normal (-1, 0, 0).
bool rayBox(const btVector3& o, const btVector3& d, const btVector3& h, float maxT, float& hitT, btVector3& n)
{
    float tEnter = 0.0f, tExit = maxT;
    int axis = -1;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the ray is between them for its whole length or misses.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -h[i] || o[i] > h[i]) return false;
            continue;
        }
        const float inv = 1.0f / d[i];
        float t0 = (-h[i] - o[i]) * inv, t1 = (h[i] - o[i]) * inv;
        float s = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1.0f;
        }
        // Strictly later than 0, so an origin on a face of the box or inside it leaves axis at -1.
        if (t0 > tEnter) {
            tEnter = t0;
            axis = i;
            sign = s;
        }
        tExit = std::min(tExit, t1);
        if (tEnter > tExit) return false;
    }
    if (axis < 0) return false;  // starts inside
    hitT = tEnter;
    n = btVector3(0, 0, 0);
    n[axis] = sign;
    return true;
}

// Entry of a ray into a sphere at c; false when it starts inside or misses.
bool raySphere(const btVector3& o, const btVector3& d, const btVector3& c, float r, float maxT, float& hitT)
{
    const btVector3 m = o - c;
    // d has length 1, so the quadratic's leading factor drops out. From 5 away at radius 1,
    // heading for the centre: b = -5, cc = 24, disc = 1 and t = 5 - 1 = 4.
    const float b = m.dot(d);
    const float cc = m.dot(m) - r * r;
    if (cc <= 0.0f) return false;
    if (b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    const float t = -b - std::sqrt(disc);
    if (t < 0.0f || t > maxT) return false;
    hitT = t;
    return true;
}

bool rayCapsule(const btVector3& o, const btVector3& d, float r, float hh, float maxT, float& hitT, btVector3& n)
{
    // Inside test first: distance from the segment.
    const float cy = std::clamp(o.y(), -hh, hh);
    if ((o - btVector3(0, cy, 0)).length2() <= r * r) return false;
    float best = maxT;
    bool found = false;
    // Cylinder side.
    const float a = d.x() * d.x() + d.z() * d.z();
    // The side is tested as an endless cylinder in x and z. A ray along the axis has no such
    // crossing and can meet only the caps.
    if (a > 1e-12f) {
        const float b = o.x() * d.x() + o.z() * d.z();
        const float c = o.x() * o.x() + o.z() * o.z() - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float t = (-b - std::sqrt(disc)) / a;
            if (t >= 0.0f && t <= best) {
                const float y = o.y() + d.y() * t;
                if (y >= -hh && y <= hh) {
                    best = t;
                    found = true;
                    n = btVector3(o.x() + d.x() * t, 0, o.z() + d.z() * t) / r;
                }
            }
        }
    }
    // Each cap owns its outer half; with no cylinder (hh = 0) the two halves
    // make the whole sphere.
    for (float side : {-1.0f, 1.0f}) {
        float t;
        const btVector3 c(0, side * hh, 0);
        if (raySphere(o, d, c, r, best, t) && t <= best) {
            const btVector3 p = o + d * t;
            if (side > 0 ? p.y() >= hh : p.y() <= -hh) {
                best = t;
                found = true;
                n = (p - c) / r;
            }
        }
    }
    if (found) hitT = best;
    return found;
}

// Treats the hull as the space behind all its planes: planes the ray faces push the entry later,
// planes it leaves through pull the exit earlier. If entry passes exit, the ray misses.
bool rayHull(const btVector3& o, const btVector3& d, const std::vector<btVector4>& planes, float maxT, float& hitT,
             btVector3& n)
{
    float tEnter = 0.0f, tExit = maxT;
    int enterPlane = -1;
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const btVector3 pn(planes[i].x(), planes[i].y(), planes[i].z());
        const float dist = pn.dot(o) - planes[i].w();  // > 0 outside
        const float denom = pn.dot(d);
        if (std::fabs(denom) < 1e-12f) {
            if (dist > 0.0f) return false;
            continue;
        }
        const float t = -dist / denom;
        if (denom < 0.0f) {
            if (t > tEnter) {
                tEnter = t;
                enterPlane = static_cast<int>(i);
            }
        } else {
            tExit = std::min(tExit, t);
        }
        if (tEnter > tExit) return false;
    }
    if (enterPlane < 0) return false;
    hitT = tEnter;
    n = btVector3(planes[enterPlane].x(), planes[enterPlane].y(), planes[enterPlane].z());
    return true;
}

} // namespace

bool rayShape(const RayShape& shape, const btTransform& t, const btVector3& from, const btVector3& dir, float maxT,
              float& hitT, btVector3& normal)
{
    const btMatrix3x3& basis = t.getBasis();
    const btVector3 rel = from - t.getOrigin();
    // A vector times the basis multiplies by its transpose, which undoes the rotation.
    const btVector3 o = rel * basis;
    const btVector3 d = dir * basis;
    btVector3 n(0, 0, 0);
    float hit = 0.0f;
    bool ok = false;
    switch (shape.kind) {
    case RayShape::Box: ok = rayBox(o, d, shape.half, maxT, hit, n); break;
    case RayShape::Sphere:
        ok = raySphere(o, d, btVector3(0, 0, 0), shape.radius, maxT, hit);
        if (ok) n = (o + d * hit) / shape.radius;
        break;
    case RayShape::Capsule: ok = rayCapsule(o, d, shape.radius, shape.halfHeight, maxT, hit, n); break;
    case RayShape::Hull: ok = rayHull(o, d, shape.planes, maxT, hit, n); break;
    case RayShape::Plane: {
        const btVector3& pn = shape.half;
        const float dist = pn.dot(o) - shape.radius;
        const float denom = pn.dot(d);
        // Planes stop rays from the front only. With normal (0, 1, 0) and constant 2, a ray
        // straight down from y = 5 has dist 3 and denom -1, so it hits at 3.
        if (dist < 0.0f || denom >= 0.0f) return false;
        hit = -dist / denom;
        ok = hit <= maxT;
        n = pn;
        break;
    }
    }
    if (!ok) return false;
    hitT = hit;
    normal = (basis * n).normalized();
    return true;
}

// Tries each triple of points, and a triple is checked against all points, so the cost grows with
// the fourth power of the count.
bool buildHullPlanes(const std::vector<glm::vec3>& pts, std::vector<btVector4>& planes)
{
    planes.clear();
    const std::size_t n = pts.size();
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const auto& p : pts) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float eps = 1e-5f * std::max(1.0f, glm::length(hi - lo));
    // Every plane through three points with all points on one side is a face.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            for (std::size_t k = j + 1; k < n; ++k) {
                glm::vec3 nn = glm::cross(pts[j] - pts[i], pts[k] - pts[i]);
                const float len = glm::length(nn);
                // Repeated points or three in a line span no plane.
                if (len < 1e-9f) continue;
                nn /= len;
                const float off = glm::dot(nn, pts[i]);
                int above = 0, below = 0;
                for (const auto& p : pts) {
                    const float s = glm::dot(nn, p) - off;
                    if (s > eps) ++above;
                    else if (s < -eps) ++below;
                }
                if (above && below) continue;
                if (!above && !below) return false;  // all in one plane
                // Flipped so the normal points away from the other points, as rayHull expects.
                if (above) {
                    nn = -nn;
                }
                const float o2 = glm::dot(nn, pts[i]);
                // A square face yields its plane four times, once per triple of its corners; a
                // cube's 8 points end with 6 planes.
                bool dup = false;
                for (const auto& q : planes)
                    if (std::fabs(q.x() - nn.x) < 1e-5f && std::fabs(q.y() - nn.y) < 1e-5f &&
                        std::fabs(q.z() - nn.z) < 1e-5f && std::fabs(q.w() - o2) < eps)
                        dup = true;
                if (!dup) planes.emplace_back(nn.x, nn.y, nn.z, o2);
            }
    return planes.size() >= 4;
}

} // namespace eng
