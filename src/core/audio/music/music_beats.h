#pragma once

#include "engine/scene/behaviour.h"

namespace kivo {

class AudioSource;

/// Whatever moves in time with the music.
class IBeatListener {
 public:
  virtual ~IBeatListener() = default;
  /// With the beat's place in the loop.
  virtual void Beat(int beatCount) = 0;
};

/// Follows the music on its object and calls out the beats, so that the scenery can dance.
class MusicBeats : public Behaviour {
 public:
  int LoopsInSong = 4;
  int BeatsInLoop = 8;
  /// The position within the loop, and the length of two beats, in samples.
  int Time = 0;
  float DoubleBeatLength = 0;
  /// Music is paused or about to start over.
  static inline bool tempDisabled = false;

  /// The listener hears each beat after those added before it, while it lives; added with `until`, only until that
  /// ends, as a component's `Subscribed` does when it is disabled.
  void AddListener(IBeatListener* listener) { listeners.Add(listener, &IBeatListener::Beat); }
  void AddListener(IBeatListener* listener, Subscriptions& until) {
    until.To(listeners, listener, &IBeatListener::Beat);
  }

  /// Silence for `delay` seconds, then from the top.
  void DoReset(float delay);
  Routine Reset(float delay);
  void Pause(bool pause);

 protected:
  void Start() override;
  virtual void OnUpdate() {}
  virtual void Beat(int beat) {}

  Ref<AudioSource> audioSource;

 private:
  void Update() override;
  void RaiseBeat();

  int beatLength = 0;
  int loopLength = 0;
  /// The next one to raise.
  int currentBeat = 0;
  Event<int> listeners;
};

}  // namespace kivo
