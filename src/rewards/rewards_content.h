#pragma once

namespace pq {

class ComponentRegistry;
class Runtime;

/// Registers the reward features' components for scene content (the reward effect, the spin
/// wheel and its pack celebration, the dice board, and the daily, login and league rewards as
/// they come) and draws their pictures into the picture library.
void RegisterRewardsContent(Runtime& runtime);

}  // namespace pq
