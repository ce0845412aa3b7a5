#pragma once

#include "platform/engine/component.h"
#include "platform/engine/object.h"

#include <functional>
#include <string>
#include <vector>

namespace pq {

class GameObject;
class Text;

/// The paged list of level buttons of the home screen: 20 buttons a page, locked levels
/// drawn locked and refused, arrows that stop at the first and the last authored page. It
/// pages through the mode being played (`Common::TypeGame`): "LockLevel" + mode decides what
/// is open and which page it opens on.
///
/// Its nodes: a descendant "Holder" whose children are the level buttons in display order,
/// each with a child "LevelText" (the number) and a child "Panel" (the picture); the page
/// caption and the arrows by node path.
///
/// Content: {"type": "LevelSelector", "totalPageHeroes": 5, "totalPageDraw": 5,
///           "pageText": "LevelSelector/PageText", "nextPageButton": "...",
///           "prePageButton": "...", "unlockLevel": "level_tile_open",
///           "lockLevel": "level_tile_locked", "openButton": "...", "closeButton": "..."}
/// The home screen opens and closes the list itself (SetupData, ShowLevelItemInfo, then
/// showing the panel); where it has no code for that yet, "openButton" and "closeButton"
/// name buttons that do it, and the list starts hidden.
class LevelSelector final : public Component {
 public:
  /// Level buttons on a page, as created.
  static constexpr int kSlots = 20;
  /// The page the list opens on is counted with this literal page size.
  static constexpr int kOpeningPageSize = 20;

  /// The buttons of one page, in display order (filled by SetupData).
  std::vector<Handle<GameObject>> levelItemLst = std::vector<Handle<GameObject>>(kSlots);
  /// The page shown, from 0.
  int currentPage = 0;
  int totalPageHeroes = 1;
  int totalPageDraw = 1;
  Handle<Text> pageText;
  /// Pictures of an open and of a locked level button.
  std::string unlockLevel = "level_tile_open";
  std::string lockLevel = "level_tile_locked";

  /// Starts level n (1 and up). The home screen puts its own here; by default the level
  /// starts through the scene flow.
  std::function<void(int level)> onLoadLevel;

  /// Collects the item nodes (the children of "Holder") and binds their buttons.
  void SetupData();
  /// Redraws the page: caption, numbers, open and locked pictures.
  void ShowLevelItemInfo();
  /// The button in slot `_level` (1 to 20) of the page shown was pressed.
  void LoadLevel(int _level);
  void NextPage();
  void PrePage();
  /// Declared for the Draw list; does nothing.
  void LoadLevelDraw(int level);
  /// Shows the list on the page it last showed, redrawn; Close hides it.
  void Open();
  void Close();

  /// The highest unlocked level of the mode being played.
  static int UnlockedLevel();

  void Bind(FieldReader& fields) override;
  void Awake() override;

 private:
  int PageCount() const;
  Handle<GameObject> _nextPageButton;
  Handle<GameObject> _prePageButton;
  Handle<GameObject> _openButton;
  Handle<GameObject> _closeButton;
  bool _wired = false;
};

}  // namespace pq
