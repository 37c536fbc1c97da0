// How any screen asks for a sound or for music. The sound manager answers, under the player's settings.
#pragma once

#include "engine/audio/sound_clip.h"
#include "foundation/events/game_event.h"

namespace Brackenhold::inline Foundation {

/// The clip, its volume and its pitch.
using GameEventAudioClipFloatFloat = GameEventThreeVariableGeneric<SoundClip, float, float>;
using GameEventListenerAudioClipFloatFloat = GameEventListenerOf<SoundClip, float, float>;

inline PerRun<GameEventAudioClipFloatFloat> onAudioClipPlayed;
inline PerRun<GameEventAudioClipFloatFloat> onMusicClipPlayed;

inline void RequestSound(SoundClip clip, float volume = 1, float pitch = 1) {
  onAudioClipPlayed->Raise(clip, volume, pitch);
}

inline void RequestMusic(SoundClip clip, float volume = 1, float pitch = 1) {
  onMusicClipPlayed->Raise(clip, volume, pitch);
}

}  // namespace Brackenhold::inline Foundation
