// Physics fields outside their declared ranges fail the scene load with an
// error naming the file, the object, the class and the field, instead of
// giving a body that is flung, frozen or left out.
#include "tests/physics/PhysicsFixture.h"

#include "engine/core/SceneLoader.h"

using namespace physics_test;

// Each row becomes a small scene with one component and one field set. Rows with an expected
// message must give no scene and a single error; the others must load without errors.
TEST_F(PhysicsTest, FieldsOutsideTheirRangesFailTheLoadNamingWhere)
{
    struct Case {
        const char* cls;
        const char* field;
        // Raw JSON text, pasted in without quotes, so the same column holds numbers and arrays.
        const char* value;
        const char* says;  // nullptr: the value loads
    };
    // Limits are inclusive: a mass of 1e6 equals the upper limit and loads. Single numbers are
    // reported against "its range", while vectors name the offending entry and "the range". Some
    // rows leave the number out of the expected text and check only the limits. 3e38 is just under
    // the largest float, so it is still finite when the range check sees it.
    const Case cases[] = {
        {"RigidBody", "mass", "3e38", "3e+38 is outside its range 0.001 to 1000000"},
        {"RigidBody", "mass", "1e-30", "is outside its range 0.001 to 1000000"},
        {"RigidBody", "mass", "0", "0 is outside its range"},
        {"RigidBody", "mass", "1e6", nullptr},
        {"RigidBody", "drag", "-1", "-1 is outside its range 0 to 1000"},
        {"RigidBody", "angularDrag", "1e9", "is outside its range 0 to 1000"},
        {"RigidBody", "centerOfMass", "[0, 3e38, 0]", "an entry 3e+38 is outside the range -10000 to 10000"},
        {"RigidBody", "centerOfMass", "[0, 0.25, 0.05]", nullptr},
        {"BoxCollider", "size", "[3e38, 1, 1]", "an entry 3e+38 is outside the range 0 to 100000"},
        {"BoxCollider", "size", "[1, -2, 1]", "an entry -2 is outside the range 0 to 100000"},
        {"BoxCollider", "center", "[0, 0, -1e6]", "an entry -1000000 is outside the range -10000 to 10000"},
        {"BoxCollider", "friction", "-0.5", "-0.5 is outside its range 0 to 100"},
        {"BoxCollider", "bounce", "2", "2 is outside its range 0 to 1"},
        {"SphereCollider", "radius", "3e38", "is outside its range 0 to 100000"},
        {"SphereCollider", "radius", "-1", "-1 is outside its range 0 to 100000"},
        {"CapsuleCollider", "radius", "1e9", "is outside its range 0 to 100000"},
        {"CapsuleCollider", "height", "-1", "-1 is outside its range 0 to 100000"},
        {"WedgeCollider", "size", "[4, 1e9, 2]", "is outside the range 0 to 100000"},
        {"WheelCollider", "spring", "3e38", "is outside its range 0 to 10000000"},
        {"WheelCollider", "damper", "3e38", "is outside its range 0 to 1000000"},
        {"WheelCollider", "damper", "-1", "-1 is outside its range 0 to 1000000"},
        {"WheelCollider", "suspensionDistance", "100", "100 is outside its range 0 to 10"},
        {"WheelCollider", "mass", "0", "0 is outside its range 0.01 to 10000"},
        {"WheelCollider", "forceOffset", "100", "100 is outside its range -10 to 10"},
        {"WheelCollider", "motorTorque", "-3e38", "is outside its range -1000000 to 1000000"},
        {"WheelCollider", "brakeTorque", "-1", "-1 is outside its range 0 to 1000000"},
        {"WheelCollider", "steerAngle", "1000", "1000 is outside its range -180 to 180"},
        {"WheelCollider", "center", "[1e5, 0, 0]", "is outside the range -10000 to 10000"},
        {"WheelCollider", "spring", "35000", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + "." + c.field + " = " + c.value);
        // The part sits inside a holder, so the error has to give the full path and not just the
        // object's name. For a mass of 0 the component reads {"class": "RigidBody", "mass": 0}.
        const std::string text = std::string(R"({"objects": [{"name": "Holder", "children": [{"name": "Part", "components": [{"class": ")") +
                                 c.cls + R"(", ")" + c.field + "\": " + c.value + "}]}]}]}";
        std::vector<std::string> errors;
        const auto scene = eng::SceneLoader::parseScene("parts.json", text, 0, &errors);
        if (!c.says) {
            EXPECT_NE(scene, nullptr);
            EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
            // A row that loads has no error text to look at.
            continue;
        }
        EXPECT_EQ(scene, nullptr);
        // One bad value must give exactly one error. ASSERT also protects the read of errors[0]
        // below: on a wrong count it leaves the test, and the rows after it do not run.
        ASSERT_EQ(errors.size(), 1u);
        const std::string& e = errors[0];
        // The message is checked in three separate pieces: place, class with field, and reason.
        // For a mass of 0 these are "parts.json: object /Holder/Part", "class RigidBody, field
        // mass: " and "0 is outside its range". Text between the pieces may change without
        // breaking the test.
        EXPECT_NE(e.find("parts.json: object /Holder/Part"), std::string::npos) << e;
        EXPECT_NE(e.find(std::string("class ") + c.cls + ", field " + c.field + ": "), std::string::npos) << e;
        EXPECT_NE(e.find(c.says), std::string::npos) << e;
    }
}
