#pragma once

#include <string>
#include <string_view>

#include "core/enums.h"

namespace pq {

/// The game's fixed strings: preference keys, scene names, dispatcher events, skeletal
/// animation and attachment names, and sound cue names. Every screen uses these constants
/// instead of spelling the text again; the saved game depends on the key texts, so never
/// change one. Where a constant's name differs from its text (`EventGameWin`), the text is
/// what is stored or sent.
struct ConsString {
  ConsString() = delete;

  // --- scenes ------------------------------------------------------------------------------
  static constexpr const char* MainHome = "MainHome";
  static constexpr const char* MainGame = "MainGame";      ///< Heroes levels
  static constexpr const char* DrawMaster = "DrawMaster";  ///< Draw levels

  // --- preference keys: player data store -------------------------------------------------
  /// Flag: absent on the very first launch, when the whole store is wiped.
  static constexpr const char* ClearData = "ClearData";
  /// Flag: absent until the first-start values of the player data have been written.
  static constexpr const char* SetupDataDefault = "SetupDataDefault";
  static constexpr const char* Coin = "Coin";
  static constexpr const char* Hammer = "Hammer";
  static constexpr const char* Dice = "Dice";
  static constexpr const char* Jewels = "Jewels";  ///< written once, never read back
  static constexpr const char* CurPack = "CurPack";
  static constexpr const char* CurPet = "CurPet";
  static constexpr const char* PackStr = "PackStr";
  static constexpr const char* PetStr = "PetStr";
  static constexpr const char* AmountRoomUnlock = "AmountRoomUnlock";
  static constexpr const char* CurrentRoomItemId = "CurrentRoomItemId";
  static constexpr const char* CurrentStepDice = "CurrentStepDice";
  static constexpr const char* AmountViewAdsReward = "AmountViewAdsReward";
  static constexpr const char* AmountDayReward = "AmountDayReward";
  static constexpr const char* MusicOn = "MusicOn";
  static constexpr const char* SoundOn = "SoundOn";
  static constexpr const char* IsUnlockGameByAds = "IsUnlockGameByAds";
  static constexpr const char* IsOpenGameDraw = "IsOpenGameDraw";
  static constexpr const char* CurProgressPopupShop = "CurProgressPopupShop";
  static constexpr const char* CurrentProgressPackGame = "CurrentProgressPackGame";
  static constexpr const char* CurrentProgressAppearHammer = "CurrentProgressAppearHammer";
  static constexpr const char* TimeCloseRoom = "TimeCloseRoom";
  /// + room index (`KeyForNumber`): the room's progress record.
  static constexpr const char* RoomData = "RoomData";
  /// + room index: pack index of the character placed in that room.
  static constexpr const char* CurCharacterRoom = "CurCharacterRoom";
  /// + room index: seconds left on the room reward countdown.
  static constexpr const char* TimeRemainRewardRoom = "TimeRemainRewardRoom";

  // --- preference keys: levels ------------------------------------------------------------
  /// + mode name (`KeyForMode`): the 1-based level being played.
  static constexpr const char* CurrentLevel = "CurrentLevel";
  /// + mode name: the highest unlocked level.
  static constexpr const char* LockLevel = "LockLevel";
  /// + level number (`KeyForNumber`): losses of that level.
  static constexpr const char* LevelLose = "LevelLose";

  // --- preference keys: home screen and first run -----------------------------------------
  static constexpr const char* StartGame = "StartGame";
  static constexpr const char* Life = "Life";
  static constexpr const char* Sound = "Sound";
  static constexpr const char* Music = "Music";
  static constexpr const char* Vir = "Vir";  ///< vibration switch
  static constexpr const char* TotalCoin = "TotalCoin";
  static constexpr const char* IsFirstOpenGameDraw = "IsFirstOpenGameDraw";
  static constexpr const char* isShowIntro = "isShowIntro";
  static constexpr const char* RateInt = "RateInt";

