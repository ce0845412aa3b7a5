#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace pq {

class GameObject;
class Image;
class Text;

/// The developers' test panel on the home screen: hammers, a chosen outfit pack or pet, a jump
/// to a chosen Heroes level, and an empty store. Players never see it: it opens only when the
/// settings set "debug/panel" to true, by F9 in the window or the script step `debug-panel`.
///
/// Nodes under its object: the panel "TestPanelCard" (hidden at first) with the buttons
/// "TestHammerBtn" (+100 hammers), "TestPrePackBtn", "TestNextPackBtn", "TestGivePackBtn" and
/// the picture "TestPackImg" with the caption "TestPackTxt"; "TestPrePetBtn", "TestNextPetBtn",
/// "TestGivePetBtn", "TestPetImg" with "TestPetTxt"; "TestPreLevelBtn", "TestNextLevelBtn",
/// "TestPlayLevelBtn" and the caption "TestLevelTxt"; "TestClearBtn"; "TestCloseBtn".
class TestPanel final : public Component {
 public:
  /// Hammers one press gives.
  static constexpr int kHammers = 100;

  /// Shows the panel (when the settings allow it).
  void Open();
  void Close();
  bool IsOpen() const;

  void AddHammers();
  /// Steps through the packs (pets) not owned yet.
  void ChoosePack(int step);
  void ChoosePet(int step);
  /// Grants the chosen pack the way the home features do: worn at once, unlocked by the shop.
  void GivePack();
  void GivePet();
  void ChooseLevel(int step);
  /// Plays the chosen Heroes level, unlocking it first when it was locked.
  void PlayLevel();
  /// Empties the preferences store, loads the player data again and reopens the home screen
  /// as on a first start.
  void ClearStore();

  int ChosenPack() const { return _pack; }
  int ChosenPet() const { return _pet; }
  int ChosenLevel() const { return _level; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Redraw();
  void WireButtons();
  int LevelCount() const;

  Handle<GameObject> _card;
  Handle<Image> _packImg, _petImg;
  Handle<Text> _packTxt, _petTxt, _levelTxt;
  int _pack = -1;
  int _pet = -1;
  int _level = 1;
};

}  // namespace pq
