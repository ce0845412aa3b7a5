/*
 * Checks the animated figures at three levels: the track that plays animations and reports their
 * completion, the attachments that pick an outfit, and the vertices that are finally drawn. Time
 * comes from runtime frames, so a completion is seen at the end of the frame that passes it, not
 * at the exact moment. Drawing tests collect vertices in a DrawList and look at their colours and
 * bounds instead of at pixels. The world figure and the interface figure are held to the same
 * playback and outfit rules, and figures built from JSON are covered as well.
 */
#include "platform/ui/skeleton_animation.h"

#include "platform/engine/content.h"
#include "platform/engine/runtime.h"
#include "platform/ui/anim_content.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/skeleton_graphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace pq {
namespace {

RuntimeOptions QuietOptions() {
  RuntimeOptions options;
  options.quiet = true;
  return options;
}

class SkeletonTest : public ::testing::Test {
 protected:
  SkeletonTest() {
    // Muting does not stop the log from recording, as a later test still searches it for a
    // message.
    rt.log.muted = true;
    // Must come before a figure is built from JSON, because it makes the SkeletonAnimation type
    // known to the registry.
    RegisterAnimContent(rt.registry);
    rt.OpenEmptyScene("Figures");
  }

  SkeletonAnimation* MakeFigure(FigureKind kind = FigureKind::Hero) {
    GameObject* o = rt.CreateObject("Figure");
    auto* s = o->AddComponent<SkeletonAnimation>();
    // The kind is set before the caller starts an animation, since it decides which animations the
    // figure has.
    s->kind = kind;
    return s;
  }
  // The default step of 0.25 s is exact in binary, so whole and half seconds are reached without
  // drift.
  void Advance(double seconds, float step = 0.25f) {
    for (double t = 0.0; t + 1e-9 < seconds; t += step) rt.Frame(step);
  }

  Runtime rt{QuietOptions()};
};

// One matching vertex is enough. Alpha is left out, and the tolerance allows for rounding in the
// colour values.
bool HasColor(const DrawList& list, Color c) {
  return std::any_of(list.vertices.begin(), list.vertices.end(), [&](const DrawVertex& v) {
    return std::abs(v.color.r - c.r) < 1e-4f && std::abs(v.color.g - c.g) < 1e-4f &&
           std::abs(v.color.b - c.b) < 1e-4f;
  });
}

struct Box {
  // The bounds start inside out, so the first vertex sets all four. An empty list leaves the
  // minimum above the maximum.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
};
Box Bounds(const DrawList& list) {
  Box b;
  for (const DrawVertex& v : list.vertices) {
    b.minX = std::min(b.minX, v.position.x);
    b.maxX = std::max(b.maxX, v.position.x);
    b.minY = std::min(b.minY, v.position.y);
    b.maxY = std::max(b.maxY, v.position.y);
  }
  return b;
}

TEST_F(SkeletonTest, CompletionFiresOnceAtTheEndOrAtTheEndOfEveryLoop) {
  struct Case {
    const char* animation;
    bool loop;
    float frame;             // frame length
    double run;              // seconds played
    std::vector<double> at;  // game times of the completions, relative to the start
  };
  // A completion is reported on the first frame that ends at or after it: with frames of 0.25 s, a
  // loop ending at 0.6 s shows up at 0.75 s and one ending at 1.8 s at 2.0 s. An animation that
  // does not loop reports once, although it is run for 3 s.
  const std::vector<Case> cases = {
      {"lose", false, 0.25f, 3.0, {1.0}},
      {"run", true, 0.25f, 2.5, {0.75, 1.25, 2.0, 2.5}},  // loops end at 0.6, 1.2, 1.8, 2.4
      {"win", true, 2.5f, 2.5, {2.5, 2.5}},               // one long frame ends two loops
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animation);
    SkeletonAnimation* figure = MakeFigure();
    const double start = rt.time.time;
    std::vector<double> at;
    figure->SetAnimation(0, c.animation, c.loop).OnComplete([&] {
      at.push_back(rt.time.time - start);
    });
    Advance(c.run, c.frame);
    // The sizes must agree before the loop below indexes both lists.
    ASSERT_EQ(at.size(), c.at.size());
    for (size_t i = 0; i < at.size(); ++i) EXPECT_NEAR(at[i], c.at[i], 1e-6);
    EXPECT_EQ(figure->AnimationName(), c.animation);
    // A looping animation never counts as complete, however many loops have ended.
    EXPECT_EQ(figure->IsComplete(), !c.loop);
    // The callback refers to this round's local list, so the figure must be gone before the next
    // round; a looping one would go on reporting. The frame of zero length carries out the
    // destruction without moving the clock.
    rt.Destroy(figure->gameObject());
    rt.Frame(0.0f);
  }
}

