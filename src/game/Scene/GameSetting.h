#pragma once
// Static facade over the three stored switches that the session container keeps.

class DataContainer;

class GameSetting {
 public:
  // Creates the session container (which reads the stored switches) and returns it.
  static DataContainer* load();

  static void setMusicEnabled(bool on);
  static bool getMusicEnabled();
  static void setSoundEffectEnabled(bool on);
  static bool getSoundEffectEnabled();
  static void setChatTipEnabled(bool on);
  static bool getChatTipEnabled();
};
