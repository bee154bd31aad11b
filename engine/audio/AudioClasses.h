#pragma once
// Registers the audio components (AudioSource) for scene data.
namespace eng {

class ClassRegistry;

void registerAudioClasses(ClassRegistry& registry);

} // namespace eng