  // --- preference keys: accessories shop --------------------------------------------------
  static constexpr const char* FirstOpenShop = "FirstOpenShop";
  static constexpr const char* IsSetupListPackRewardShop = "IsSetupListPackRewardShop";
  static constexpr const char* indexPack1 = "indexPack1";
  static constexpr const char* indexPack2 = "indexPack2";
  static constexpr const char* indexPack3 = "indexPack3";

  // --- preference keys: reward features ---------------------------------------------------
  static constexpr const char* DayReceiveDailyReward = "DayReceiveDailyReward";  ///< MM/dd/yyyy
  static constexpr const char* CurrentDayReceiveReward = "CurrentDayReceiveReward";
  static constexpr const char* TimeUseFreeSpin = "TimeUseFreeSpin";  ///< general culture text
  static constexpr const char* TimeStartLeague = "TimeStartLeague";  ///< MM/dd/yyyy
  static constexpr const char* ListUserLeague = "ListUserLeague";    ///< league JSON
  static constexpr const char* LeagueReward = "LeagueReward";
  static constexpr const char* TimeOpenLeague = "TimeOpenLeague";    ///< MM/dd/yyyy HH:mm:ss
  static constexpr const char* TimeCloseLeague = "TimeCloseLeague";  ///< MM/dd/yyyy HH:mm:ss
  static constexpr const char* TimeCloseCheckRewardTimeLogin = "TimeCloseCheckRewardTimeLogin";

  /// What "DayReceiveDailyReward" reads as before the first daily reward.
  static constexpr const char* DefaultDayReceiveDailyReward = "01/01/1980";
  /// What "TimeUseFreeSpin" reads as before the first free spin (general culture text).
  static constexpr const char* DefaultTimeUseFreeSpin = "12/9/1999 5:07:28 PM";

  // --- dispatcher events ------------------------------------------------------------------
  static constexpr const char* EventTotalCoinChange = "EventTotalCoinChange";
  static constexpr const char* EventTotalHammerChange = "EventTotalHammerChange";
  static constexpr const char* EventTotalDiceChange = "EventTotalDiceChange";
  /// A level was won (either mode). The text keeps its historical spelling.
  static constexpr const char* EventGameWin = "EventGamWin";
  static constexpr const char* EventOpenBuildRoom = "EventOpenBuildRoom";
  /// Data: pair (room index to show, pack index of its character).
  static constexpr const char* EventSpawnNewRoom = "EventSpawnNewRoom";
  static constexpr const char* EventCheckNextItemRoom = "EventCheckNextItemRoom";
  static constexpr const char* EventSetupAnimIntroCharacter = "EventSetupAnimIntroCharacter";
  static constexpr const char* EventOpenShop = "EventOpenShop";
  static constexpr const char* EventShowPanelShopAccessories = "EventShowPanelShopAccessories";
  static constexpr const char* EventInitPack = "EventInitPack";      ///< data: pack index
  static constexpr const char* EventInitPet = "EventInitPet";        ///< data: pet index
  static constexpr const char* EventChangePack = "EventChangePack";  ///< data: pack index
  static constexpr const char* EventChangePet = "EventChangePet";    ///< data: pet index
  static constexpr const char* EventOpenDice = "EventOpenDice";
  static constexpr const char* EventOpenSpinWheel = "EventOpenSpinWheel";
  static constexpr const char* EventReceivePackFromWheel = "EventReceivePackFromWheel";
  static constexpr const char* EventShowLeague = "EventShowLeague";
  /// Offers Draw mode; the text keeps its historical name.
  static constexpr const char* EventOpenIntroNewMode = "EventOpenUnlockGameByAds";
  static constexpr const char* EventStartDraw = "EventStartDraw";  ///< data: ColorType of the line
  static constexpr const char* EventFinishDraw = "EventFinishDraw";
  static constexpr const char* EventShootBullet = "EventShootBullet";
  /// Data: ColorType of the bullet.
  static constexpr const char* EventBulletDestroy = "EventBulletDestroy";
  static constexpr const char* EventKillAlien = "EventKillAlien";
  static constexpr const char* EventResetMap = "EventResetMap";
  static constexpr const char* EventGameDontClear = "EventGameDontClear";

