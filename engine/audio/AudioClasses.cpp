/*
 * Registering the audio components means letting AudioSource describe itself.
 */
#include "engine/audio/AudioClasses.h"

#include "engine/audio/AudioSource.h"

namespace eng {

void registerAudioClasses(ClassRegistry& registry) { AudioSource::describe(registry); }

} // namespace eng