TEST_F(SkeletonTest, ACompletionMayStartTheNextAnimationAndTheOldEntryGoesStale) {
  SkeletonAnimation* hammer = MakeFigure(FigureKind::Hammer);
  std::vector<std::string> log;
  TrackEntry hit = hammer->SetAnimation(0, "Dapbua1", false);
  // Declared outside the callback so that the entry made inside it can still be checked
  // afterwards.
  TrackEntry idle;
  hit.OnComplete([&] {
    log.push_back("hit done");
    // This replaces the track's animation while its own completion is being reported. From here on
    // the old entry is stale, and the figure must carry on with the new one.
    idle = hammer->SetAnimation(0, "Dapbua_idle2", true);
    idle.OnComplete([&] { log.push_back("idle loop"); });
  });
  EXPECT_TRUE(hit.IsValid());
  Advance(1.0);  // Dapbua1 lasts 1 s
  EXPECT_EQ(log, std::vector<std::string>{"hit done"});
  EXPECT_FALSE(hit.IsValid());
  EXPECT_TRUE(idle.IsValid());
  EXPECT_EQ(hammer->AnimationName(), "Dapbua_idle2");
  Advance(2.0);
  EXPECT_EQ(log, (std::vector<std::string>{"hit done", "idle loop", "idle loop"}));
  // The stale entry must not pass the callback on to the idle animation, which now plays on the
  // same track and goes on completing loops.
  hit.OnComplete([&] { log.push_back("stale"); });  // does nothing
  Advance(1.0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "stale"), 0);
}

TEST_F(SkeletonTest, FigureTimeScaleAndGameTimeScaleBothApply) {
  SkeletonAnimation* fast = MakeFigure();
  SkeletonAnimation* held = MakeFigure();
  SkeletonAnimation* real = MakeFigure();
  fast->timeScale = 2.0f;
  real->unscaledTime = true;
  int fastDone = 0, heldDone = 0, realDone = 0;
  fast->SetAnimation(0, "idle", false).OnComplete([&] { ++fastDone; });
  held->SetAnimation(0, "idle", false).OnComplete([&] { ++heldDone; });
  real->SetAnimation(0, "idle", false).OnComplete([&] { ++realDone; });
  // idle lasts 1 s. After 0.5 s the doubled figure has played all of it, while the other two are
  // halfway.
  Advance(0.5);
  EXPECT_EQ(fastDone, 1);  // 1 s at double speed
  EXPECT_EQ(heldDone, 0);
  rt.time.timeScale = 0.0f;
  // With game time stopped, the held figure stays at 0.5 s, while the one on unscaled time goes on
  // to 1.5 s and completes.
  Advance(1.0);
  EXPECT_EQ(heldDone, 0);
  EXPECT_FLOAT_EQ(held->TrackTime(), 0.5f);
  EXPECT_EQ(realDone, 1);
}

TEST_F(SkeletonTest, UnknownAnimationOrTrackChangesNothing) {
  SkeletonAnimation* figure = MakeFigure();
  figure->SetAnimation(0, "run", true);
  Advance(0.25);
  // Both a name the figure does not have and a track other than 0 give an invalid entry. The
  // running animation keeps its name and its position, and the unknown name is logged.
  EXPECT_FALSE(figure->SetAnimation(0, "fly", true).IsValid());
  EXPECT_FALSE(figure->SetAnimation(1, "idle", true).IsValid());
  EXPECT_EQ(figure->AnimationName(), "run");
  EXPECT_FLOAT_EQ(figure->TrackTime(), 0.25f);
  EXPECT_TRUE(rt.log.Contains("fly"));
}

