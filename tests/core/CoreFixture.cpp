/*
 * Implements the recording behaviour and the engine fixture that the core tests build on. Probes
 * append to one shared event list, which the fixture clears for each test and take() drains.
 */
#include "CoreFixture.h"

#include "tests/support/ShowScene.h"

namespace test {

// Built on first use, so it exists whenever a probe records.
std::vector<std::string>& events()
{
    static std::vector<std::string> e;
    return e;
}

void Probe::onCreate()
{
    // Recorded first, so that events caused by the activations below come after it.
    record("create");
    if (activateOnCreate) activateOnCreate->setActive(true);
    if (deactivateOnCreate) deactivateOnCreate->setActive(false);
    if (destroySelfOnCreate) eng::Scenes::destroy(object());
}

EngineTest::EngineTest()
{
    engine = std::make_unique<eng::Engine>();
    events().clear();
    engine->classes()
        .add<Probe>("Probe")
        .field("label", &Probe::label)
        .field("activateOnCreate", &Probe::activateOnCreate)
        .field("deactivateOnCreate", &Probe::deactivateOnCreate)
        .field("destroySelfOnCreate", &Probe::destroySelfOnCreate)
        .field("target", &Probe::target)
        .field("value", &Probe::value)
        .range(0, 10)
        .field("speed", &Probe::speed)
        .field("list", &Probe::list)
        .op("Poke", &Probe::Poke)
        .op("UseTarget", &Probe::UseTarget)
        .op("Take", &Probe::Take);
}

EngineTest::~EngineTest()
{
    // Frees the engine while log_ still exists.
    engine.reset();
}

eng::Scene& EngineTest::show(const std::string& sceneJson, const std::string& file)
{
    return testsupport::showScene(*engine, file, sceneJson);
}

std::vector<std::string> EngineTest::take()
{
    // Copies before clearing, so each call returns only what happened since the last.
    auto out = events();
    events().clear();
    return out;
}

} // namespace test
