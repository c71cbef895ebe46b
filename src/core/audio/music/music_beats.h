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

  /// The listener hears each beat after those added before it, while it lives, until it is removed; a null one is
  /// ignored. Added with `until`, it is removed when that ends, as a component's `Subscribed` does when it is
  /// disabled, unless the music has gone first.
  void AddListener(IBeatListener* listener);
  void AddListener(IBeatListener* listener, Subscriptions& until) {
    until.JoinThrough<MusicBeats, IBeatListener, &MusicBeats::AddListener, &MusicBeats::RemoveListener>(*this,
                                                                                                        listener);
  }
  /// It hears no beat after this one; one that was not added, or null, is ignored. Added more than once, it leaves its
  /// first place. Safe within a beat.
  void RemoveListener(IBeatListener* listener);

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