TEST_F(SkeletonTest, OutfitAttachmentsSelectThePackPaletteOfTheirSlot) {
  struct Case {
    std::string slot, attachment;
    std::optional<int> head, body;
  };
  // A pack is chosen only by a positive number with the letter of its slot: b for faceSkin, a for
  // BodySkin. The number may have several digits, so 12a selects pack 12. The other combinations
  // leave both packs unset.
  const std::vector<Case> cases = {
      {"faceSkin", "7b", 7, std::nullopt},
      {"BodySkin", "7a", std::nullopt, 7},
      {"BodySkin", "12a", std::nullopt, 12},
      {"faceSkin", "", std::nullopt, std::nullopt},
      {"faceSkin", "7a", std::nullopt, std::nullopt},  // the body's name in the face slot
      {"BodySkin", "xa", std::nullopt, std::nullopt},
      {"hat", "3b", std::nullopt, std::nullopt},
      {"faceSkin", "0b", std::nullopt, std::nullopt},  // pack 0 is the figure's own look
      {"BodySkin", "0a", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot + " = \"" + c.attachment + "\"");
    SkeletonAnimation* figure = MakeFigure();
    figure->SetAttachment(c.slot, c.attachment);
    // The text is stored as given even when it selects no pack.
    EXPECT_EQ(figure->GetAttachment(c.slot), c.attachment);
    EXPECT_EQ(figure->Look().headPack, c.head);
    EXPECT_EQ(figure->Look().bodyPack, c.body);
  }
}

TEST_F(SkeletonTest, EveryPackHasItsOwnPaletteAndTheFigureWearsIt) {
  std::set<std::tuple<float, float, float, float, float, float>> seen;
  for (int pack = 1; pack <= 60; ++pack) {
    OutfitPalette p = PackPalette(pack);
    EXPECT_EQ(p, PackPalette(pack));
    // Packs are told apart by hat and shirt colour together, so two may share one of them. The set
    // must end with 60 entries, one for each pack.
    seen.insert({p.hat.r, p.hat.g, p.hat.b, p.shirt.r, p.shirt.g, p.shirt.b});
  }
  EXPECT_EQ(seen.size(), 60u);

  SkeletonAnimation* figure = MakeFigure();
  DrawList plain;
  figure->DrawWorld(plain);
  // The undressed figure must not already have these colours, or finding them later would prove
  // nothing.
  EXPECT_FALSE(HasColor(plain, PackPalette(7).shirt));
  EXPECT_FALSE(HasColor(plain, PackPalette(3).hat));

  // Different packs for head and body show that each slot colours only its own part.
  figure->SetAttachment("faceSkin", "3b");
  figure->SetAttachment("BodySkin", "7a");
  DrawList dressed;
  figure->DrawWorld(dressed);
  EXPECT_TRUE(HasColor(dressed, PackPalette(7).shirt));
  EXPECT_TRUE(HasColor(dressed, PackPalette(3).hat));

  figure->SetAttachment("faceSkin", "");
  figure->SetAttachment("BodySkin", "");
  DrawList undressed;
  figure->DrawWorld(undressed);
  // Clearing both slots brings back the plain figure, with as many vertices as before.
  EXPECT_EQ(undressed.vertices.size(), plain.vertices.size());
  EXPECT_FALSE(HasColor(undressed, PackPalette(7).shirt));
}

TEST_F(SkeletonTest, FigureStandsOnItsObjectAndItsPoseFollowsTheAnimation) {
  SkeletonAnimation* figure = MakeFigure();
  figure->height = 2.0f;
  // Standing at y = 1 with a height of 2, the figure should reach from about 1 to about 3.
  figure->gameObject()->SetPosition({3, 1, 0});
  figure->SetAnimation(0, "idle", true);
  DrawList standing;
  figure->DrawWorld(standing);
  Box b = Bounds(standing);
  EXPECT_NEAR(b.minY, 1.0f, 0.2f) << "feet on the object's position";
  EXPECT_NEAR(b.maxY, 3.0f, 0.25f) << "two units tall";
  EXPECT_LT(b.maxX - b.minX, 1.2f);

  figure->SetAnimation(0, "run", true);
  Advance(0.25);
  DrawList stride1;
  figure->DrawWorld(stride1);
  // The two pictures are taken 0.25 s and 0.5 s into a loop of 0.6 s, so they catch different
  // phases of one stride.
  Advance(0.25);
  DrawList stride2;
  figure->DrawWorld(stride2);
  ASSERT_EQ(stride1.vertices.size(), stride2.vertices.size());
  // The vertex counts match, so the lists can be compared pairwise; at least one position has to
  // differ.
  EXPECT_FALSE(std::equal(
      stride1.vertices.begin(), stride1.vertices.end(), stride2.vertices.begin(),
      [](const DrawVertex& a, const DrawVertex& c) { return a.position == c.position; }));

  figure->SetAnimation(0, "lose", false);
  // lose lasts 1 s and does not loop, so the figure is now in its final pose, wider than it is
  // tall.
  Advance(1.0);
  DrawList fallen;
  figure->DrawWorld(fallen);
  Box f = Bounds(fallen);
  EXPECT_GT(f.maxX - f.minX, f.maxY - f.minY) << "lying down after losing";
  EXPECT_FLOAT_EQ(figure->Pose().fallen, 1.0f);
}

