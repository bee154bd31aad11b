// Static colliders are built once and never visited by a step: a move of
// their transform (their own, a parent's, a new parent, a new scale) still
// reaches the physics through the transform's notification.
#include "tests/physics/PhysicsFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <functional>

using namespace physics_test;

namespace {

// Down the y axis from above x: the distance to the first hit, or -1.
float downAt(float x, float z = 0.0f)
{
    eng::RaycastParams p;
    p.origin = {x, 10.0f, z};
    p.direction = {0, -1, 0};
    p.maxDistance = 100.0f;
    const auto hit = eng::Physics::raycast(p);
    return hit ? hit->distance : -1.0f;
}

} // namespace

TEST_F(PhysicsTest, AStaticColliderFollowsEveryKindOfMove)
{
    struct Case {
        const char* what;
        std::function<void()> move;
        float x;         // where the ray finds the block afterwards
        float distance;  // from y = 10
        const char* carrier;  // the object that carries the block at the end
    };
    const std::vector<Case> cases = {
        {"its own position", [this] { obj("Holder/Block").transform().setLocalPosition({4, 0, 0}); }, 4,
         9.5f, "Holder"},
        {"its parent's position",
         [this] { obj("Holder").transform().setLocalPosition({-3, 0, 0}); }, -3, 9.5f, "Holder"},
        {"its parent's rotation (half a turn about y)",
         [this] {
             obj("Holder/Block").transform().setLocalPosition({2, 0, 0});
             obj("Holder").transform().setLocalRotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0)));
         },
         -2, 9.5f, "Holder"},
        {"its own scale", [this] { obj("Holder/Block").transform().setLocalScale({1, 4, 1}); }, 0,
         8.0f, "Holder"},
        {"a new parent, world pose not kept",
         [this] { obj("Holder/Block").setParent(&obj("Other"), false); }, 6, 9.5f, "Other"},
        {"a new parent, world pose kept",
         [this] {
             obj("Holder/Block").setParent(&obj("Other"), true);
             obj("Other").transform().setLocalPosition({2, 0, 0});
         },
         -4, 9.5f, "Other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        show(scene({R"({"name": "Holder", "children": [{"name": "Block", "components": [{"class": "BoxCollider", "size": [1, 1, 1]}]}]})",
                    R"({"name": "Other", "position": [6, 0, 0]})"}));
        steps(1);
        ASSERT_FLOAT_EQ(downAt(0), 9.5f);
        c.move();
        steps(1);
        EXPECT_FLOAT_EQ(downAt(c.x), c.distance);
        if (c.x != 0.0f) {
            EXPECT_EQ(downAt(0), -1.0f) << "the old place is empty";
        }
        // A query between steps sees the move too.
        obj(c.carrier).transform().setLocalPosition({20, 0, 0});
        EXPECT_EQ(downAt(c.x), -1.0f);
    }
}

TEST_F(PhysicsTest, AStaticColliderUnderANewBodyJoinsItAndLeavesItWhenTheBodyGoes)
{
    show(scene({R"({"name": "Holder", "children": [{"name": "Block", "components": [{"class": "BoxCollider", "size": [1, 1, 1]}]}]})"}));
    steps(1);
    auto& rb = obj("Holder").addComponent<eng::RigidBody>();
    rb.isKinematic = true;
    steps(1);
    eng::Collider* block = obj("Holder/Block").getComponent<eng::Collider>();
    EXPECT_EQ(block->attachedRigidBody(), &rb);
    obj("Holder").transform().setLocalPosition({3, 0, 0});
    steps(1);
    EXPECT_FLOAT_EQ(downAt(3), 9.5f);
    rb.setEnabled(false);
    steps(1);
    EXPECT_EQ(block->attachedRigidBody(), nullptr);
    obj("Holder").transform().setLocalPosition({-3, 0, 0});
    steps(1);
    EXPECT_FLOAT_EQ(downAt(-3), 9.5f) << "static again, and its moves still noticed";
}

// Many colliders on one object, static or the parts of one body: they leave
// and come back in any order, the rest keep following the object, and a
// contact reaches the object's receiver among them.
TEST_F(PhysicsTest, CollidersSharingAnObjectLeaveInAnyOrderAndTheRestFollowIt)
{
    for (const char* body : {"", R"({"class": "RigidBody", "isKinematic": true},)"}) {
        SCOPED_TRACE(*body ? "parts of one kinematic body" : "static");
        std::string colliders;
        for (int i = 0; i < 8; ++i)
            colliders += R"({"class": "BoxCollider", "size": [0.5, 1, 0.5], "center": [)" + std::to_string(2 * i) + ", 0, 0]},";
        show(scene({std::string(R"({"name": "Pile", "components": [)") + body + colliders +
                        R"({"class": "ContactRecorder", "label": "pile"}]})",
                    R"({"name": "Ball", "position": [14, 3, 0],
                        "components": [{"class": "RigidBody"}, {"class": "SphereCollider", "radius": 0.3}]})"}));
        steps(1);
        std::vector<eng::Collider*> parts = obj("Pile").getComponents<eng::Collider>();
        ASSERT_EQ(parts.size(), 8u);
        for (int i : {2, 0, 5}) parts[size_t(i)]->setEnabled(false);
        obj("Pile").transform().setLocalPosition({0, 0, 4});
        steps(1);
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            const bool gone = i == 2 || i == 0 || i == 5;
            EXPECT_EQ(downAt(float(2 * i), 4), gone ? -1.0f : 9.5f);
            EXPECT_EQ(downAt(float(2 * i), 0), -1.0f) << "moved with the object";
        }
        parts[0]->setEnabled(true);
        steps(1);
        EXPECT_FLOAT_EQ(downAt(0, 4), 9.5f);
        ContactRecorder::log().clear();
        obj("Ball").transform().setLocalPosition({14, 3, 4});
        seconds(1.0f);
        EXPECT_EQ(std::count(ContactRecorder::log().begin(), ContactRecorder::log().end(), "pile:collision:Ball/Ball"), 1)
            << ::testing::PrintToString(ContactRecorder::log());
    }
}
