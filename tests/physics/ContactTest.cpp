// Collision and trigger notifications reach behaviours once per new pair.
#include "tests/physics/PhysicsFixture.h"

#include "engine/core/Log.h"

using namespace physics_test;

class ContactTest : public PhysicsTest {
protected:
    // Hands over what was logged since the last call and empties the log, so each check sees only
    // its own stretch of driving.
    std::vector<std::string> take()
    {
        // Plain auto makes a copy of the vector behind the reference, so clearing the log leaves
        // the result intact.
        auto out = ContactRecorder::log();
        ContactRecorder::log().clear();
        return out;
    }
    // The position is JSON array text, and the components are one or more JSON objects separated
    // by commas, without the outer brackets.
    static std::string object(const std::string& name, const std::string& pos, const std::string& components,
                              const std::string& tag = "Untagged")
    {
        return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": )" + pos +
               R"(, "components": [)" + components + "]}";
    }
};

TEST_F(ContactTest, DrivingThroughATriggerZoneGivesOneEnterAndOneExitOnBothSides)
{
    show(scene({ground(), car(),
                object("Goal", "[0, 1, 15]",
                       R"({"class": "BoxCollider", "isTrigger": true, "size": [6, 2, 2]}, {"class": "ContactRecorder", "label": "goal"})",
                       "Win")}));
    seconds(1.0f);
    motor(300.0f);
    seconds(8.0f);
    ASSERT_GT(obj("Car").transform().position().z, 25.0f) << "drove through";
    // The car's collider sits on its child, so the goal sees "Body", while the recorder on the
    // parent hears the events for it. The wheels add no entries of their own.
    const std::vector<std::string> expected = {"car:enter:Goal", "goal:enter:Body", "car:exit:Goal", "goal:exit:Body"};
    EXPECT_EQ(take(), expected);
}

TEST_F(ContactTest, ACollisionWithABoxBeginsOncePerContact)
{
    show(scene({ground(), car(),
                object("Crate", "[0, 1, 12]",
                       R"({"class": "BoxCollider", "size": [3, 2, 1]}, {"class": "ContactRecorder", "label": "crate"})",
                       "Mane")}));
    seconds(1.0f);
    motor(300.0f);
    seconds(5.0f);  // into the crate and pushing against it for seconds
    const std::vector<std::string> first = {"car:collision:Crate/Crate", "crate:collision:Body/Body"};
    EXPECT_EQ(take(), first);
    // Back off, then hit it again: a new contact, a new begin.
    motor(-300.0f);
    seconds(1.5f);
    // The recorder does not handle the end of a collision, so parting adds nothing to the log.
    EXPECT_TRUE(take().empty());
    // The crate's near face is at 11.5 and the car's box reaches 2.2 m ahead, so they touch with
    // the car near 9.3. Below 8 there is a real gap before the second hit.
    EXPECT_LT(obj("Car").transform().position().z, 8.0f) << "backed off";
    motor(400.0f);
    seconds(5.0f);
    EXPECT_EQ(take(), first);
}

TEST_F(ContactTest, TheCollisionNamesTheOtherObjectAndItsColliderAndThePoint)
{
    struct Seen : eng::Behaviour {
        std::vector<eng::Collision> all;
        void onCollisionEnter(const eng::Collision& c) override { all.push_back(c); }
    };
    engine->classes().add<Seen>("Seen");
    show(scene({ground(), car(), R"({"name": "Model", "tag": "Mane", "position": [0, 0, 10], "children": [
        {"name": "Hitbox", "tag": "Mane", "position": [0, 1, 0], "components": [{"class": "BoxCollider", "size": [3, 2, 1]}]}]})"}));
    // Added after show(), because the component needs the loaded car to sit on.
    Seen& seen = obj("Car").addComponent<Seen>();
    seconds(1.0f);
    motor(300.0f);
    seconds(4.0f);
    ASSERT_EQ(seen.all.size(), 1u);
    const eng::Collision& c = seen.all[0];
    EXPECT_EQ(c.other->name(), "Hitbox") << "the object of the other collider";
    EXPECT_EQ(c.otherCollider->object().name(), "Hitbox");
    EXPECT_EQ(c.collider->object().name(), "Body");
    // The hitbox is centred at z = 10 and 1 m deep, so its near face is at 9.5.
    EXPECT_NEAR(c.point.z, 9.5f, 0.1f);
    EXPECT_LT(c.normal.z, -0.9f) << "from the other object toward us";
    EXPECT_GT(c.relativeVelocity.z, 1.0f);
}

TEST_F(ContactTest, ABehaviourThatSwitchesAColliderOffInItsHandlerStopsFurtherEvents)
{
    struct Hider : eng::Behaviour {
        int enters = 0;
        void onTriggerEnter(eng::Collider& other) override
        {
            ++enters;
            // Switches the zone off from inside the notification, while the car is still
            // overlapping it. The car then drives on for the rest of the four seconds, and the
            // count must stay at one.
            other.object().setActive(false);
        }
    };
    engine->classes().add<Hider>("Hider");
    show(scene({ground(), car(), object("Zone", "[0, 1, 8]", R"({"class": "BoxCollider", "isTrigger": true, "size": [6, 2, 2]})")}));
    Hider& h = obj("Car").addComponent<Hider>();
    seconds(1.0f);
    motor(300.0f);
    seconds(4.0f);
    EXPECT_EQ(h.enters, 1);
    EXPECT_FALSE(obj("Zone").activeInHierarchy());
}

TEST_F(ContactTest, ABadColliderIsLeftOutWithAMessageAndTheRestWorks)
{
    // A size of 0 lies within the range that loading accepts, so the scene loads and the flat box
    // is turned down only later, with a logged message.
    show(scene({ground(), car(), object("Flat", "[0, 1, 10]", R"({"class": "BoxCollider", "size": [3, 0, 1]})")}));
    steps(1);
    EXPECT_TRUE(eng::Log::capturedContains("BoxCollider on /Flat: size must be above 0"));
    seconds(1.0f);
    EXPECT_TRUE(wheel(0).isGrounded());
}