  // --- skeletal animations and attachment slots --------------------------------------------
  static constexpr const char* Idle = "idle";
  static constexpr const char* Run = "run";
  static constexpr const char* Win = "win";
  static constexpr const char* Lose = "lose";
  static constexpr const char* KillSword = "kill_sword";
  static constexpr const char* MouthAttack = "mouth att";
  static constexpr const char* IdleHammer1 = "Dapbua_idle";
  static constexpr const char* IdleHammer2 = "Dapbua_idle2";
  static constexpr const char* HammerFreeHit = "Dapbua1";
  static constexpr const char* HammerSuperHit = "Dapbua2";
  /// Slot that wears the pack's face attachment (pack index + "b").
  static constexpr const char* FaceSkin = "faceSkin";
  /// Slot that wears the pack's body attachment (pack index + "a").
  static constexpr const char* BodySkin = "BodySkin";

  // --- sound cues (several constants share one cue) ----------------------------------------
  static constexpr const char* ClickBtnFx = "ui_click";
  static constexpr const char* PopupWinSound = "level_pass";
  static constexpr const char* LevelPassSound = "level_pass";
  static constexpr const char* BgGameWin = "level_pass";
  static constexpr const char* LevelFailSound = "level_fail";
  static constexpr const char* OpenPopupFx = "popup";
  static constexpr const char* VictoryFx = "popup";
  static constexpr const char* KillEnemySound = "hit enemy";
  static constexpr const char* PrincessDieFx = "hit enemy";
  static constexpr const char* GoblinDieFx = "hit enemy";
  static constexpr const char* SwordFx = "player_hit4";
  static constexpr const char* GoblinAttackFx = "player_hit4";
  static constexpr const char* BulletDestroyFx = "hit stone";
  static constexpr const char* StoneBallRollFx = "hit stone";
  static constexpr const char* WoodDestroyFx = "hit_wood9";
  static constexpr const char* HitCoinFx = "coin_drop3";
  static constexpr const char* CoinDrop1 = "coin_apply";
  static constexpr const char* RockFx = "freeze";
  static constexpr const char* PinFx = "draw_key";
  static constexpr const char* bombfx = "ice_bomb";
  static constexpr const char* SpinFx = "spin sound";
  static constexpr const char* GetRewardFx = "get reward";
  static constexpr const char* HitHammerFx = "hit hammer";
  static constexpr const char* BuildItemRoomFx = "double build";
  static constexpr const char* RollDice = "roll dice";
  static constexpr const char* StepJump = "step jump";
  static constexpr const char* ReceiveRewardDice = "receive reward dice";

  // --- music tracks and audio categories ---------------------------------------------------
  static constexpr const char* BgHome = "bg_menu";       ///< home screen
  static constexpr const char* BgGamePlay = "bg_ingame";  ///< both level scenes
  /// Volume categories of the cue player: music follows `MusicOn`, effects `SoundOn`.
  static constexpr const char* CategoryMusic = "Music";
  static constexpr const char* CategorySFX = "SFX";
};

/// A key built from a mode: the key text followed by the mode's name, exactly as the enum
/// spells it ("CurrentLevel" + Heroes = "CurrentLevelHeroes"; never the mode's number).
std::string KeyForMode(std::string_view key, GameType mode);

/// A key built from a number: the key text followed by the number in decimal, with no
/// separator and no leading zeros ("LevelLose" + 7 = "LevelLose7"). A negative number keeps
/// its sign ("RoomData-1"); callers are not expected to pass one.
std::string KeyForNumber(std::string_view key, int number);

}  // namespace pq
