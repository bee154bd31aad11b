#include "CoreFixture.h"

#include "tests/support/ShowScene.h"

namespace test {

std::vector<std::string>& events()
{
    static std::vector<std::string> e;
    return e;
}

void Probe::onCreate()
{
    record("create");
    if (activateOnCreate) activateOnCreate->setActive(true);
    if (deactivateOnCreate) deactivateOnCreate->setActive(false);
    if (destroySelfOnCreate) eng::Scenes::destroy(object());
}

EngineTest::EngineTest()
{
    engine = std::make_unique<eng::Engine>();
    eng::Log::setStdout(false);
    eng::Log::startCapture();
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
    engine.reset();
    eng::Log::stopCapture();
    eng::Log::setStdout(true);
}

eng::Scene& EngineTest::show(const std::string& sceneJson, const std::string& file)
{
    return testsupport::showScene(*engine, file, sceneJson);
}

void EngineTest::frames(int n, float dt)
{
    for (int i = 0; i < n; ++i) engine->runFrame(dt);
}

eng::SceneObject& EngineTest::obj(const std::string& path)
{
    eng::SceneObject* o = engine->scenes().active()->find(path);
    if (!o) o = engine->scenes().kept().find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

std::vector<std::string> EngineTest::take()
{
    auto out = events();
    events().clear();
    return out;
}

} // namespace test
