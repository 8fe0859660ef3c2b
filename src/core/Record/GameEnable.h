#pragma once
// Player levels at which features open, and the line-up slot count by player level. The values are
// fixed in the program.

class GameEnable {
 public:
  static void Create();
  static GameEnable* Instance() { return s_instance; }
  static void Destory();
  virtual ~GameEnable() = default;

  // Line-up slots of the current player (its level read from the player record each time).
  int GetHeroSlotNum() const;
  // Slots at a player level: 2 up to level 1, 3 for 2-3, 4 for 4-10, 5 for 11-15, 6 for 16-20,
  // 7 for 21-25, 8 from 26 on.
  static int HeroSlotNumByLevel(int level);

  int JiTan_mingLv() const { return 5; }   // altar: life attribute
  int PaiMingLv() const { return 5; }      // arena ranking
  int JiTan_qiLv() const { return 10; }    // altar: power attribute
  int WeiJiao5Lv() const { return 11; }    // siege event
  int zhaoMuLv() const { return 12; }
  int taoFaLv() const { return 12; }
  int JiTan_fangLv() const { return 15; }  // altar: defence attribute
  int WeiJiao6Lv() const { return 16; }
  int PaoMaDeng() const { return 18; }
  int JiTang_gong() const { return 20; }   // altar: attack attribute
  int WeiJiao7Lv() const { return 21; }
  int WeiJiao8Lv() const { return 58; }

  // Altar attribute gates by the current player level.
  bool IsEnableKJ_life() const { return playerLevel() > 4; }
  bool IsEnableKJ_power() const { return playerLevel() > 9; }
  bool IsEnableKJ_defence() const { return playerLevel() > 14; }
  bool IsEnableKJ_attack() const { return playerLevel() > 19; }

 private:
  GameEnable() = default;
  static int playerLevel();
  static GameEnable* s_instance;
};