TEST_F(SkeletonTest, ContentSetsKindAnimationsStartAndSetupAttachments) {
  // Names under animations are added to those of the kind or replace their length. The attachments
  // given here also become the setup pose.
  nlohmann::json node = {{"name", "Princess"},
                         {"components",
                          {{{"type", "SkeletonAnimation"},
                            {"kind", "princess"},
                            {"animations", {{"run", 0.5}, {"Dance", 2.0}}},
                            {"animation", "Dance"},
                            {"loop", false},
                            {"attachments", {{"faceSkin", "3b"}, {"BodySkin", ""}}},
                            {"height", 1.2}}}}};
  GameObject* o = rt.InstantiateJson(node, "princess.json");
  auto* figure = o->GetComponent<SkeletonAnimation>();
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->kind, FigureKind::Princess);
  EXPECT_EQ(figure->AnimationName(), "Dance");
  EXPECT_FALSE(figure->IsLooping());
  EXPECT_FLOAT_EQ(figure->AnimationDuration("run"), 0.5f);
  EXPECT_TRUE(figure->HasAnimation("idle")) << "the kind's own animations stay";
  EXPECT_EQ(figure->Look().headPack, 3);
  figure->SetAttachment("faceSkin", "9b");
  // Returns to the attachment from the content, 3b, and not to an empty slot.
  figure->SetSlotsToSetupPose();
  EXPECT_EQ(figure->GetAttachment("faceSkin"), "3b");

  // A negative length, an unknown kind and an unknown starting animation. The error must point at
  // the exact field, down to the single entry within animations.
  const std::vector<std::pair<nlohmann::json, std::string>> faults = {
      {{{"type", "SkeletonAnimation"}, {"animations", {{"run", -1}}}},
       "/components/0/animations/run"},
      {{{"type", "SkeletonAnimation"}, {"kind", "dragon"}}, "/components/0/kind"},
      {{{"type", "SkeletonAnimation"}, {"animation", "fly"}}, "/components/0/animation"},
  };
  for (const auto& [component, path] : faults) {
    SCOPED_TRACE(path);
    try {
      rt.InstantiateJson({{"name", "Bad"}, {"components", {component}}}, "bad.json");
      // Reached only if the bad content was accepted, as the line above is expected to throw.
      ADD_FAILURE() << "expected a content fault";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "bad.json");
      EXPECT_EQ(e.JsonPath(), path);
    }
  }
}

TEST_F(SkeletonTest, InterfaceFigureStandsInItsRectangleAndPlaysLikeTheWorldOne) {
  GameObject* node = rt.CreateObject("CharacterFigure");
  auto* figure = node->AddComponent<SkeletonGraphic>();
  int loops = 0;
  figure->SetAnimation(0, "win", true).OnComplete([&] { ++loops; });
  Advance(2.5);
  // The same count as for the world figure, whose win animation also ends two loops in 2.5 s.
  EXPECT_EQ(loops, 2);
  figure->SetAnimation(0, "idle", true);
  figure->SetAttachment("BodySkin", "5a");

  // Position and then size: the bottom edge lies at 200, the top at 200 + 400 = 600 and the middle
  // at 100 + 150 = 250, which are the values checked below.
  const Rect rect{100, 200, 300, 400};
  DrawList list;
  figure->DrawUi(list, rect, Color{1, 1, 1, 1});
  Box b = Bounds(list);
  EXPECT_NEAR(b.minY, 200.0f, 30.0f) << "feet on the bottom edge";
  EXPECT_NEAR(b.maxY, 600.0f, 40.0f) << "as tall as the rectangle";
  EXPECT_NEAR((b.minX + b.maxX) * 0.5f, 250.0f, 60.0f);
  EXPECT_TRUE(HasColor(list, PackPalette(5).shirt));

  DrawList faded;
  // The alpha passed in applies to the whole figure; at 0 no vertices are emitted at all, instead
  // of invisible ones.
  figure->DrawUi(faded, rect, Color{1, 1, 1, 0});
  EXPECT_TRUE(faded.vertices.empty()) << "a fully faded group hides it";
}

}  // namespace
}  // namespace pq
