#include "game/run/Pushing.h"

#include "engine/core/ClassRegistry.h"
#include "engine/physics/Collider.h"

using namespace eng;

void Pushing::describe(ClassRegistry& r)
{
    r.add<Pushing>("Pushing").field("Open", &Pushing::Open).field("Close", &Pushing::Close);
}

// The tag of the object that holds the entering collider itself, compared
// exactly ("car" is not the car).
void Pushing::onTriggerEnter(Collider& other)
{
    if (other.object().tag() != "Car") return;
    Open->setActive(true);
    Close->setActive(false);
}
