// A rewarded unlock overlay: covers a locked control (the button on its
// parent) until a rewarded video is watched, then unlocks it for good,
// stored under the overlay object's name.
#pragma once
#include "platform/engine/class_info.h"

namespace pb {

class RewardedVideoAdCaller : public ComponentOf<RewardedVideoAdCaller> {
 public:
  static const ClassInfo& info();

  // The overlay object that most recently fell back to the fallback network;
  // it receives VideoWatches for every earned reward. Never cleared.
  static Ref<Object> callBackAdmob;
  // The overlay that started last.
  static Published<RewardedVideoAdCaller> instance;

  // Configured: the covered control's own label, hidden while the overlay's
  // caption (which names the control) stands in for it.
  Ref<Object> coveredLabel;

  void WatchRewardedVideo();
  void VideoWatches();

 protected:
  void start() override;

 private:
  void onResult(bool earned);
  // Opens the lock for good; false (one error line) without a button under it.
  bool unlock();
};

}  // namespace pb
