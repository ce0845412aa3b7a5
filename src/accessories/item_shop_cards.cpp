/*
 * Fills a shop card with its picture and turns a press into a change event carrying the card's
 * index. Both card types share one template, which takes the event name and a pointer to the index
 * member.
 */
#include "accessories/item_shop_cards.h"

#include "core/cons_string.h"
#include "core/game_data_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

#include <string>

namespace pq {
namespace {

/// Puts `picture` on the card's "BgEvent" and, the first time, makes a press send `eventName`
/// with the index the card holds then.
template <class Card>
void SetupCard(Card& card, bool& wired, const std::string& picture, const char* eventName,
               int Card::*index) {
  GameObject* root = card.gameObject();
  if (GameObject* bg = root->FindDeep("BgEvent"))
    if (Image* image = bg->template GetComponent<Image>()) image->picture = picture;
  // Later calls may change picture and index, but a second listener would send the event twice per
  // press.
  if (wired) return;
  Button* button = root->GetComponent<Button>();
  if (!button) return;
  // Set only after a button was found, so a card without one is tried again.
  wired = true;
  Handle<Card> self(&card);
  button->onClick.AddListener([self, eventName, index] {
    if (Card* c = self.Get()) Runtime::Current().dispatcher.Send(eventName, c->*index);
  });
}

}  // namespace

void PackItemShop::SetupData(int index) {
  // Stored even when no data manager exists; the picture name is then empty.
  packIndex = index;
  const GameDataManager* data = GameDataManager::Instance();
  SetupCard(*this, _wired, data ? data->GetSpritePack(index) : std::string(),
            ConsString::EventChangePack, &PackItemShop::packIndex);
}

void PetItemShop::SetupData(int index) {
  petIndex = index;
  const GameDataManager* data = GameDataManager::Instance();
  SetupCard(*this, _wired, data ? data->GetSpritePet(index) : std::string(),
            ConsString::EventChangePet, &PetItemShop::petIndex);
}

}  // namespace pq
