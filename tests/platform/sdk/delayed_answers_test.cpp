#include "platform/sdk/delayed_answers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace pq {
namespace {

TEST(DelayedAnswersTest, AnswersComeInOrderOfDueTimeAndNeverInTheFrameTheyWereAsked) {
  DelayedAnswers answers;
  std::string order;
  answers.Post(0.3, [&] { order += "c"; });
  answers.Post(0.1, [&] { order += "a"; });
  answers.Post(0.1, [&] { order += "b"; });   // same time: posting order
  answers.Post(-1.0, [&] { order += "0"; });  // no delay: still one frame later
  EXPECT_EQ(answers.Advance(0.0), 0u);
  EXPECT_EQ(answers.Advance(0.0), 1u);
  EXPECT_EQ(order, "0");
  // Six frames of 1/60 s make the 0.1 s, with no rounding left over.
  for (int frame = 0; frame < 5; ++frame) answers.Advance(1.0f / 60);
  EXPECT_EQ(order, "0");
  answers.Advance(1.0f / 60);
  EXPECT_EQ(order, "0ab");
  EXPECT_EQ(answers.Advance(1.0), 1u);  // a late frame delivers all that fell due
  EXPECT_EQ(order, "0abc");
  EXPECT_TRUE(answers.Empty());
}

TEST(DelayedAnswersTest, AnAnswerThatAsksAgainIsAnsweredAtALaterCall) {
  DelayedAnswers answers;
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    if (runs < 3) answers.Post(0.0, again);
  };
  answers.Post(0.0, again);
  for (int call = 1; call <= 6; ++call) {
    answers.Advance(1.0 / 60);
    EXPECT_EQ(runs, std::min(call / 2, 3)) << call;
  }
}

}  // namespace
}  // namespace pq
