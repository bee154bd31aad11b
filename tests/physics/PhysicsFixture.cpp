/*
 * Sets up the engine, scene text and car controls that the physics tests share. The constructor
 * empties the contact log and registers the classes, which has to happen before show() loads a
 * scene that names them. Tests join ground(), car() and their own objects with scene(), then
 * advance in frames of 0.02 s while the recorders write to one common log. Parts of the car are
 * looked up by path on each call, so they belong to the scene loaded at that moment.
 */
#include "tests/physics/PhysicsFixture.h"

#include "engine/physics/PhysicsClasses.h"
#include "tests/support/ShowScene.h"

namespace physics_test {

std::vector<std::string>& ContactRecorder::log()
{
    // One vector for the whole process, created on first use. It outlives each test, which is why
    // the constructor clears it.
    static std::vector<std::string> l;
    return l;
}

void ContactRecorder::onCollisionEnter(const eng::Collision& c)
{
    log().push_back(label + ":collision:" + c.other->name() + "/" + c.otherCollider->object().name());
}

void ContactRecorder::onTriggerEnter(eng::Collider& other) { log().push_back(label + ":enter:" + other.object().name()); }
void ContactRecorder::onTriggerExit(eng::Collider& other) { log().push_back(label + ":exit:" + other.object().name()); }

PhysicsTest::PhysicsTest()
{
    engine = std::make_unique<eng::Engine>();
    ContactRecorder::log().clear();
    eng::registerPhysicsClasses(engine->classes());
    engine->classes().add<ContactRecorder>("ContactRecorder").field("label", &ContactRecorder::label);
}

PhysicsTest::~PhysicsTest()
{
    engine.reset();
}

void PhysicsTest::show(const std::string& sceneJson) { testsupport::showScene(*engine, "physics.json", sceneJson); }

void PhysicsTest::steps(int n) { testsupport::frames(*engine, n, 0.02f); }

std::string PhysicsTest::ground()
{
    return R"({"name": "Ground", "position": [0, -1, 0], "components": [
        {"class": "BoxCollider", "size": [1000, 2, 1000]}]})";
}

std::string PhysicsTest::car(const std::string& extra)
{
    auto wheel = [](const char* name, float x, float z) {
        return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) + ", 0, " +
               std::to_string(z) +
               R"(], "components": [{"class": "WheelCollider", "radius": 0.35, "suspensionDistance": 0.3}]})";
    };
    // The extra text lands right after the position, so it must be empty or start with a comma.
    return R"({"name": "Car", "tag": "Car", "position": [0, 0.8, 0])" + extra + R"(, "components": [
        {"class": "RigidBody", "mass": 1200, "drag": 0.05, "angularDrag": 0.05},
        {"class": "ContactRecorder", "label": "car"}],
      "children": [
        {"name": "Body", "tag": "Car", "position": [0, 0.2, 0], "components": [{"class": "BoxCollider", "size": [1.8, 1.0, 4.4]}]},
        )" + wheel("FL", -0.8f, 1.4f) + "," + wheel("FR", 0.8f, 1.4f) + "," + wheel("RL", -0.8f, -1.4f) + "," +
           wheel("RR", 0.8f, -1.4f) + "]}";
}

std::string PhysicsTest::scene(std::initializer_list<std::string> objects)
{
    std::string s = R"({"objects": [)";
    bool first = true;
    for (const auto& o : objects) {
        s += (first ? "" : ",") + o;
        first = false;
    }
    return s + "]}";
}

eng::RigidBody& PhysicsTest::body() { return testsupport::component<eng::RigidBody>(*engine, "Car"); }

eng::WheelCollider& PhysicsTest::wheel(int i)
{
    // The order matters: steer() relies on 0 and 1 being the front pair. The index is not checked
    // and must be 0 to 3.
    static const char* names[] = {"Car/FL", "Car/FR", "Car/RL", "Car/RR"};
    return testsupport::component<eng::WheelCollider>(*engine, names[i]);
}

void PhysicsTest::motor(float t)
{
    for (int i = 0; i < 4; ++i) wheel(i).motorTorque = t;
}

void PhysicsTest::brake(float t)
{
    for (int i = 0; i < 4; ++i) wheel(i).brakeTorque = t;
}

void PhysicsTest::steer(float d)
{
    wheel(0).steerAngle = d;
    wheel(1).steerAngle = d;
}

} // namespace physics_test
